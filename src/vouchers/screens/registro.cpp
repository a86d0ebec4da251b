#include "app/ui/screens.h"
#include "vouchers/screens.h"
#include "vouchers/screens/movimiento.h"

namespace kontavo::vouchers {

void registerScreens(ScreenRegistry &registry)
{
    registry.registerScreen(screens::Comprobante, [](ScreenContext &c) { return Tfmovimiento::create(c); });
}

} // namespace kontavo::vouchers
