#include "app/ui/screens.h"
#include "catalog/numeracion/catatipos.h"
#include "catalog/numeracion/numhojas.h"
#include "catalog/numeracion/tipocomproba.h"
#include "catalog/screens.h"

namespace kontavo::catalog {

void registerNumeracionScreens(ScreenRegistry &registry)
{
    // The menu checks option 143 before it opens.
    // The types screen checks its own option (60).
    registry.registerScreen(screens::Numeracion, &Tftipocomproba::abra);
    registry.registerScreen(screens::NumeracionHojas,
                            [](ScreenContext &c) -> QWidget * { return new Tfnumhojas(c); });
    // The menu checks option 103.
    registry.registerScreen(screens::CatalogoTipos, [](ScreenContext &c) -> QWidget * {
        imprimaTiposComprobante(c);
        return nullptr;
    });
}

} // namespace kontavo::catalog
