#pragma once

#include <QMetaType>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace kontavo {

// Intermediate width for products and scale changes of amounts.
__extension__ typedef __int128 Int128;

// Raised when an amount leaves the range of the money type.
class MoneyOverflow : public std::overflow_error
{
public:
    using std::overflow_error::overflow_error;
};

// The one type for every amount in memory: an integer count of ten-thousandths.
// There is deliberately no conversion from or to floating point; amounts come in as
// text, integers or scaled integers (database NUMERIC values) and leave the same way.
// Rounding is always explicit and always half away from zero, the rule accountants use
// and the one the database applies when it stores a NUMERIC.
class Money
{
public:
    static constexpr int Decimals = 4;
    static constexpr std::int64_t Unit = 10000;

    constexpr Money() = default;

    static constexpr Money fromUnits(std::int64_t tenThousandths) { return Money(tenThousandths); }
    static Money fromInteger(std::int64_t whole);
    // A value with `scale` decimals, as the database sends a NUMERIC. Exact for scale <= 4;
    // a finer value is rounded half away from zero. Throws MoneyOverflow.
    static Money fromScaled(std::int64_t value, int scale);
    // Plain decimal text: optional sign, digits, optional '.' and up to 4 decimals
    // ("1250.05", "-0.5", "+3"). Anything else, or more decimals, gives nothing.
    static std::optional<Money> parse(QStringView text);
    // An amount as people type it here: "1.234.567,89", "1234567,89", or with the keypad's
    // point "1234567.89" (a single point not followed by three digits is the decimal point).
    // Blank is zero; anything else gives nothing.
    static std::optional<Money> parseTyped(const QString &text);

    constexpr std::int64_t units() const { return m_units; }
    // The value with `scale` decimals (0..4), rounded half away from zero.
    std::int64_t toScaled(int scale) const;

    Money rounded(int decimals) const;
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    Money abs() const;

    // Fixed decimal text with '.' as separator, e.g. "-1250.05" for decimals 2.
    QString toString(int decimals = 2) const;

    Money operator-() const;
    Money &operator+=(Money other);
    Money &operator-=(Money other);
    friend Money operator+(Money a, Money b) { return a += b; }
    friend Money operator-(Money a, Money b) { return a -= b; }
    Money operator*(std::int64_t factor) const;
    // Product of two amounts (e.g. a base by a rate), rounded to 4 decimals.
    Money times(Money factor) const;
    // Quotient rounded to 4 decimals; throws std::domain_error on a zero divisor.
    Money dividedBy(std::int64_t divisor) const;
    // amount * percent / 100, rounded to 4 decimals (a withholding on a base).
    Money percentOf(Money percent) const;

    friend constexpr bool operator==(Money a, Money b) { return a.m_units == b.m_units; }
    friend constexpr bool operator!=(Money a, Money b) { return a.m_units != b.m_units; }
    friend constexpr bool operator<(Money a, Money b) { return a.m_units < b.m_units; }
    friend constexpr bool operator<=(Money a, Money b) { return a.m_units <= b.m_units; }
    friend constexpr bool operator>(Money a, Money b) { return a.m_units > b.m_units; }
    friend constexpr bool operator>=(Money a, Money b) { return a.m_units >= b.m_units; }

private:
    constexpr explicit Money(std::int64_t units) : m_units(units) {}
    std::int64_t m_units = 0;
};

// Divides with rounding half away from zero; shared by every scaled conversion.
std::int64_t divideRounded(Int128 value, std::int64_t divisor);

} // namespace kontavo

Q_DECLARE_METATYPE(kontavo::Money)
