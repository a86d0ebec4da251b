#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>

namespace kontavo::db {
class Connection;
}

namespace kontavo::vouchers {

// The look-ups of the voucher entry: the lists it offers and the descriptions it shows, each
// one statement with its values bound. A database error is thrown (db::DbError) for the
// caller's error path.
class ConsultasComprobante
{
public:
    struct Opcion
    {
        QString codigo;
        QString nombre;
    };
    struct TipoDocumento
    {
        int codigo = 0;
        QString nombre;
    };

    // The latest change record of a document: kind 1 a voucher (its header and statutory
    // lines), 1001 its NIIF lines.
    struct Modificacion
    {
        QDate fecha;
        QString hora; // to the second
        QString usuario;
        // Date, time and user separated by two blanks.
        QString texto() const;
    };
    static constexpr int kRegistroComprobante = 1;
    static constexpr int kRegistroNiif = 1001;

    explicit ConsultasComprobante(db::Connection &connection) : m_db(connection) {}

    // The category codes of the lines (CONC_COD of CONCEPTO_CONTABLE), in code order.
    QStringList categorias() const;
    // The voucher types, code and name, in code order.
    QVector<Opcion> tiposComprobante() const;
    // The document types a receivable or payable line names, by long name. While
    // TIPO_DOCUMENTO carries no receivable and payable marks (the business modules add them),
    // every type.
    QVector<TipoDocumento> tiposDocumento() const;
    // Empty (no date, no user) when the document has no change record.
    Modificacion ultimaModificacion(int tipoRegistro, qint64 id) const;
    // TIDO_NOMCORTO of a document type; empty when unknown.
    QString nombreCortoDocumento(int tipo) const;

private:
    db::Connection &m_db;
};

} // namespace kontavo::vouchers
