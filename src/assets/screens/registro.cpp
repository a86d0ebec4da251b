#include "app/session/dm.h"
#include "assets/model/activo.h"
#include "assets/screens.h"
#include "assets/screens/activos.h"
#include "assets/screens/docsact.h"
#include "assets/screens/fichaactivo.h"
#include "assets/screens/gruposact.h"
#include "assets/screens/valactivo.h"

namespace kontavo::assets {

namespace {

// The record screens need right 170; the impairment test, right 174.
template <typename T>
QWidget *conDerecho(ScreenContext &c, int option)
{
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
    r.registerScreen(screens::ModificarActivo, [](ScreenContext &c) -> QWidget * {
        if (!c.dm.valide_acceso(Tfdm::kModule, kOpcionFicha)) {
            c.dm.acceso_denegado();
            return nullptr;
        }
        return Tfedtactivo::create(c);
    });
    r.registerScreen(screens::ValorActivo, [](ScreenContext &c) { return conDerecho<Tfvalactivo>(c, kOpcionDeterioro); });
    r.registerScreen(screens::GruposActivos, [](ScreenContext &c) -> QWidget * { return new Tfgruposact(c); });
    r.registerScreen(screens::DocumentosActivo, [](ScreenContext &c) -> QWidget * { return new Tfdocsact(c); });
    r.registerScreen(screens::NuevoDocumentoActivo, [](ScreenContext &c) -> QWidget * { return new Tfnvodocact(c); });
}

} // namespace kontavo::assets
