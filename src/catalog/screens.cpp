/*
 * Registers every catalog screen with the shell by calling each folder's registration function in
 * turn.
 */
#include "catalog/screens.h"

namespace kontavo::catalog {

void registerScreens(ScreenRegistry &registry)
{
    registerCuentasScreens(registry);
    registerTercerosScreens(registry);
    registerCentrosScreens(registry);
    registerNumeracionScreens(registry);
}

} // namespace kontavo::catalog
