/*
 * Registers the three article screens by screen name; the list and new windows are built directly,
 * the modify window through Tfmodarticulo::create, which may give null.
 */
#include "app/ui/screens.h"
#include "inventory/screens.h"
#include "inventory/screens/articulos.h"
#include "inventory/screens/fichaarticulo.h"

namespace kontavo::inventory {

void registerScreens(ScreenRegistry &r)
{
    r.registerScreen(screens::Articulos, [](ScreenContext &c) -> QWidget * { return new Tfarticulos(c); });
    r.registerScreen(screens::NuevoArticulo, [](ScreenContext &c) -> QWidget * { return new Tfnvoarticulo(c); });
    r.registerScreen(screens::ModificarArticulo, Tfmodarticulo::create);
}

} // namespace kontavo::inventory
