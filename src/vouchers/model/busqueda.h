#pragma once

#include "vouchers/model/consultas.h"

#include <QString>
#include <QVariantHash>
#include <QVector>

namespace kontavo::db {
class Connection;
struct QueryResult;
} // namespace kontavo::db

namespace kontavo::vouchers {

// What "Búsqueda de comprobantes" asks for; an empty field sets no condition. Dates are
// "yyyymmdd" with the period as month.
struct CriteriosBusqueda
{
    QString tipo = QStringLiteral("__"); // "__" = every type ("Todos")
    QString prefijo;
    QString numero; // digits; the voucher numbers from it up
    QString concepto;
    QString referencia;
    QString desde;
    QString hasta;
};

// The search of stored vouchers: its type list, its default criteria and its one statement over
// COMPROBANTE_ENCABEZADO, every value bound. A database error is thrown (db::DbError) for the
// caller's error path.
class BusquedaComprobantes
{
public:
    static inline const QString kTodos = QStringLiteral("__");

    using Tipo = ConsultasComprobante::Opcion;
    struct Columna
    {
        QString campo;
        QString titulo;
    };
    // The statement of a search: its text and the values of its markers.
    struct Sentencia
    {
        QString sql;
        QVariantHash valores;
    };

    explicit BusquedaComprobantes(db::Connection &connection) : m_db(connection) {}

    // "Todos" first, then every voucher type by name.
    QVector<Tipo> tipos() const;
    // The session's year whole, periods 1 to 13 (the closing, 14, left out), for the type given.
    static CriteriosBusqueda porDefecto(const QString &ano, const QString &tipo = kTodos);
    static Sentencia sentencia(const CriteriosBusqueda &criterios);
    // The columns shown, in order; the statement also carries ENCO_CONSEC, ENCO_TIPOREF and
    // ENCO_IDREF for the screen's keys.
    static const QVector<Columna> &columnas();

    db::QueryResult busque(const CriteriosBusqueda &criterios) const;

private:
    db::Connection &m_db;
};

} // namespace kontavo::vouchers
