#pragma once

#include "app/report/layout.h"
#include "periods/model/saldosiniciales.h"

#include <optional>

namespace kontavo {
class Tfdm;
}

namespace kontavo::periods {

// The printout of one sheet's stored lines: report "Balanceinicial" of balances.rav over
// BALANCE_INICIAL or BALANCE_INICIAL_NIIF (connection RBalinicial), lines by account with the
// account's total, grand totals and the difference. Nothing (after the runner's message) when
// the sheet has no stored lines.
std::optional<report::Document> documento_saldos(Tfdm &dm, Hoja hoja);

} // namespace kontavo::periods
