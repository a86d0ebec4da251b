#pragma once

#include "app/core/money.h"

#include <QString>
#include <QVariant>
#include <QVector>

class QAbstractItemModel;

namespace kontavo::grid {

// What a cell holds, as the exports need to know it: spreadsheets store numbers and dates
// as such, text formats write the grid's own display text.
enum class CellKind { Empty, Text, Integer, Amount, Real, Date, DateTime, Boolean };

struct GridCell
{
    CellKind kind = CellKind::Empty;
    QString text;   // as the grid shows it (amounts "1.234,50")
    QVariant value; // the typed value: Money, qint64, double, QDate, QDateTime, bool, QString
};

struct GridColumn
{
    QString title;
    int decimals = 2;     // of amounts
    bool numeric = false; // every filled cell is a number: right-aligned
};

// A grid's rows and columns copied out of the view, ready for the writers and the printer;
// no widget needed.
struct GridTable
{
    QString title;
    QVector<GridColumn> columns;
    QVector<QVector<GridCell>> rows;
    QVector<GridCell> footer; // empty, or one cell per column (the footer sums)

    bool hasFooter() const { return !footer.isEmpty(); }
};

// The cell for a typed value and its display text.
GridCell makeCell(const QVariant &value, const QString &displayText);

// Copies `rows` x `columns` of `model` (DisplayRole for the text, EditRole for the value);
// headers from the model's horizontal header; `decimals` per column (same order as columns).
GridTable tableFromModel(const QAbstractItemModel &model, const QVector<int> &rows,
                         const QVector<int> &columns, const QVector<int> &decimals);

} // namespace kontavo::grid
