#pragma once

#include "app/core/money.h"
#include "app/db/value.h"
#include "app/report/model.h"

#include <optional>

namespace kontavo::report {

// "1.234.567,89" with the project's separators, rounded half away from zero to `decimals`;
// a value that rounds to zero has no sign.
QString formatAmount(Money amount, int decimals, const NumberStyle &numbers);

// An exact amount from a value: Money, an integer, or plain decimal text. Null and empty
// text give nothing. A floating-point value is refused (throws ReportError naming `what`).
std::optional<Money> exactAmount(const db::Value &value, const QString &what);

// A date value, or the 8-character "yyyymmdd" text of accounting dates (whose month may be
// the closing periods 13 and 14), with a pattern of dd, MM and yyyy.
QString formatDate(const db::Value &value, const QString &pattern);

// The text a data item shows for a value, by its format.
QString formatValue(const db::Value &value, const Item &item, const NumberStyle &numbers, const QString &what);

} // namespace kontavo::report
