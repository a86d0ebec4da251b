/*
 * Registers a factory with the registry for each third-party screen, each one building its screen
 * from the ScreenContext it is given. Two factories do more. Terceros switches on maintenance mode
 * when opened from the menu. ModificarTercero hands back nullptr when its screen could not load
 * the third party to edit.
 */
#include "app/session/dm.h"
#include "catalog/screens.h"
#include "catalog/terceros/cataterceros.h"
#include "catalog/terceros/ciudades.h"
#include "catalog/terceros/docsterc.h"
#include "catalog/terceros/modtercero.h"
#include "catalog/terceros/nvodocterc.h"
#include "catalog/terceros/nvotercero.h"
#include "catalog/terceros/terceros.h"

namespace kontavo::catalog {

void registerTercerosScreens(ScreenRegistry &registry)
{
    registry.registerScreen(screens::NuevoTercero,
                            [](ScreenContext &c) -> QWidget * { return new Tfnvotercero(c); });
    registry.registerScreen(screens::Terceros, [](ScreenContext &c) -> QWidget * {
        // Opened from the menu, the register maintains the catalogue.
        if (c.dm.abierto_desde_menu)
            c.dm.modo_mantenimiento = true;
        return new Tfterceros(c);
    });
    registry.registerScreen(screens::ModificarTercero, [](ScreenContext &c) -> QWidget * {
        auto *screen = new Tfmodtercero(c);
        // cargado() reports whether the screen loaded a third party; with nothing to edit, the
        // screen is destroyed and no window is returned.
        if (screen->cargado())
            return screen;
        delete screen;
        return nullptr;
    });
    registry.registerScreen(screens::DocumentosTercero,
                            [](ScreenContext &c) -> QWidget * { return new Tfdocsterc(c); });
    registry.registerScreen(screens::NuevoDocumentoTercero,
                            [](ScreenContext &c) -> QWidget * { return new Tfnvodocterc(c); });
    registry.registerScreen(screens::Ciudades,
                            [](ScreenContext &c) -> QWidget * { return new Tfciudades(c); });
    registry.registerScreen(screens::Paises, [](ScreenContext &c) -> QWidget * { return new Tfpaises(c); });
    registry.registerScreen(screens::CatalogoTerceros,
                            [](ScreenContext &c) -> QWidget * { return new Tfcataterceros(c); });
}

} // namespace kontavo::catalog
