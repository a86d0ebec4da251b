#include "reports/screens/corridas.h"

namespace kontavo::reports {

namespace {

using forms::BandKey;
using forms::RangeRun;
using forms::RangeValues;
using forms::RunningBalance;

const QString kProyecto = QStringLiteral("auxiliares.rav");

QString sn(bool flag)
{
    return flag ? QStringLiteral("S") : QStringLiteral("N");
}

QString rango(const RangeValues &v, const QString &field)
{
    return v.from(field) + QStringLiteral("...") + v.to(field);
}

void bind(RangeRun &run, const RangeValues &v, const QString &field, const QString &param)
{
    run.params.insert(param + QStringLiteral("_DESDE"), v.from(field));
    run.params.insert(param + QStringLiteral("_HASTA"), v.to(field));
}

RangeRun porCuenta(const RangeValues &v, const ContextoCorrida &c)
{
    const bool niif = v.option(opcion::niif);
    const bool porCentros = v.option(opcion::porCentros);
    const bool porCategoria = v.option(opcion::porCategoria);
    RangeRun run;
    run.sql = QStringLiteral("select * from %1(:CUENTA_DESDE, :CUENTA_HASTA, :FECHA_DESDE, :FECHA_HASTA, "
                             ":PROYECTO_DESDE, :PROYECTO_HASTA, :CENTRO_DESDE, :CENTRO_HASTA, :SIN_MOVIMIENTO)")
                  .arg(niif ? QStringLiteral("AUXILIAR_DESDE_HASTA_NIIF") : QStringLiteral("AUXILIAR_DESDE_HASTA"));
    bind(run, v, campo::cuentas, QStringLiteral("CUENTA"));
    bind(run, v, campo::fechas, QStringLiteral("FECHA"));
    bind(run, v, campo::proyectos, QStringLiteral("PROYECTO"));
    bind(run, v, campo::centros, QStringLiteral("CENTRO"));
    run.params.insert(QStringLiteral("SIN_MOVIMIENTO"), sn(v.option(opcion::sinMovimiento)));
    if (!v.from(campo::categoria).isEmpty()) {
        run.sql += QStringLiteral(" where CATEGORIA = :CATEGORIA");
        run.params.insert(QStringLiteral("CATEGORIA"), v.from(campo::categoria));
    }
    if (porCategoria)
        run.sql += QStringLiteral(" order by CUENTA,CATEGORIA,FECHA,PREFIJO,NUMERO");
    else if (porCentros)
        run.sql += QStringLiteral(" order by PROYECTO,CENTRO,CUENTA,FECHA,PREFIJO,NUMERO");
    else
        run.sql += QStringLiteral(" order by CUENTA,FECHA,PREFIJO,NUMERO");
    // Each block by centre runs from its own opening, which the procedure gives in INICIAL.
    run.balances = {RunningBalance{QStringLiteral("SaldoF"),
                                   porCentros && !porCategoria ? QStringLiteral("PROYECTO,CENTRO,CUENTA") : QStringLiteral("CUENTA"),
                                   QStringLiteral("INICIAL")}};
    run.title = v.title.isEmpty() ? QStringLiteral("Cuentas:") + rango(v, campo::cuentas) + QStringLiteral("Fechas:") +
                                        rango(v, campo::fechas)
                                  : v.title;
    run.project = kProyecto;
    run.connection = QStringLiteral("RAuxiliarcta");
    run.report = porCategoria ? QStringLiteral("Categorias")
                 : c.cuentasConCentros ? QStringLiteral("Cuentas")
                                       : QStringLiteral("Cuentassc");
    run.page = QStringLiteral("cuentas.Page1");
    if (niif)
        run.niifCaption = QStringLiteral("Auxiliar por cuenta NIIF");
    if (!porCategoria && !porCentros)
        run.bands = {{QStringLiteral("centro"), QString()},
                     {QStringLiteral("totcentro"), QString()},
                     {QStringLiteral("grupo"), QStringLiteral("CUENTA")},
                     {QStringLiteral("total"), QStringLiteral("CUENTA")}};
    run.exportName = QStringLiteral("RepAuxCta");
    run.xlsxSheet = QStringLiteral("AuxiliarCta");
    return run;
}

RangeRun porTercero(const RangeValues &v, const ContextoCorrida &)
{
    const bool niif = v.option(opcion::niif);
    const bool porCentros = v.option(opcion::porCentros);
    RangeRun run;
    run.sql = QStringLiteral("select * from %1(:CUENTA_DESDE, :CUENTA_HASTA, :NIT_DESDE, :NIT_HASTA, :FECHA_DESDE, "
                             ":FECHA_HASTA, :PROYECTO_DESDE, :PROYECTO_HASTA, :CENTRO_DESDE, :CENTRO_HASTA, :SIN_MOVIMIENTO)")
                  .arg(niif ? QStringLiteral("AUXILIAR_TERCERO_DESDE_HASTA_N") : QStringLiteral("AUXILIAR_TERCERO_DESDE_HASTA"));
    bind(run, v, campo::cuentas, QStringLiteral("CUENTA"));
    bind(run, v, campo::terceros, QStringLiteral("NIT"));
    bind(run, v, campo::fechas, QStringLiteral("FECHA"));
    bind(run, v, campo::proyectos, QStringLiteral("PROYECTO"));
    bind(run, v, campo::centros, QStringLiteral("CENTRO"));
    run.params.insert(QStringLiteral("SIN_MOVIMIENTO"), sn(v.option(opcion::sinMovimiento)));
    if (porCentros)
        run.sql += QStringLiteral(" ORDER BY PROYECTO,CENTRO,CUENTA,NIT,FECHA,PREFIJO,NUMERO");
    run.balances = {RunningBalance{QStringLiteral("SaldoF"),
                                   porCentros ? QStringLiteral("PROYECTO,CENTRO,CUENTANIT") : QStringLiteral("CUENTANIT"),
                                   QStringLiteral("SALDO")}};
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

RangeRun porCentro(const RangeValues &v, const ContextoCorrida &)
{
    const bool niif = v.option(opcion::niif);
    RangeRun run;
    run.sql = QStringLiteral("select * from %1(:CUENTA_DESDE, :CUENTA_HASTA, :PROYECTO_DESDE, :PROYECTO_HASTA, "
                             ":CENTRO_DESDE, :CENTRO_HASTA, :FECHA_DESDE, :FECHA_HASTA)")
                  .arg(niif ? QStringLiteral("AUXILIAR_CENTRO_DESDE_HASTA_N") : QStringLiteral("AUXILIAR_CENTRO_DESDE_HASTA"));
    bind(run, v, campo::cuentas, QStringLiteral("CUENTA"));
    bind(run, v, campo::proyectos, QStringLiteral("PROYECTO"));
    bind(run, v, campo::centros, QStringLiteral("CENTRO"));
    bind(run, v, campo::fechas, QStringLiteral("FECHA"));
    // SALDOF comes from the procedure.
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
    const bool conDetalle = v.option(opcion::detalle);
    run.project = kProyecto;
    run.report = conDetalle ? detalle : consolidado;
    if (v.option(opcion::niif))
        run.niifCaption = (conDetalle ? captionDetalle : captionConsolidado) + QStringLiteral(" NIIF");
}

RangeRun consecutivos(const RangeValues &v, const ContextoCorrida &)
{
    const bool resumen = !v.option(opcion::detalle);
    RangeRun run;
    run.sql = QStringLiteral("select * from CONSECUTIVOS_CONTA(:TIPO_DESDE, :TIPO_HASTA, :PREFIJO_DESDE, :PREFIJO_HASTA, "
                             ":NUMERO_DESDE, :NUMERO_HASTA, :RESUMEN, :NIIF)");
    bind(run, v, campo::tipos, QStringLiteral("TIPO"));
    bind(run, v, campo::prefijos, QStringLiteral("PREFIJO"));
    bind(run, v, campo::numeros, QStringLiteral("NUMERO"));
    run.params.insert(QStringLiteral("RESUMEN"), sn(resumen));
    run.params.insert(QStringLiteral("NIIF"), sn(v.option(opcion::niif)));
    if (resumen && v.option(opcion::descuadrados))
        run.sql += QStringLiteral(" where DEBITO <> CREDITO");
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

RangeRun cronologico(const RangeValues &v, const ContextoCorrida &)
{
    const bool resumen = !v.option(opcion::detalle);
    RangeRun run;
    run.sql = QStringLiteral("select * from CRONOLOGICO_CONTA(:TIPO_DESDE, :TIPO_HASTA, :FECHA_DESDE, :FECHA_HASTA, "
                             ":RESUMEN, :NIIF) where PREFIJO >= :PREFIJO_DESDE AND PREFIJO <= :PREFIJO_HASTA");
    bind(run, v, campo::tipos, QStringLiteral("TIPO"));
    bind(run, v, campo::fechas, QStringLiteral("FECHA"));
    bind(run, v, campo::prefijos, QStringLiteral("PREFIJO"));
    run.params.insert(QStringLiteral("RESUMEN"), sn(resumen));
    run.params.insert(QStringLiteral("NIIF"), sn(v.option(opcion::niif)));
    if (resumen && v.option(opcion::descuadrados))
        run.sql += QStringLiteral(" AND (DEBITO <> CREDITO)");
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

RangeRun diario(const RangeValues &v, const ContextoCorrida &c)
{
    const bool niif = v.option(opcion::niif);
    RangeRun run;
    run.sql = QStringLiteral("select * from %1(:ANO, :MES, :RESUMEN, :CUENTA_DESDE, :CUENTA_HASTA, :TIPO_DESDE, :TIPO_HASTA)")
                  .arg(niif ? QStringLiteral("LIBRO_DIARIO_CUENTA_N") : QStringLiteral("LIBRO_DIARIO_CUENTA"));
    run.params.insert(QStringLiteral("ANO"), c.ano);
    run.params.insert(QStringLiteral("MES"), c.periodo + 1);
    run.params.insert(QStringLiteral("RESUMEN"), sn(!v.option(opcion::detalle)));
    bind(run, v, campo::cuentas, QStringLiteral("CUENTA"));
    bind(run, v, campo::tipos, QStringLiteral("TIPO"));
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

forms::RangeRun corrida(Auxiliar kind, const forms::RangeValues &v, const ContextoCorrida &c)
{
    switch (kind) {
    case Auxiliar::Cuenta: return porCuenta(v, c);
    case Auxiliar::Tercero: return porTercero(v, c);
    case Auxiliar::Centro: return porCentro(v, c);
    case Auxiliar::Consecutivos: return consecutivos(v, c);
    case Auxiliar::Cronologico: return cronologico(v, c);
    case Auxiliar::Diario: return diario(v, c);
    }
    return {};
}

} // namespace kontavo::reports
