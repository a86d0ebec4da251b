#include "catalog/screens.h"

namespace kontavo::catalog {

void registerNumeracionScreens(ScreenRegistry &)
{
}

} // namespace kontavo::catalog
