/*
 * Builds the report run for each range-driven ledger and listing. `corrida` dispatches on the
 * `Auxiliar` kind to one builder. Each builder copies the form's ranges and options into the
 * matching query model, takes its SQL and parameters, and fills the title, report project,
 * connection, report and page names, NIIF caption, bands, export name and xlsx sheet. The account
 * and third-party ledgers add a computed running-balance column, "SaldoF"; the centre ledger
 * receives it from its procedure. The consecutive, chronological and journal listings choose their
 * report and caption through `listado`.
 */
#include "reports/screens/corridas.h"

#include "reports/model/auxiliares.h"
#include "reports/model/columnas.h"
#include "reports/model/saldocorrido.h"

namespace kontavo::reports {

namespace {

using forms::RangeRun;
using forms::RangeValues;

// All the builders point at this one report project.
const QString kProyecto = QStringLiteral("auxiliares.rav");

QString rango(const RangeValues &v, const QString &field)
{
    // Renders a range for titles: "1105" and "1110" give "1105...1110", and two empty bounds give
    // "...".
    return v.from(field) + QStringLiteral("...") + v.to(field);
}

Rango de(const RangeValues &v, const QString &field)
{
    return {v.from(field), v.to(field)};
}

void sentencia(RangeRun &run, const db::ProcedureQuery &q)
{
    run.sql = q.sql;
    run.params = q.params;
}

// "SaldoF", the running balance of the ledger's groups.
forms::ComputedColumn saldoF(QStringList columnas, const QString &apertura)
{
    const GrupoSaldo grupo{std::move(columnas), apertura};
    // The group is captured by value, so its column list lives as long as the computed column that
    // uses it.
    return {QStringLiteral("SaldoF"), [grupo](const db::QueryResult &rows) { return saldosCorridos(rows, grupo); }};
}

RangeRun porCuenta(db::Connection &cn, const RangeValues &v, const ContextoCorrida &c)
{
    const bool niif = v.option(opcion::niif);
    const bool porCentros = v.option(opcion::porCentros);
    const bool porCategoria = v.option(opcion::porCategoria);
    ConsultaAuxiliarCuenta q;
    q.cuentas = de(v, campo::cuentas);
    q.fechas = de(v, campo::fechas);
    q.proyectos = de(v, campo::proyectos);
    q.centros = de(v, campo::centros);
    q.sinMovimiento = v.option(opcion::sinMovimiento);
    q.niif = niif;
    q.categoria = v.from(campo::categoria);
    // Category order wins over centres: with both options checked, the order is `Categoria`.
    q.orden = porCategoria ? ConsultaAuxiliarCuenta::Orden::Categoria
              : porCentros ? ConsultaAuxiliarCuenta::Orden::Centros
                           : ConsultaAuxiliarCuenta::Orden::Cuenta;
    RangeRun run;
    sentencia(run, q.sentencia(cn));
    // By centres each block runs from its own opening (SALDOCEN); otherwise the account's.
    run.computed = {q.orden == ConsultaAuxiliarCuenta::Orden::Centros
                        ? saldoF({col::kProyecto, col::kCentro, col::kCuenta}, col::kSaldoCen)
                        : saldoF({col::kCuenta}, col::kInicial)};
    run.title = v.title.isEmpty() ? QStringLiteral("Cuentas:") + rango(v, campo::cuentas) + QStringLiteral("Fechas:") +
                                        rango(v, campo::fechas)
                                  : v.title;
    run.project = kProyecto;
    run.connection = QStringLiteral("RAuxiliarcta");
    // Here the centres option does not change the report's name. Only category order or the
    // context's `cuentasConCentros` does.
    run.report = porCategoria ? QStringLiteral("Categorias")
                 : c.cuentasConCentros ? QStringLiteral("Cuentas")
                                       : QStringLiteral("Cuentassc");
    run.page = QStringLiteral("cuentas.Page1");
    if (niif)
        run.niifCaption = QStringLiteral("Auxiliar por cuenta NIIF");
    // Bands are set only in plain account order; in category or centre order, `run.bands` keeps
    // its default.
    if (!porCategoria && !porCentros)
        run.bands = {{QStringLiteral("centro"), QString()},
                     {QStringLiteral("totcentro"), QString()},
                     {QStringLiteral("grupo"), QStringLiteral("CUENTA")},
                     {QStringLiteral("total"), QStringLiteral("CUENTA")}};
    run.exportName = QStringLiteral("RepAuxCta");
    run.xlsxSheet = QStringLiteral("AuxiliarCta");
    return run;
}

RangeRun porTercero(db::Connection &cn, const RangeValues &v, const ContextoCorrida &)
{
    const bool niif = v.option(opcion::niif);
    const bool porCentros = v.option(opcion::porCentros);
    ConsultaAuxiliarTercero q;
    q.cuentas = de(v, campo::cuentas);
    q.terceros = de(v, campo::terceros);
    q.fechas = de(v, campo::fechas);
    q.proyectos = de(v, campo::proyectos);
    q.centros = de(v, campo::centros);
    q.sinMovimiento = v.option(opcion::sinMovimiento);
    q.niif = niif;
    q.agruparCentros = porCentros;
    RangeRun run;
    sentencia(run, q.sentencia(cn));
    // The third-party ledger groups by the account-and-NIT column, starting from the SALDO column,
    // or by project, centre and account-and-NIT starting from SALDOCEN when grouped by centres.
    run.computed = {porCentros ? saldoF({col::kProyecto, col::kCentro, col::kCuentaNit}, col::kSaldoCen)
                               : saldoF({col::kCuentaNit}, col::kSaldo)};
    run.title = v.title.isEmpty() ? QStringLiteral("Cuentas:") + rango(v, campo::cuentas) + QStringLiteral(" Terceros:") +
                                        rango(v, campo::terceros) + QStringLiteral(" Fechas:") + rango(v, campo::fechas)
                                  : v.title;
    run.project = kProyecto;
    run.connection = QStringLiteral("RAuxiliarterc");
    run.report = QStringLiteral("Terceros");
    run.page = QStringLiteral("terceroS.Page1");
    if (niif)
        run.niifCaption = QStringLiteral("Auxiliar por tercero NIIF");
    if (!porCentros)
        run.bands = {{QStringLiteral("centro"), QString()},
                     {QStringLiteral("totcentro"), QString()},
                     {QStringLiteral("grupo"), QStringLiteral("cuenta")},
                     {QStringLiteral("total"), QStringLiteral("cuenta")},
                     {QStringLiteral("tercero"), QStringLiteral("CUENTANIT")},
                     {QStringLiteral("tottercero"), QStringLiteral("CUENTANIT")}};
    run.exportName = QStringLiteral("RepAuxTerc");
    run.xlsxSheet = QStringLiteral("AuxiliarTerc");
    return run;
}

RangeRun porCentro(db::Connection &cn, const RangeValues &v, const ContextoCorrida &)
{
    const bool niif = v.option(opcion::niif);
    ConsultaAuxiliarCentro q;
    q.cuentas = de(v, campo::cuentas);
    q.proyectos = de(v, campo::proyectos);
    q.centros = de(v, campo::centros);
    q.fechas = de(v, campo::fechas);
    q.niif = niif;
    RangeRun run;
    sentencia(run, q.sentencia(cn)); // SALDOF comes from the procedure
    run.title = v.title.isEmpty() ? QStringLiteral("Cuentas:") + rango(v, campo::cuentas) + QStringLiteral(" Proy:") +
                                        rango(v, campo::proyectos) + QStringLiteral(" Cent:") + rango(v, campo::centros) +
                                        QStringLiteral(" Fechas:") + rango(v, campo::fechas)
                                  : v.title;
    run.project = kProyecto;
    run.connection = QStringLiteral("RAuxiliarcent");
    run.report = QStringLiteral("Centros");
    run.page = QStringLiteral("Centros.Page1");
    if (niif)
        run.niifCaption = QStringLiteral("Auxiliar por centro NIIF");
    // The third-party bands are set only when third parties are not grouped.
    if (!v.option(opcion::agrupaTerceros))
        run.bands = {{QStringLiteral("tercero"), QString()}, {QStringLiteral("totalter"), QString()}};
    run.exportName = QStringLiteral("RepAuxCentro");
    run.xlsxSheet = QStringLiteral("AuxiliarCentro");
    return run;
}

// The consecutive and chronological listings and the journal share their report choice.
void listado(RangeRun &run, const RangeValues &v, const QString &detalle, const QString &consolidado,
             const QString &captionDetalle, const QString &captionConsolidado)
{
    // The detail option picks both the report and the caption; NIIF appends " NIIF". For example,
    // consecutives with detail and NIIF give "Consecutivo de Comprobantes Detallado NIIF".
    const bool conDetalle = v.option(opcion::detalle);
    run.project = kProyecto;
    run.report = conDetalle ? detalle : consolidado;
    if (v.option(opcion::niif))
        run.niifCaption = (conDetalle ? captionDetalle : captionConsolidado) + QStringLiteral(" NIIF");
}

RangeRun consecutivos(db::Connection &cn, const RangeValues &v, const ContextoCorrida &)
{
    ConsultaConsecutivos q;
    q.tipos = de(v, campo::tipos);
    q.prefijos = de(v, campo::prefijos);
    q.numeros = de(v, campo::numeros);
    q.detalle = v.option(opcion::detalle);
    q.soloDescuadrados = v.option(opcion::descuadrados);
    q.niif = v.option(opcion::niif);
    RangeRun run;
    sentencia(run, q.sentencia(cn));
    run.title = v.title.isEmpty() ? QStringLiteral("Tipos:") + rango(v, campo::tipos) + QStringLiteral(" Prefijos:") +
                                        rango(v, campo::prefijos) + QStringLiteral(" Números:") + rango(v, campo::numeros)
                                  : v.title;
    run.connection = QStringLiteral("RConsecutivos");
    listado(run, v, QStringLiteral("Consecdetal"), QStringLiteral("Conseccons"),
            QStringLiteral("Consecutivo de Comprobantes Detallado"), QStringLiteral("Consecutivo de Comprobantes Consolidado"));
    run.exportName = QStringLiteral("RepCompConsec");
    run.xlsxSheet = QStringLiteral("Consecutivos");
    return run;
}

RangeRun cronologico(db::Connection &cn, const RangeValues &v, const ContextoCorrida &)
{
    ConsultaCronologico q;
    q.tipos = de(v, campo::tipos);
    q.prefijos = de(v, campo::prefijos);
    q.fechas = de(v, campo::fechas);
    q.detalle = v.option(opcion::detalle);
    q.soloDescuadrados = v.option(opcion::descuadrados);
    q.niif = v.option(opcion::niif);
    RangeRun run;
    sentencia(run, q.sentencia(cn));
    run.title = v.title.isEmpty()
                    ? QStringLiteral("Tipos:") + rango(v, campo::tipos) + QStringLiteral(" Fechas:") + rango(v, campo::fechas)
                    : v.title;
    run.connection = QStringLiteral("RCronologicos");
    listado(run, v, QStringLiteral("Cronodetal"), QStringLiteral("Cronocons"),
            QStringLiteral("Cronológico de Comprobantes Detallado"), QStringLiteral("Cronológico de Comprobantes Consolidado"));
    run.exportName = QStringLiteral("RepCompCrono");
    run.xlsxSheet = QStringLiteral("Cronologico");
    return run;
}

RangeRun diario(db::Connection &cn, const RangeValues &v, const ContextoCorrida &c)
{
    ConsultaDiario q;
    // The journal takes its month from the context rather than from a range. A non-numeric year
    // converts to 0, and the zero-based period is shifted by one.
    q.ano = c.ano.toInt();
    q.mes = c.periodo + 1;
    q.cuentas = de(v, campo::cuentas);
    q.tipos = de(v, campo::tipos);
    q.detalle = v.option(opcion::detalle);
    q.niif = v.option(opcion::niif);
    RangeRun run;
    sentencia(run, q.sentencia(cn));
    // Composed before the call: the journal takes the ranges as typed.
    run.title = v.title.isEmpty() ? QStringLiteral("Cuentas:") + rango(v, campo::cuentas) + QStringLiteral(" - Tipos:") +
                                        rango(v, campo::tipos)
                                  : v.title;
    run.connection = QStringLiteral("RComprodia");
    listado(run, v, QStringLiteral("Comprodiadetal"), QStringLiteral("Comprodiacons"),
            QStringLiteral("Comprobantes de Diario Detallado"), QStringLiteral("Comprobantes de Diario Consolidado"));
    run.exportName = QStringLiteral("RepCompDiar");
    run.xlsxSheet = QStringLiteral("Diario");
    return run;
}

} // namespace

forms::RangeRun corrida(db::Connection &connection, Auxiliar kind, const forms::RangeValues &v, const ContextoCorrida &c)
{
    switch (kind) {
    case Auxiliar::Cuenta: return porCuenta(connection, v, c);
    case Auxiliar::Tercero: return porTercero(connection, v, c);
    case Auxiliar::Centro: return porCentro(connection, v, c);
    case Auxiliar::Consecutivos: return consecutivos(connection, v, c);
    case Auxiliar::Cronologico: return cronologico(connection, v, c);
    case Auxiliar::Diario: return diario(connection, v, c);
    }
    // Reached only for a value outside the listed kinds, and returns an empty run.
    return {};
}

} // namespace kontavo::reports
