/*
 * Registers two screens with the registry: each factory lambda builds its form on the given
 * ScreenContext, Centros giving a Tfcentros and CatalogoCentros a Tfimprcentros.
 */
#include "catalog/centros/centros.h"
#include "catalog/centros/imprcentros.h"
#include "catalog/screens.h"

namespace kontavo::catalog {

void registerCentrosScreens(ScreenRegistry &registry)
{
    registry.registerScreen(screens::Centros, [](ScreenContext &c) -> QWidget * { return new Tfcentros(c); });
    registry.registerScreen(screens::CatalogoCentros,
                            [](ScreenContext &c) -> QWidget * { return new Tfimprcentros(c); });
}

} // namespace kontavo::catalog
