#pragma once

#include <QString>

namespace kontavo {
class Tfdm;
}

namespace kontavo::vouchers {

// The lock of the books that binds the session's user for a stored voucher dated `fecha`
// ("yyyymmdd", periods 13 and 14 included): the modules' administrative date, and the books'
// lock ("FECHA DE BLOQUEO", with "FECHA DE BLOQUEO NIIF" when the voucher has NIIF lines), or
// "FECHA BLOQUEO ADMINISTRADOR" for both books for a user with option 33. Empty when the
// voucher may be changed; otherwise the message that names the date.
QString bloqueo_comprobante(Tfdm &dm, const QString &fecha, bool conNiif);

// The same lock for each line set of a voucher dated `fecha`: the message that names the date
// binding the user for that set, empty when the set may change.
struct BloqueoComprobante
{
    QString dec2649;
    QString niif;
};
BloqueoComprobante bloqueos_comprobante(Tfdm &dm, const QString &fecha);

// The access option that deletes stored vouchers; a window refused it closes.
constexpr int kOpcionBorrarComprobante = 32;

// The one delete of a stored voucher (header and both line sets), for the search window, the
// edit window and a third party's vouchers: checks the right, the module that owns the voucher
// and the lock, asks, and runs BORRE_COMPROBANTE in one transaction. True when it was deleted.
// `aviso` goes before the question (the NIIF ledgers remind that both books lose the voucher).
bool borre_comprobante(Tfdm &dm, qint64 consec, const QString &aviso = QString());

} // namespace kontavo::vouchers
