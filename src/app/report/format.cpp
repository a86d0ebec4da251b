/*
 * Turns database values into report text: amounts in the report's number style, exact money values
 * from integers or text, and dates from date values or 8-digit accounting text. formatValue picks
 * among these by the item's format. exactAmount throws ReportError for text that does not parse
 * and for any type it does not list, so floating-point values never become amounts.
 */
#include "app/report/format.h"

#include "app/core/textutil.h"

#include "app/report/reporterror.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace kontavo::report {

QString formatAmount(Money amount, int decimals, const NumberStyle &numbers)
{
    // An unset thousands character is passed as an empty string; the decimal character is always
    // passed.
    return kontavo::formatAmount(amount, decimals, numbers.thousands.isNull() ? QString() : QString(numbers.thousands),
                                 QString(numbers.decimal));
}

std::optional<Money> exactAmount(const db::Value &value, const QString &what)
{
    if (db::isNull(value))
        return std::nullopt;
    // Checked before the switch, because Money is a user type with its own id.
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    switch (value.metaType().id()) {
    // Only these integer types are accepted; ULongLong, doubles and every other type fall through
    // to the throw below.
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Short:
        return Money::fromInteger(value.toLongLong());
    case QMetaType::QString: {
        const QString text = value.toString().trimmed();
        // Blank text counts like null, so sums treat it as zero.
        if (text.isEmpty())
            return std::nullopt;
        if (const auto m = Money::parse(text))
            return m;
        throw ReportError(QStringLiteral("%1: \"%2\" no es un valor numérico.").arg(what, text));
    }
    default:
        break;
    }
    throw ReportError(QStringLiteral("%1: el valor no es una cantidad exacta (%2).")
                          .arg(what, QString::fromLatin1(value.metaType().name())));
}

QString formatDate(const db::Value &value, const QString &pattern)
{
    if (db::isNull(value))
        return QString();
    if (value.metaType().id() == QMetaType::QDate)
        return value.toDate().toString(pattern);
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date().toString(pattern);
    // Any other value is read as text; text that is not exactly 8 digits is returned trimmed and
    // otherwise unchanged.
    const QString text = value.toString().trimmed();
    static const QRegularExpression digits(QStringLiteral("^\\d{8}$"));
    if (!digits.match(text).hasMatch())
        return text;
    // Replaced by text, not through QDate: period 13 of a year has no calendar date.
    QString out = pattern;
    // Digits 1–4 give the year, 5–6 the month and 7–8 the day, and each token is replaced wherever
    // it occurs in the pattern.
    out.replace(QStringLiteral("yyyy"), text.left(4));
    out.replace(QStringLiteral("MM"), text.mid(4, 2));
    out.replace(QStringLiteral("dd"), text.mid(6, 2));
    return out;
}

QString formatValue(const db::Value &value, const Item &item, const NumberStyle &numbers, const QString &what)
{
    switch (item.format) {
    case ValueFormat::Amount:
    case ValueFormat::Integer: {
        const auto amount = exactAmount(value, what);
        // The zero test uses the value rounded to item.decimals, so an amount that would print as
        // zero at that precision stays blank.
        if (!amount || (item.blankWhenZero && amount->rounded(item.decimals).isZero()))
            return QString();
        // Integer format always shows 0 decimals, whatever item.decimals holds.
        return formatAmount(*amount, item.format == ValueFormat::Integer ? 0 : item.decimals, numbers);
    }
    case ValueFormat::Date:
        return formatDate(value, item.pattern);
    case ValueFormat::Text:
        break;
    }
    // Text format uses the database's display text for any value type.
    return db::displayText(value);
}

} // namespace kontavo::report
