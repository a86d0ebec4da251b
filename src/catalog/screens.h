#pragma once

namespace kontavo {

class ScreenRegistry;

namespace catalog {

// Registers the master-data screens (accounts, third parties, centres, numbering) with the shell.
void registerScreens(ScreenRegistry &registry);

// Each folder registers its own screens.
void registerCuentasScreens(ScreenRegistry &registry);
void registerTercerosScreens(ScreenRegistry &registry);
void registerCentrosScreens(ScreenRegistry &registry);
void registerNumeracionScreens(ScreenRegistry &registry);

} // namespace catalog
} // namespace kontavo
