#pragma once

#include <QtGlobal>

class QMdiSubWindow;

namespace kontavo {

class Screen;
class ScreenRegistry;

namespace screens {
// "Comprobantes tercero", opened from the third parties' register with the NIT in nit_consulta.
inline constexpr char ComprobantesTercero[] = "comprobantes_tercero";
} // namespace screens

namespace vouchers {

// Registers the voucher screens with the shell.
void registerScreens(ScreenRegistry &registry);

// The one door to a stored voucher: the edit window opened on it, from the search, the entry
// window's "Consultar?", a third party's vouchers and every inquiry that lists vouchers. Null
// when it opened nothing (the voucher is gone: the user was told).
QMdiSubWindow *abra_comprobante(Screen &desde, qint64 consec);
// A voucher handed to the print dialog, modal over `desde`; quiet while printing is not
// installed. True when the dialog was there to take it.
bool imprima_comprobante(Screen &desde, qint64 consec);
// The one delete, from a screen that lists vouchers: without the right to delete, the screen
// closes, as it does without its own. True when the voucher was deleted. `aviso` goes before the
// question.
bool elimine_comprobante(Screen &desde, qint64 consec, const QString &aviso = QString());

} // namespace vouchers
} // namespace kontavo
