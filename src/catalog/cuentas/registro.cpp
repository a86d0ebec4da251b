#include "catalog/screens.h"

namespace kontavo::catalog {

void registerCuentasScreens(ScreenRegistry &)
{
}

} // namespace kontavo::catalog
