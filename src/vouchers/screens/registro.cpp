/*
 * Registers a factory for each voucher screen in the shared screen registry, and offers helpers
 * that open, print or delete one voucher from another screen. Each helper takes the voucher's
 * consecutive number. Opening and printing pass that number to the target screen as its text code.
 * Deleting checks the caller's access right before calling the model's delete.
 */
#include "app/forms/screen.h"
#include "app/session/dm.h"
#include "app/ui/screens.h"
#include "vouchers/model/borrado.h"
#include "vouchers/screens.h"
#include "vouchers/screens/buscompro.h"
#include "vouchers/screens/comproterc.h"
#include "vouchers/screens/imprcompro.h"
#include "vouchers/screens/imprmasiva.h"
#include "vouchers/screens/modcompro.h"
#include "vouchers/screens/movimiento.h"

namespace kontavo::vouchers {

// Each screen name maps to a lambda that builds the screen from the context it is given, either
// through the class's static create or with new.
void registerScreens(ScreenRegistry &registry)
{
    registry.registerScreen(screens::Comprobante, [](ScreenContext &c) { return Tfmovimiento::create(c); });
    registry.registerScreen(screens::EditarComprobante, [](ScreenContext &c) { return Tfmodcompro::create(c); });
    registry.registerScreen(screens::BusquedaComprobantes,
                            [](ScreenContext &c) { return Tfbuscompro::create(c); });
    registry.registerScreen(screens::ComprobantesTercero,
                            [](ScreenContext &c) { return new Tfcomproterc(c); });
    registry.registerScreen(screens::ImprimirComprobante, [](ScreenContext &c) { return new Tfimprcompro(c); });
    registry.registerScreen(screens::ImpresionMasiva, [](ScreenContext &c) { return new Tfimprmasiva(c); });
}

QMdiSubWindow *abra_comprobante(Screen &desde, qint64 consec)
{
    // The consecutive number reaches the edit screen only as decimal text in the code argument.
    return desde.openScreen(screens::EditarComprobante, QString::number(consec));
}

bool imprima_comprobante(Screen &desde, qint64 consec)
{
    // When this installation has no print screen registered, nothing runs and false tells the
    // caller that nothing was printed.
    if (!desde.screens().has(screens::ImprimirComprobante))
        return false;
    // The context is copied into a local, so only the print screen's code is changed and the
    // caller's own context keeps its code.
    ScreenContext context = desde.context();
    context.code = QString::number(consec);
    desde.screens().exec(QString::fromLatin1(screens::ImprimirComprobante), context, &desde);
    return true;
}

bool elimine_comprobante(Screen &desde, qint64 consec, const QString &aviso)
{
    // Zero and negative numbers are refused before any access check, so they never reach the
    // database.
    if (consec <= 0)
        return false;
    // Without the delete right, the denial is reported and the calling screen closes itself;
    // otherwise the result is whatever borre_comprobante returns.
    if (!desde.dm().valide_acceso(Tfdm::kModule, kOpcionBorrarComprobante)) {
        desde.dm().acceso_denegado();
        desde.closeScreen();
        return false;
    }
    return borre_comprobante(desde.dm(), consec, aviso);
}

} // namespace kontavo::vouchers
