#pragma once

namespace kontavo {
struct ScreenContext;
}

namespace kontavo::templates {

// The catalogue "Plantillas": every template's header with its lines of both books, report
// "Plantillas" of catalogos.rav. False when nothing was shown (the user was told why).
bool imprimaPlantillas(ScreenContext &c);

} // namespace kontavo::templates
