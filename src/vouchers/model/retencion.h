#pragma once

#include "app/core/money.h"

namespace kontavo::vouchers {

// The voucher's own rounding: to a multiple of 10 to the power `d` (0 pesos, 2 hundreds, -2
// cents), exact halves to the even multiple. Powers finer than the money type leave the value.
Money redondee_a(Money value, int d);

// The amount a withholding line takes from its base and percentage.
struct Retencion
{
    bool aplica = false; // false: the line's amounts are left as they are
    Money debito;
    Money credito;
};

// Percentage > 0 and base > 0: a debit; percentage > 0 and base < 0: a credit of |base|'s
// share. The share is base * percentage / 100 computed exactly, rounded with redondee_a and
// kept to the cent like every amount of a line.
Retencion calcule_retencion(Money base, Money porcentaje, int d);

} // namespace kontavo::vouchers
