/*
 * Builds, for each ledger inquiry, the bound procedure call its screen opens, and reads an
 * account's balance through a single-value procedure. Each sentencia method first passes its typed
 * ranges through normalice with that form's own defaults. It then hands db::selectFromProcedure
 * the procedure name (the NIIF twin when niif is set), the arguments in the procedure's order, and
 * an optional WHERE, ORDER BY and named parameters. The methods keep no state between calls.
 */
#include "reports/model/auxiliares.h"

#include "app/db/connection.h"
#include "reports/model/columnas.h"

namespace kontavo::reports {

namespace {

// Turns a checkbox into the one-letter flag the procedures take: true gives "S", false gives "N".
QString flag(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

// Lower and upper defaults for the code ranges that run "0".."ZZ" when left empty; the project,
// centre, prefix and date ranges use an empty lower end and their own upper end instead.
const QString kCero = QStringLiteral("0");
const QString kZZ = QStringLiteral("ZZ");

} // namespace

// Both ends are trimmed first, so blanks count as empty. The defaults apply only when both ends
// are empty; an empty "to" copies "from", but an empty "from" with a typed "to" stays empty.
// Example: " 11 " and "" give "11".."11"; "" and "5" give ""..."5".
Rango normalice(const Rango &rango, const QString &desdeVacio, const QString &hastaVacio)
{
    const QString desde = rango.desde.trimmed();
    const QString hasta = rango.hasta.trimmed();
    if (desde.isEmpty() && hasta.isEmpty())
        return {desdeVacio, hastaVacio};
    return {desde, hasta.isEmpty() ? desde : hasta};
}

db::ProcedureQuery ConsultaAuxiliarCuenta::sentencia(db::Connection &connection) const
{
    const Rango c = normalice(cuentas, kCero, kZZ);
    const Rango p = normalice(proyectos, QString(), QStringLiteral("zz"));
    const Rango ce = normalice(centros, QString(), QStringLiteral("zz"));
    QString where;
    QVariantHash params;
    // A blank category adds no WHERE and no CATEGORIA parameter, so every category is listed;
    // otherwise the trimmed value is bound, not spliced into the SQL.
    if (!categoria.trimmed().isEmpty()) {
        where = col::kCategoria + QStringLiteral(" = :CATEGORIA");
        params.insert(QStringLiteral("CATEGORIA"), categoria.trimmed());
    }
    QString orden;
    // Orden::Cuenta leaves the order empty, so no ORDER BY is added and the rows come in the
    // procedure's own order.
    if (this->orden == Orden::Categoria)
        orden = QStringLiteral("CUENTA,CATEGORIA,FECHA,PREFIJO,NUMERO");
    else if (this->orden == Orden::Centros)
        orden = QStringLiteral("PROYECTO,CENTRO,CUENTA,FECHA,PREFIJO,NUMERO");
    return db::selectFromProcedure(
        connection, niif ? QStringLiteral("AUXILIAR_DESDE_HASTA_NIIF") : QStringLiteral("AUXILIAR_DESDE_HASTA"),
        {c.desde, c.hasta, fechas.desde.trimmed(), fechas.hasta.trimmed(), p.desde, p.hasta, ce.desde, ce.hasta,
         flag(sinMovimiento)},
        where, orden, params);
}

// Unlike the account ledger, every range here, projects and centres included, defaults to
// "0".."ZZ", and no WHERE is added; grouping by centres only adds an ORDER BY.
db::ProcedureQuery ConsultaAuxiliarTercero::sentencia(db::Connection &connection) const
{
    const Rango c = normalice(cuentas, kCero, kZZ);
    const Rango t = normalice(terceros, kCero, kZZ);
    const Rango p = normalice(proyectos, kCero, kZZ);
    const Rango ce = normalice(centros, kCero, kZZ);
    return db::selectFromProcedure(
        connection,
        niif ? QStringLiteral("AUXILIAR_TERCERO_DESDE_HASTA_N") : QStringLiteral("AUXILIAR_TERCERO_DESDE_HASTA"),
        {c.desde, c.hasta, t.desde, t.hasta, fechas.desde.trimmed(), fechas.hasta.trimmed(), p.desde, p.hasta,
         ce.desde, ce.hasta, flag(sinMovimiento)},
        QString(), agruparCentros ? QStringLiteral("PROYECTO,CENTRO,CUENTA,NIT,FECHA,PREFIJO,NUMERO") : QString());
}

db::ProcedureQuery ConsultaAuxiliarCentro::sentencia(db::Connection &connection) const
{
    const Rango c = normalice(cuentas, kCero, kZZ);
    const Rango p = normalice(proyectos, QString(), QStringLiteral("zz"));
    const Rango ce = normalice(centros, QString(), QStringLiteral("zz"));
    return db::selectFromProcedure(
        connection,
        niif ? QStringLiteral("AUXILIAR_CENTRO_DESDE_HASTA_N") : QStringLiteral("AUXILIAR_CENTRO_DESDE_HASTA"),
        {c.desde, c.hasta, p.desde, p.hasta, ce.desde, ce.hasta, fechas.desde.trimmed(), fechas.hasta.trimmed()});
}

db::ProcedureQuery ConsultaConsecutivos::sentencia(db::Connection &connection) const
{
    // Types, prefixes and numbers all default to "0".."ZZ"; the last two arguments are the summary
    // flag, the inverse of detalle, and the NIIF flag.
    const Rango t = normalice(tipos, kCero, kZZ);
    const Rango p = normalice(prefijos, kCero, kZZ);
    const Rango n = normalice(numeros, kCero, kZZ);
    // With the detail the lines of a voucher cannot be told apart by their totals: the option
    // applies only to the summary.
    const QString where = (!detalle && soloDescuadrados) ? QStringLiteral("DEBITO <> CREDITO") : QString();
    return db::selectFromProcedure(connection, QStringLiteral("CONSECUTIVOS_CONTA"),
                                   {t.desde, t.hasta, p.desde, p.hasta, n.desde, n.hasta, flag(!detalle), flag(niif)},
                                   where);
}

db::ProcedureQuery ConsultaCronologico::sentencia(db::Connection &connection) const
{
    const Rango t = normalice(tipos, kCero, kZZ);
    const Rango p = normalice(prefijos, QString(), QStringLiteral("zzzz"));
    const Rango f = normalice(fechas, QString(), QStringLiteral("99991231"));
    // The prefix range is not a procedure argument but a bound WHERE on PREFIJO, so an untyped
    // prefix range runs from the empty string to "zzzz".
    QString where = QStringLiteral("PREFIJO >= :PREINI AND PREFIJO <= :PREFIN");
    if (!detalle && soloDescuadrados)
        where += QStringLiteral(" AND (DEBITO <> CREDITO)");
    return db::selectFromProcedure(connection, QStringLiteral("CRONOLOGICO_CONTA"),
                                   {t.desde, t.hasta, f.desde, f.hasta, flag(!detalle), flag(niif)}, where, QString(),
                                   {{QStringLiteral("PREINI"), p.desde}, {QStringLiteral("PREFIN"), p.hasta}});
}

db::ProcedureQuery ConsultaDiario::sentencia(db::Connection &connection) const
{
    // The period and ranges go as typed, only trimmed, with no defaults filled in; detail and
    // summary share one procedure through the inverted detalle flag.
    return db::selectFromProcedure(
        connection, niif ? QStringLiteral("LIBRO_DIARIO_CUENTA_N") : QStringLiteral("LIBRO_DIARIO_CUENTA"),
        {ano, mes, flag(!detalle), cuentas.desde.trimmed(), cuentas.hasta.trimmed(), tipos.desde.trimmed(),
         tipos.hasta.trimmed()});
}

db::ProcedureQuery ConsultaMes::sentencia(db::Connection &connection) const
{
    const QString orden = col::kFecha;
    // Clase::Cuenta breaks out to the account procedure below. The article inquiry has no NIIF
    // twin and ignores niif. Every branch orders by FECHA.
    switch (clase) {
    case Clase::Tercero:
        return db::selectFromProcedure(
            connection, niif ? QStringLiteral("AUXILIAR_TERCERO_MES_N") : QStringLiteral("AUXILIAR_TERCERO_MES"),
            {cuenta, tercero, ano, mes}, QString(), orden);
    case Clase::Centro:
        return db::selectFromProcedure(
            connection, niif ? QStringLiteral("AUXILIAR_CENTRO_MES_N") : QStringLiteral("AUXILIAR_CENTRO_MES"),
            {cuenta, proyecto, centro, ano, mes}, QString(), orden);
    case Clase::Articulo:
        return db::selectFromProcedure(connection, QStringLiteral("AUXILIAR_ARTICULO_MES"),
                                       {cuenta, articulo, ano, mes}, QString(), orden);
    case Clase::Cuenta:
        break;
    }
    return db::selectFromProcedure(
        connection, niif ? QStringLiteral("AUXILIAR_CUENTA_MES_NIIF") : QStringLiteral("AUXILIAR_CUENTA_MES"),
        {cuenta, ano, mes}, QString(), orden);
}

Money saldoCuenta(db::Connection &connection, const QString &cuenta, const QString &fecha, bool niif)
{
    const db::Value v = db::procedureValue(
        connection, niif ? QStringLiteral("SALDO_CUENTA_NIIF") : QStringLiteral("SALDO_CUENTA"), {cuenta, fecha},
        col::kSaldo);
    // A null SALDO yields a default-constructed Money rather than an error.
    return db::isNull(v) ? Money() : v.value<Money>();
}

} // namespace kontavo::reports
