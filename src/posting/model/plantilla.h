#pragma once

#include "posting/model/contabilizacion.h"
#include "templates/model/plantilla.h"

namespace kontavo::posting {

// F9 "Plantilla" of the posting window: the template's lines of the book shown (its NIIF lines on
// the NIIF tab) come into the record as typed lines, after the question when that book has lines
// (Yes empties the book first, No adds nothing). The header's concept takes each line's concept
// in turn. False when nothing was added (the user said No, or a line was refused).
bool aplique_plantilla(Tfdm &dm, Contabilizacion &registro, const templates::Plantilla &p, Juego juego);

} // namespace kontavo::posting
