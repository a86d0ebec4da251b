/*
 * Looks up one monthly balance by account, by account and NIT, or by account, project and centre.
 * Each `SaldosMes` method picks one of two fixed procedure statements by chart and binds the
 * trimmed codes, the year, the period and the S/N flag. It then hands the statement to `primero`,
 * which keeps only the first column of the first row. The only state is the connection reference,
 * and errors raised by `select` reach the caller unchanged.
 */
#include "vouchers/model/saldos.h"

#include "app/db/connection.h"

namespace kontavo::vouchers {

namespace {

// The procedure names are fixed here (one per book), so nothing from the data names one.
std::optional<Money> primero(db::Connection &db, const QString &sql, const QVariantHash &params)
{
    // No row, an empty row and a NULL first value all give nullopt, so the caller cannot tell them
    // apart.
    const db::QueryResult r = db.select(sql, params);
    if (r.rows.isEmpty() || r.rows[0].isEmpty() || db::isNull(r.rows[0][0]))
        return std::nullopt;
    return r.rows[0][0].value<Money>();
}

QString bandera(bool antes)
{
    // The procedures take the "before the period" flag as the text 'S' or 'N'.
    return antes ? QStringLiteral("S") : QStringLiteral("N");
}

} // namespace

std::optional<Money> SaldosMes::cuenta(Juego juego, const QString &cuenta, int ano, int periodo, bool antes)
{
    // Any `Juego` other than `Niif` uses the local chart's procedure.
    const QString sql =
        juego == Juego::Niif
            ? QStringLiteral("select * from SALDO_CUENTA_MES_NIIF(:CUENTA, :ANO, :PERIODO, :ANTES)")
            : QStringLiteral("select * from SALDO_CUENTA_MES(:CUENTA, :ANO, :PERIODO, :ANTES)");
    // Leading and trailing spaces in the codes are dropped before binding.
    return primero(m_db, sql,
                   {{QStringLiteral("CUENTA"), cuenta.trimmed()},
                    {QStringLiteral("ANO"), ano},
                    {QStringLiteral("PERIODO"), periodo},
                    {QStringLiteral("ANTES"), bandera(antes)}});
}

std::optional<Money> SaldosMes::tercero(Juego juego, const QString &cuenta, const QString &nit, int ano,
                                        int periodo, bool antes)
{
    // Same chart choice as `cuenta`, with the NIT added as the second argument.
    const QString sql =
        juego == Juego::Niif
            ? QStringLiteral("select * from SALDO_TERCERO_MES_NIIF(:CUENTA, :NIT, :ANO, :PERIODO, :ANTES)")
            : QStringLiteral("select * from SALDO_TERCERO_MES(:CUENTA, :NIT, :ANO, :PERIODO, :ANTES)");
    return primero(m_db, sql,
                   {{QStringLiteral("CUENTA"), cuenta.trimmed()},
                    {QStringLiteral("NIT"), nit.trimmed()},
                    {QStringLiteral("ANO"), ano},
                    {QStringLiteral("PERIODO"), periodo},
                    {QStringLiteral("ANTES"), bandera(antes)}});
}

std::optional<Money> SaldosMes::centro(Juego juego, const QString &cuenta, const QString &proyecto,
                                       const QString &centro, int ano, int periodo, bool antes)
{
    // Same chart choice, with project and centre between the account and the year.
    const QString sql =
        juego == Juego::Niif
            ? QStringLiteral(
                  "select * from SALDO_CENTRO_MES_NIIF(:CUENTA, :PROYECTO, :CENTRO, :ANO, :PERIODO, :ANTES)")
            : QStringLiteral(
                  "select * from SALDO_CENTRO_MES(:CUENTA, :PROYECTO, :CENTRO, :ANO, :PERIODO, :ANTES)");
    return primero(m_db, sql,
                   {{QStringLiteral("CUENTA"), cuenta.trimmed()},
                    {QStringLiteral("PROYECTO"), proyecto.trimmed()},
                    {QStringLiteral("CENTRO"), centro.trimmed()},
                    {QStringLiteral("ANO"), ano},
                    {QStringLiteral("PERIODO"), periodo},
                    {QStringLiteral("ANTES"), bandera(antes)}});
}

} // namespace kontavo::vouchers
