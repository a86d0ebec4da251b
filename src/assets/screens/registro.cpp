/*
 * Registers the asset screens' factories. Those that need a right check it through conDerecho or
 * an inline check: on denial they report it and return null instead of building the screen. The
 * groups, documents and movements screens are built with no check.
 */
#include "app/session/dm.h"
#include "assets/model/activo.h"
#include "assets/screens.h"
#include "assets/model/depreciacion.h"
#include "assets/screens/activos.h"
#include "assets/screens/buscdep.h"
#include "assets/screens/calculadep.h"
#include "assets/screens/cataactivos.h"
#include "assets/screens/movactivo.h"
#include "assets/screens/docsact.h"
#include "assets/screens/fichaactivo.h"
#include "assets/screens/gruposact.h"
#include "assets/screens/valactivo.h"

namespace kontavo::assets {

namespace {

// The record screens need right 170; the impairment test, right 174; and so on.
template <typename T>
QWidget *conDerecho(ScreenContext &c, int option)
{
    // On a denied right, acceso_denegado runs and nullptr is returned, so the widget is never
    // constructed.
    if (!c.dm.valide_acceso(Tfdm::kModule, option)) {
        c.dm.acceso_denegado();
        return nullptr;
    }
    return new T(c);
}

} // namespace

void registerScreens(ScreenRegistry &r)
{
    r.registerScreen(screens::Activos, Tfactivos::create);
    r.registerScreen(screens::NuevoActivo, [](ScreenContext &c) { return conDerecho<Tfnvoactivo>(c, kOpcionFicha); });
    // Modify checks the same right as new, but builds through Tfedtactivo::create instead of the
    // template, so it cannot use conDerecho.
    r.registerScreen(screens::ModificarActivo, [](ScreenContext &c) -> QWidget * {
        if (!c.dm.valide_acceso(Tfdm::kModule, kOpcionFicha)) {
            c.dm.acceso_denegado();
            return nullptr;
        }
        return Tfedtactivo::create(c);
    });
    r.registerScreen(screens::ValorActivo, [](ScreenContext &c) { return conDerecho<Tfvalactivo>(c, kOpcionDeterioro); });
    // Groups, documents and new-document screens are created for any user.
    r.registerScreen(screens::GruposActivos, [](ScreenContext &c) -> QWidget * { return new Tfgruposact(c); });
    r.registerScreen(screens::DocumentosActivo, [](ScreenContext &c) -> QWidget * { return new Tfdocsact(c); });
    r.registerScreen(screens::NuevoDocumentoActivo, [](ScreenContext &c) -> QWidget * { return new Tfnvodocact(c); });
    // Runs need right 173, disposals 175, the report 176; the movements none.
    r.registerScreen(screens::DepreciacionActivos, [](ScreenContext &c) { return conDerecho<Tfbuscdep>(c, kOpcionDepreciar); });
    r.registerScreen(screens::CalculoDepreciacion, [](ScreenContext &c) { return conDerecho<Tfcalculadep>(c, kOpcionDepreciar); });
    r.registerScreen(screens::BajaActivo, [](ScreenContext &c) { return conDerecho<Tfbajaactivo>(c, kOpcionBaja); });
    r.registerScreen(screens::MovimientosActivo, [](ScreenContext &c) -> QWidget * { return new Tfmovactivo(c); });
    r.registerScreen(screens::ReporteActivos, [](ScreenContext &c) { return conDerecho<Tfcataactivos>(c, kOpcionReporte); });
}

} // namespace kontavo::assets
