#pragma once

#include "app/core/money.h"

#include <QString>
#include <QStringView>
#include <optional>

namespace kontavo::grid {

// Amounts as the grid, its footers and its text exports show them: '.' groups thousands,
// ',' marks decimals, a leading '-' for negatives ("-1.234.567,89"). A value that rounds to
// zero shows no sign.
QString formatAmount(Money amount, int decimals = 2);

// Reads an amount typed by the user: Colombian "1.234,5", plain "1234.5" or grouped
// "1.234.567" (dots followed by groups of three digits are thousands).
std::optional<Money> parseAmount(QStringView text);

// Text reduced for comparisons that ignore case and accents ("Ñandú" -> "nandu").
QString foldText(QStringView text);

// A filter typed in the filter row: a leading comparison on amounts (">1000", "<=0",
// "<>5") or else a piece of text to look for anywhere in the cell.
struct FilterCriterion
{
    enum class Op { Contains, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
    Op op = Op::Contains;
    QString folded;              // the folded text, for Contains
    std::optional<Money> amount; // the operand of a comparison

    static FilterCriterion parse(const QString &text);
    bool isEmpty() const { return op == Op::Contains && folded.isEmpty(); }
    bool isComparison() const { return op != Op::Contains; }
    // An incomplete comparison (">" alone) lets every row through until a number is typed.
    bool matchesAmount(Money value) const;
    bool matchesText(const QString &displayText) const;
};

} // namespace kontavo::grid
