/*
 * Read-only lookups for the voucher screens: concept codes, voucher types, the document types a
 * line may carry, the latest audit entry of a record, and a document type's short name. Each
 * method runs one or two queries on `m_db` and returns plain values with text columns trimmed.
 * None of them writes, and they keep no state between calls.
 */
#include "vouchers/model/consultas.h"

#include "app/db/connection.h"

namespace kontavo::vouchers {

QStringList ConsultasComprobante::categorias() const
{
    QStringList codes;
    for (const db::Row &row :
         m_db.select(QStringLiteral("SELECT CONC_COD FROM CONCEPTO_CONTABLE ORDER BY CONC_COD")).rows)
        codes << row[0].toString().trimmed();
    return codes;
}

QVector<ConsultasComprobante::Opcion> ConsultasComprobante::tiposComprobante() const
{
    QVector<Opcion> types;
    for (const db::Row &row :
         m_db.select(QStringLiteral("SELECT TICO_COD, TICO_NOM FROM TIPO_COMPROBANTE ORDER BY TICO_COD"))
             .rows)
        types.push_back({row[0].toString().trimmed(), row[1].toString().trimmed()});
    return types;
}

QVector<ConsultasComprobante::TipoDocumento> ConsultasComprobante::tiposDocumento() const
{
    // True only when TIPO_DOCUMENTO has both the TIDO_CART and TIDO_CXP columns. A count of 1
    // counts as unmarked, so the list is then filtered by TIPOS_SOLICITUD instead.
    const bool marked =
        m_db.scalar(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T "
                                   "and RDB$FIELD_NAME in (:CARTERA, :CXP)"),
                    {{QStringLiteral("T"), QStringLiteral("TIPO_DOCUMENTO")},
                     {QStringLiteral("CARTERA"), QStringLiteral("TIDO_CART")},
                     {QStringLiteral("CXP"), QStringLiteral("TIDO_CXP")}})
            .toInt() == 2;
    const db::QueryResult r = m_db.select(
        marked ? QStringLiteral("SELECT TIDO_COD, TIDO_NOMLARGO FROM TIPO_DOCUMENTO WHERE TIDO_CART = 'S' OR "
                                "TIDO_CXP = 'S' ORDER BY TIDO_NOMLARGO")
               // The kinds of generated vouchers (request records) are no documents of a line.
               : QStringLiteral("SELECT TIDO_COD, TIDO_NOMLARGO FROM TIPO_DOCUMENTO WHERE TIDO_COD NOT IN "
                                "(SELECT TIDO_COD FROM TIPOS_SOLICITUD) ORDER BY TIDO_NOMLARGO"));
    QVector<TipoDocumento> types;
    for (const db::Row &row : r.rows)
        types.push_back({row[0].toInt(), row[1].toString().trimmed()});
    return types;
}

QString ConsultasComprobante::Modificacion::texto() const
{
    // An audit lookup that found no row leaves both fields at their defaults, so the caller gets
    // an empty text rather than a lone pair of separators.
    if (usuario.isEmpty() && !fecha.isValid())
        return QString();
    // The pieces are joined by two spaces, as in "yyyy-MM-dd  HH:MM:SS  user".
    return fecha.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("  ") + hora + QStringLiteral("  ") +
           usuario;
}

ConsultasComprobante::Modificacion ConsultasComprobante::ultimaModificacion(int tipoRegistro, qint64 id) const
{
    // The record's own order (AUDI_ID) rather than its date and time: two changes within one
    // second keep their order.
    const db::QueryResult r = m_db.select(
        QStringLiteral("select first 1 AUDI_FECHA, AUDI_HORA, AUDI_USUARIO from AUDITORIA "
                       "where TIDO_COD = :T and AUDI_IDDOC = :ID order by AUDI_ID desc"),
        {{QStringLiteral("T"), tipoRegistro}, {QStringLiteral("ID"), id}});
    Modificacion m;
    if (!r.rows.isEmpty()) {
        m.fecha = r.rows[0][0].toDate();
        // Only the first eight characters are kept, so a time text such as "14:05:09.1230" shows
        // as "14:05:09".
        m.hora = r.rows[0][1].toString().left(8);
        m.usuario = r.rows[0][2].toString().trimmed();
    }
    return m;
}

QString ConsultasComprobante::nombreCortoDocumento(int tipo) const
{
    return m_db
        .scalar(QStringLiteral("select TIDO_NOMCORTO from TIPO_DOCUMENTO where TIDO_COD = :T"),
                {{QStringLiteral("T"), tipo}})
        .toString()
        .trimmed();
}

} // namespace kontavo::vouchers
