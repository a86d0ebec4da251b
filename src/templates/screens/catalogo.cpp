/*
 * Prints the template catalogue. One query reads every template header left-joined to its lines
 * from both detail tables, each line tagged with its book. The rows are ordered so a template's
 * first-book lines come before its NIIF lines. They feed the "Plantillas" report of catalogos.rav,
 * with company name, title and user as parameters. Database errors go to ManejarError and report
 * errors to ENoManejada, and both end in false.
 */
#include "templates/screens/catalogo.h"

#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/report/reporterror.h"
#include "app/report/reportui.h"
#include "app/report/rowsource.h"
#include "app/report/runner.h"
#include "app/session/dm.h"
#include "app/ui/screens.h"

#include <QMdiArea>

namespace kontavo::templates {

bool imprimaPlantillas(ScreenContext &c)
{
    Tfdm &dm = c.dm;
    try {
        // The left join keeps a template without lines as one row with null line fields. ORDEN 1
        // or 2 sorts the books, and CENTRO joins project and centre with a space, trimmed when
        // either is missing.
        db::QueryResult result = dm.kontavo().select(QStringLiteral(
            "select e.PLAN_ID, e.TICO_COD, e.PRCO_PREF, e.PLAN_CONCEPTO, e.PLAN_REFER, l.LIBRO, l.PLDE_ITEM, "
            "l.CUEN_COD, l.TERC_NIT, l.CENTRO, l.PLDE_CONCEPTO, l.PLDE_BASE, l.PLDE_PORC, l.PLDE_DEBITOS, "
            "l.PLDE_CREDITOS from PLANTILLA_ENCABEZADO e left join ("
            "select PLAN_ID, 1 ORDEN, cast('2649' as varchar(4)) LIBRO, PLDE_ITEM, CUEN_COD, TERC_NIT, "
            "trim(coalesce(PROY_COD, '') || ' ' || coalesce(CENT_COD, '')) CENTRO, PLDE_CONCEPTO, PLDE_BASE, "
            "PLDE_PORC, PLDE_DEBITOS, PLDE_CREDITOS from PLANTILLA_DETALLE union all "
            "select PLAN_ID, 2, 'NIIF', PLDE_ITEM, CUEN_COD, TERC_NIT, "
            "trim(coalesce(PROY_COD, '') || ' ' || coalesce(CENT_COD, '')), PLDE_CONCEPTO, PLDE_BASE, PLDE_PORC, "
            "PLDE_DEBITOS, PLDE_CREDITOS from PLANTILLA_DETALLE_NIIF) l on l.PLAN_ID = e.PLAN_ID "
            "order by e.TICO_COD, e.PRCO_PREF, e.PLAN_ID, l.ORDEN, l.PLDE_ITEM"));
        // The report's fields take the select's aliases as names, for example LIBRO and CENTRO.
        QStringList columns;
        for (const db::FieldInfo &f : result.fields)
            columns << f.name;
        report::ReportRunner runner(dm.prompter());
        runner.open(report::projectPath(dm.installation(), QStringLiteral("catalogos.rav")));
        runner.setParameter(QStringLiteral("NomCia"), dm.configValue(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"),
                                                                     QStringLiteral("NOMBRE COMPANIA")));
        runner.setParameter(QStringLiteral("Titulo"), QStringLiteral("Plantillas con sus líneas Dec. 2649 y NIIF"));
        runner.setParameter(QStringLiteral("Usuario"), dm.usuario);
        runner.selectReport(QStringLiteral("Plantillas"));
        // The rows are moved into the in-memory source; result is not read after this.
        runner.bind(QStringLiteral("RCataplantillas"),
                    std::make_shared<report::MemoryRows>(columns, std::move(result.rows)));
        // The result of runReport is returned as is.
        return report::runReport(runner, dm.prompter(), c.mdi.window(), {}, {});
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
    } catch (const report::ReportError &e) {
        dm.ENoManejada(e);
    }
    return false;
}

} // namespace kontavo::templates
