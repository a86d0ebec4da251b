#pragma once

class QMdiArea;

namespace kontavo::windows {

// The document-window commands of the "Ventana" menu that the area lacks itself.
void tileHorizontally(QMdiArea *area); // one above the other, each the full width
void tileVertically(QMdiArea *area);   // side by side, each the full height
void arrangeIcons(QMdiArea *area);     // minimised windows in a row along the bottom
void minimizeAll(QMdiArea *area);

} // namespace kontavo::windows
