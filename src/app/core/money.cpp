/*
 * Fixed-point amounts: every value is an int64 count of ten-thousandths. Each operation that can
 * grow or rescale a value computes in 128 bits and passes through checked(), which throws
 * MoneyOverflow instead of wrapping. Each rounding goes through divideRounded, so scale changes,
 * products, quotients and percentages all round half away from zero the same way. Typed text
 * enters through parseTyped, which normalises the separators and hands plain decimal text to
 * parse.
 */
#include "app/core/money.h"

#include <limits>

namespace kontavo {

namespace {

// Powers of ten from 10^0 to 10^18, indexed by a difference of decimal scales; the scale checks
// below keep each index inside the table.
constexpr std::int64_t kPow10[] = {1,
                                   10,
                                   100,
                                   1000,
                                   10000,
                                   100000,
                                   1000000,
                                   10000000,
                                   100000000,
                                   1000000000,
                                   10000000000,
                                   100000000000,
                                   1000000000000,
                                   10000000000000,
                                   100000000000000,
                                   1000000000000000,
                                   10000000000000000,
                                   100000000000000000,
                                   1000000000000000000};

std::int64_t checked(Int128 v)
{
    if (v > std::numeric_limits<std::int64_t>::max() || v < std::numeric_limits<std::int64_t>::min())
        throw MoneyOverflow("valor fuera del rango de los importes");
    return static_cast<std::int64_t>(v);
}

} // namespace

std::int64_t divideRounded(Int128 value, std::int64_t divisor)
{
    if (divisor == 0)
        throw std::domain_error("división por cero");
    // Int128 division truncates toward zero and the remainder takes the dividend's sign, so the
    // remainder's magnitude decides: 25/10 gives q 2, r 5, and 2*5 >= 10 moves q to 3; -25/10
    // gives q -2, r -5 and moves q to -3.
    Int128 q = value / divisor;
    Int128 r = value % divisor;
    Int128 absR = r < 0 ? -r : r;
    // Taken in 128 bits so that negating the most negative int64 divisor cannot overflow.
    Int128 absD = divisor < 0 ? -static_cast<Int128>(divisor) : divisor;
    if (2 * absR >= absD)
        q += ((value < 0) != (divisor < 0)) ? -1 : 1;
    return checked(q);
}

Money Money::fromInteger(std::int64_t whole)
{
    return Money(checked(static_cast<Int128>(whole) * Unit));
}

Money Money::fromScaled(std::int64_t value, int scale)
{
    if (scale < 0 || scale > 18)
        throw std::invalid_argument("escala decimal no válida");
    // Coarser scale widens exactly: 125 at scale 2 (1.25) becomes 12500 units.
    if (scale <= Decimals)
        return Money(checked(static_cast<Int128>(value) * kPow10[Decimals - scale]));
    // Finer scale rounds: 1234567 at scale 6 is divided by 100, and 12345.67 becomes 12346 units.
    return Money(divideRounded(value, kPow10[scale - Decimals]));
}

std::optional<Money> Money::parse(QStringView text)
{
    text = text.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == u'-' || text.front() == u'+') {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    Int128 units = 0;
    int decimals = -1; // -1 while in the integer part
    bool anyDigit = false;
    for (QChar c : text) {
        if (c == u'.') {
            if (decimals >= 0)
                return std::nullopt;
            decimals = 0;
            continue;
        }
        // Only ASCII 0-9 pass: isDigit also accepts digits of other scripts, whose codes lie above
        // '9'.
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
        // A fifth decimal rejects the text rather than rounding it.
        if (decimals >= 0 && ++decimals > Decimals)
            return std::nullopt;
        units = units * 10 + (c.unicode() - '0');
        anyDigit = true;
        if (units > static_cast<Int128>(std::numeric_limits<std::int64_t>::max()))
            return std::nullopt;
    }
    // Rejects a lone sign or a lone point.
    if (!anyDigit)
        return std::nullopt;
    // "12.5" has units 125 and one decimal, so it is multiplied by 1000 to 125000; ".5" and "5."
    // are accepted as 5000 and 50000.
    units *= kPow10[Decimals - (decimals < 0 ? 0 : decimals)];
    if (negative)
        units = -units;
    // Needed after scaling, which can push a value that passed the per-digit check outside int64.
    if (units > std::numeric_limits<std::int64_t>::max() || units < std::numeric_limits<std::int64_t>::min())
        return std::nullopt;
    return Money(static_cast<std::int64_t>(units));
}

std::optional<Money> Money::parseTyped(const QString &typed)
{
    QString text = typed.trimmed();
    text.remove(u' ');
    // Blank is a valid zero here, while parse refuses empty text.
    if (text.isEmpty())
        return Money();
    // With a comma present every point is a thousands separator: "1.234.567,89" becomes
    // "1234567.89". Several commas leave several points, which parse rejects.
    if (text.contains(u',')) {
        text.remove(u'.');
        text.replace(u',', u'.');
    } else if (text.count(u'.') == 1) {
        const qsizetype after = text.size() - text.indexOf(u'.') - 1;
        // "1.500" becomes 1500, while "0.500" and "12345.678" keep their decimal point. A leading
        // sign counts among the characters before the point.
        if (after == 3 && text.indexOf(u'.') > 0 && text.indexOf(u'.') <= 4 && !text.startsWith(u'0'))
            text.remove(u'.'); // "1.500": thousands
    } else {
        text.remove(u'.');
    }
    return parse(text);
}

std::int64_t Money::toScaled(int scale) const
{
    if (scale < 0 || scale > 18)
        throw std::invalid_argument("escala decimal no válida");
    if (scale <= Decimals)
        return divideRounded(m_units, kPow10[Decimals - scale]);
    return checked(static_cast<Int128>(m_units) * kPow10[scale - Decimals]);
}

Money Money::rounded(int decimals) const
{
    if (decimals >= Decimals)
        return *this;
    if (decimals < 0)
        throw std::invalid_argument("número de decimales no válido");
    const std::int64_t step = kPow10[Decimals - decimals];
    // 12345 units rounded to 2 decimals is 123 steps of 100, stored again as 12300.
    return Money(checked(static_cast<Int128>(divideRounded(m_units, step)) * step));
}

Money Money::abs() const
{
    return m_units < 0 ? -*this : *this;
}

QString Money::toString(int decimals) const
{
    decimals = qBound(0, decimals, Decimals);
    const std::int64_t scaled = toScaled(decimals);
    // The magnitude is taken unsigned so that the most negative int64 also has one.
    const unsigned long long magnitude =
        scaled < 0 ? 0ULL - static_cast<unsigned long long>(scaled) : static_cast<unsigned long long>(scaled);
    QString digits = QString::number(magnitude);
    if (decimals > 0) {
        // Pads so a digit precedes the point: scaled 5 at 2 decimals becomes "005", then "0.05".
        if (digits.size() <= decimals)
            digits = QString(decimals - digits.size() + 1, u'0') + digits;
        digits.insert(digits.size() - decimals, u'.');
    }
    // The sign follows the rounded value, so -0.001 at 2 decimals prints "0.00".
    return scaled < 0 ? u'-' + digits : digits;
}

Money Money::operator-() const
{
    return Money(checked(-static_cast<Int128>(m_units)));
}

Money &Money::operator+=(Money other)
{
    m_units = checked(static_cast<Int128>(m_units) + other.m_units);
    return *this;
}

Money &Money::operator-=(Money other)
{
    m_units = checked(static_cast<Int128>(m_units) - other.m_units);
    return *this;
}

Money Money::operator*(std::int64_t factor) const
{
    return Money(checked(static_cast<Int128>(m_units) * factor));
}

Money Money::times(Money factor) const
{
    // Two unit counts multiply to eight decimals, and dividing by Unit brings them back to four:
    // 1.5 times 0.2 is 15000*2000 = 30000000, divided by 10000 gives 3000, that is 0.3.
    return Money(divideRounded(static_cast<Int128>(m_units) * factor.m_units, Unit));
}

Money Money::dividedBy(std::int64_t divisor) const
{
    return Money(divideRounded(m_units, divisor));
}

Money Money::percentOf(Money percent) const
{
    // 1000 at 15% is 10000000*150000 / 1000000 = 1500000 units, that is 150.
    return Money(divideRounded(static_cast<Int128>(m_units) * percent.m_units, Unit * 100));
}

} // namespace kontavo
