#include "app/ui/screens.h"
#include "vouchers/screens.h"
#include "vouchers/screens/buscompro.h"
#include "vouchers/screens/comproterc.h"
#include "vouchers/screens/movimiento.h"

namespace kontavo::vouchers {

void registerScreens(ScreenRegistry &registry)
{
    registry.registerScreen(screens::Comprobante, [](ScreenContext &c) { return Tfmovimiento::create(c); });
    registry.registerScreen(screens::BusquedaComprobantes,
                            [](ScreenContext &c) { return Tfbuscompro::create(c); });
    registry.registerScreen(screens::ComprobantesTercero,
                            [](ScreenContext &c) { return new Tfcomproterc(c); });
}

} // namespace kontavo::vouchers
