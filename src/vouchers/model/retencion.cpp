#include "vouchers/model/retencion.h"

namespace kontavo::vouchers {

namespace {

Int128 power10(int n)
{
    Int128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// value / divisor to the nearest integer, halves to the even one (divisor > 0).
Int128 divideHalfEven(Int128 value, Int128 divisor)
{
    Int128 q = value / divisor;
    Int128 r = value % divisor;
    if (r < 0) { // floor division, so the remainder is never negative
        r += divisor;
        --q;
    }
    const Int128 twice = 2 * r;
    if (twice > divisor || (twice == divisor && q % 2 != 0))
        ++q;
    return q;
}

// A ten-thousandths count back into the money type; MoneyOverflow beyond its range.
Money fromWide(Int128 units)
{
    if (units > Int128(INT64_MAX) || units < Int128(INT64_MIN))
        throw MoneyOverflow("El valor calculado excede el rango de los montos.");
    return Money::fromUnits(static_cast<std::int64_t>(units));
}

// `numerator` ten-thousandths divided by `denominator`, rounded to 10^d pesos half to even.
Money roundQuotient(Int128 numerator, Int128 denominator, int d)
{
    if (d < -Money::Decimals)
        return fromWide(divideHalfEven(numerator, denominator));
    const Int128 step = power10(Money::Decimals + d);
    return fromWide(divideHalfEven(numerator, denominator * step) * step);
}

} // namespace

Money redondee_a(Money value, int d)
{
    return roundQuotient(value.units(), 1, d);
}

Retencion calcule_retencion(Money base, Money porcentaje, int d)
{
    Retencion r;
    if (porcentaje <= Money() || base.isZero())
        return r;
    // |base| * porcentaje / 100: both are ten-thousandths counts, so the exact share in
    // ten-thousandths is their product over 10^4 * 100.
    const Int128 product = Int128(base.abs().units()) * porcentaje.units();
    const Money share = roundQuotient(product, Int128(Money::Unit) * 100, d).rounded(2);
    r.aplica = true;
    if (base.isNegative())
        r.credito = share;
    else
        r.debito = share;
    return r;
}

} // namespace kontavo::vouchers
