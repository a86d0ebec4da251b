/*
 * Prints voucher types joined with their accounting prefixes. It reads the rows once into memory,
 * binds them to a report of the catalogues' project and runs it. Database and report failures are
 * reported and give false.
 */
#include "catalog/numeracion/catatipos.h"

#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/report/reporterror.h"
#include "app/report/reportui.h"
#include "app/report/rowsource.h"
#include "app/report/runner.h"
#include "app/session/dm.h"
#include "app/ui/screens.h"

#include <QMdiArea>

namespace kontavo::catalog {

bool imprimaTiposComprobante(ScreenContext &c, const report::ReportUiHooks &hooks)
{
    Tfdm &dm = c.dm;
    try {
        // The join lists only types that have at least one prefix, with one row per prefix,
        // ordered by type and then by prefix.
        db::QueryResult result = dm.kontavo().select(
            QStringLiteral("select t.tico_cod, tico_nom, prco_pref, pref_numero, prco_auto from tipo_comprobante t, "
                           "prefijos_conta p where t.tico_cod = p.tico_cod order by t.tico_cod, prco_pref"));
        // The report's column names come from the result's fields, in the select's order.
        QStringList columns;
        for (const db::FieldInfo &f : result.fields)
            columns << f.name;
        report::ReportRunner runner(dm.prompter());
        runner.open(report::projectPath(dm.installation(), QStringLiteral("catalogos.rav")));
        runner.setParameter(QStringLiteral("NomCia"),
                            dm.configValue(QStringLiteral("GENERAL"), QStringLiteral("GENERAL"), QStringLiteral("NOMBRE COMPANIA")));
        runner.setParameter(QStringLiteral("Titulo"), QStringLiteral("Tipos de comprobante y prefijos"));
        runner.setParameter(QStringLiteral("Usuario"), dm.usuario);
        runner.selectReport(QStringLiteral("Tipos"));
        // The rows are moved into the in-memory source, so result.rows is not used after this
        // point.
        runner.bind(QStringLiteral("RCatatipos"), std::make_shared<report::MemoryRows>(columns, std::move(result.rows)));
        return report::runReport(runner, dm.prompter(), c.mdi.window(), {}, hooks);
    } catch (const db::DbError &e) {
        dm.ManejarError(nullptr, e);
    } catch (const report::ReportError &e) {
        // Report errors go to the unhandled-error path rather than the database one.
        dm.ENoManejada(e);
    }
    return false;
}

} // namespace kontavo::catalog
