#pragma once

#include "app/report/reportui.h"

namespace kontavo {
struct ScreenContext;
}

namespace kontavo::catalog {

// "Tipos comprobante" of the catalogues: the voucher types with their prefixes, printed at once
// (report "Tipos" of the catalogues' project). Opens no window.
// False when nothing was printed.
bool imprimaTiposComprobante(ScreenContext &context, const report::ReportUiHooks &hooks = {});

} // namespace kontavo::catalog
