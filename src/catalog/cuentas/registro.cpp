/*
 * Maps each account-chart screen identifier to a factory that builds its widget from a
 * ScreenContext, and the registry calls that factory when the screen is opened. Most factories
 * construct the window directly. Creating accounts first checks the access right. Copying the
 * chart to NIIF is an action that never returns a window.
 */
#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/db/procedures.h"
#include "app/session/dm.h"
#include "catalog/cuentas/catacuentas.h"
#include "catalog/cuentas/estructura.h"
#include "catalog/cuentas/formacuenta.h"
#include "catalog/cuentas/listacuentas.h"
#include "catalog/cuentas/normas.h"
#include "catalog/cuentas/puc.h"
#include "catalog/screens.h"

namespace kontavo::catalog {

namespace {

// Creating accounts needs right 0.
QWidget *nuevaCuenta(ScreenContext &c, bool niif)
{
    // On a denied right the user is told and no window is returned, so the registry has nothing to
    // open.
    if (!c.dm.valide_acceso(Tfdm::kModule, 0)) {
        c.dm.acceso_denegado();
        return nullptr;
    }
    // The same right guards both plans, and only the form class differs.
    if (niif)
        return new Tfnvacuentaniif(c);
    return new Tfnvacuenta(c);
}

// "Copiar cuentas a NIIF": only into an empty international chart.
QWidget *copiarCuentasNiif(ScreenContext &c)
{
    try {
        // A single row in CUENTAS_NIIF is enough to stop the copy, and the count is read as an
        // integer.
        if (c.dm.kontavo().scalar(QStringLiteral("select count(*) from CUENTAS_NIIF")).toInt() > 0) {
            c.dm.prompter().information(QStringLiteral(
                "Ya existen cuentas del plan NIIF. Si desea usar opción debería borrarlas previamente."));
            return nullptr;
        }
        // Declining the question leaves the database untouched.
        if (!c.dm.prompter().question(QStringLiteral("Esta opción copia todas las cuentas del plan COLGAP (Dec.2649) al "
                                                     "plan de cuentas NIIF. Desea continuar?")))
            return nullptr;
        // The copy runs wholly inside the stored procedure, and its failure reaches the catch
        // below as a DbError.
        db::StoredProcedure(c.dm.kontavo(), QStringLiteral("COPIA_CUENTAS_NIIF")).execute();
    } catch (const db::DbError &e) {
        // The error goes through the session's error path and is not rethrown, so the factory
        // still returns normally.
        c.dm.ManejarError(nullptr, e);
    }
    // This action leaves no window behind, whether it copied, was refused or failed.
    return nullptr;
}

} // namespace

void registerCuentasScreens(ScreenRegistry &r)
{
    // Both lists share ListaCuentas, and the Plan value chooses which chart it shows.
    r.registerScreen(screens::Cuentas, [](ScreenContext &c) { return ListaCuentas::create(c, Plan::statutory()); });
    r.registerScreen(screens::CuentasNiif, [](ScreenContext &c) { return ListaCuentas::create(c, Plan::international()); });
    r.registerScreen(screens::NuevaCuenta, [](ScreenContext &c) { return nuevaCuenta(c, false); });
    r.registerScreen(screens::NuevaCuentaNiif, [](ScreenContext &c) { return nuevaCuenta(c, true); });
    r.registerScreen(screens::ModificarCuenta, [](ScreenContext &c) -> QWidget * { return new Tfmodcuenta(c); });
    r.registerScreen(screens::ModificarCuentaNiif, [](ScreenContext &c) -> QWidget * { return new Tfmodcuentaniif(c); });
    r.registerScreen(screens::Puc, [](ScreenContext &c) { return Tfpuc::create(c); });
    r.registerScreen(screens::Estructura, [](ScreenContext &c) -> QWidget * { return new Tfestructura(c); });
    r.registerScreen(screens::CatalogoCuentas, [](ScreenContext &c) { return Tfcatacuentas::create(c); });
    r.registerScreen(screens::NormaCuenta, [](ScreenContext &c) -> QWidget * { return new Tfnormacuenta(c); });
    r.registerScreen(screens::NormasNiif, [](ScreenContext &c) -> QWidget * { return new Tfnormas(c); });
    // A plain function already fits the factory signature, so no lambda wraps it.
    r.registerScreen(screens::CopiarCuentasNiif, copiarCuentasNiif);
}

} // namespace kontavo::catalog
