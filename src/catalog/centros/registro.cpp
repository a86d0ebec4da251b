#include "catalog/screens.h"

namespace kontavo::catalog {

void registerCentrosScreens(ScreenRegistry &)
{
}

} // namespace kontavo::catalog
