#include "catalog/screens.h"

namespace kontavo::catalog {

void registerTercerosScreens(ScreenRegistry &)
{
}

} // namespace kontavo::catalog
