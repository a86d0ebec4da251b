/*
 * Reads what users type into the grid: amounts with Colombian or plain separators, and filter
 * criteria that either compare amounts or look for text with case and accents folded away.
 */
#include "app/grid/gridformat.h"

#include "app/core/textutil.h"

#include <QRegularExpression>

namespace kontavo::grid {

QString formatAmount(Money amount, int decimals)
{
    return kontavo::formatAmount(amount, decimals);
}

std::optional<Money> parseAmount(QStringView text)
{
    QString t = text.trimmed().toString();
    t.remove(u' ');
    // When a comma is present, every dot is grouping: "1.234,5" becomes "1234.5". Without a comma,
    // dots count as grouping only when the whole text matches the grouped pattern. So "1.234"
    // reads as 1234, while "1234.5" and "12.5" keep their decimal point.
    if (t.contains(u',')) {
        t.remove(u'.');
        t.replace(u',', u'.');
    } else {
        static const QRegularExpression grouped(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
        if (grouped.match(t).hasMatch())
            t.remove(u'.');
    }
    return Money::parse(t);
}

QString foldText(QStringView text)
{
    // NFD splits accented letters into a base letter plus combining marks, and the loop drops
    // those marks before case folding.
    const QString decomposed = text.toString().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        out += c;
    }
    return out.toCaseFolded();
}

FilterCriterion FilterCriterion::parse(const QString &text)
{
    FilterCriterion c;
    const QString t = text.trimmed();
    static const struct
    {
        const char16_t *prefix;
        Op op;
    } ops[] = {{u">=", Op::GreaterOrEqual}, {u"<=", Op::LessOrEqual}, {u"<>", Op::NotEqual},
               {u">", Op::Greater},         {u"<", Op::Less},         {u"=", Op::Equal}};
    // Two-character operators come first in the list so that ">=5" is not read as ">" followed by
    // "=5".
    for (const auto &o : ops) {
        const QString prefix = QString::fromUtf16(o.prefix);
        if (t.startsWith(prefix)) {
            c.op = o.op;
            c.amount = parseAmount(QStringView(t).mid(prefix.size()));
            c.folded = foldText(t);
            return c;
        }
    }
    c.folded = foldText(t);
    return c;
}

bool FilterCriterion::matchesAmount(Money value) const
{
    if (op == Op::Contains)
        return false;
    // A missing or unparsable operand lets every value through.
    if (!amount)
        return true;
    switch (op) {
    case Op::Equal:
        return value == *amount;
    case Op::NotEqual:
        return value != *amount;
    case Op::Less:
        return value < *amount;
    case Op::LessOrEqual:
        return value <= *amount;
    case Op::Greater:
        return value > *amount;
    case Op::GreaterOrEqual:
        return value >= *amount;
    case Op::Contains:
        break;
    }
    return false;
}

bool FilterCriterion::matchesText(const QString &displayText) const
{
    return folded.isEmpty() || foldText(displayText).contains(folded);
}

} // namespace kontavo::grid
