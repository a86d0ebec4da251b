#pragma once

namespace kontavo {

class ScreenRegistry;

// The article windows besides the register (screens::Articulos), by id.
namespace screens {
inline constexpr char NuevoArticulo[] = "nuevo_articulo";
inline constexpr char ModificarArticulo[] = "modificar_articulo";
} // namespace screens

namespace inventory {
// Registers the article register and its windows with the shell.
void registerScreens(ScreenRegistry &registry);
} // namespace inventory

} // namespace kontavo
