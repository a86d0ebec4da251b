/*
 * Filters, sorts and formats a source model's rows for the grid without changing the source. Each
 * column filter is kept twice: as the typed text, so setting the same text again does nothing, and
 * as the parsed FilterCriterion that filterAcceptsRow checks against every row. quantity() turns
 * amounts and integers into one exact Money, which filters compare, lessThan orders and columnSum
 * adds. displayText formats Money cells with amountDecimals, and setting a column's decimals
 * repaints that column.
 */
#include "app/grid/gridproxy.h"

#include "app/db/clientdataset.h"
#include "app/db/datasetmodel.h"
#include "app/db/value.h"

#include <QDate>
#include <QDateTime>

namespace kontavo::grid {

namespace {

bool isMoney(const QVariant &v)
{
    return v.metaType() == QMetaType::fromType<Money>();
}

bool isInteger(const QVariant &v)
{
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// Amounts and integers as one exact quantity, for filters, sums and sorting.
std::optional<Money> quantity(const QVariant &v)
{
    // Doubles and all other types give no quantity, so they are neither summed nor compared as
    // amounts, and they sort by the double case in lessThan.
    if (isMoney(v))
        return v.value<Money>();
    if (isInteger(v))
        return Money::fromInteger(v.toLongLong());
    return std::nullopt;
}

} // namespace

GridProxyModel::GridProxyModel(QObject *parent) : QSortFilterProxyModel(parent)
{
    setDynamicSortFilter(true);
}

void GridProxyModel::setColumnFilter(int column, const QString &text)
{
    // An unset column reads as an empty text, so clearing a column that has no filter returns here
    // without refiltering.
    if (m_filterTexts.value(column) == text)
        return;
    const FilterCriterion criterion = FilterCriterion::parse(text);
    // A text that parses to an empty criterion removes the column's filter instead of storing one
    // that accepts every row.
    if (criterion.isEmpty()) {
        m_filterTexts.remove(column);
        m_filters.remove(column);
    } else {
        m_filterTexts.insert(column, text);
        m_filters.insert(column, criterion);
    }
    // Re-runs filterAcceptsRow for the rows only; column filtering is not redone.
    invalidateRowsFilter();
}

void GridProxyModel::clearFilters()
{
    if (m_filters.isEmpty() && m_filterTexts.isEmpty())
        return;
    m_filterTexts.clear();
    m_filters.clear();
    invalidateRowsFilter();
}

void GridProxyModel::setAmountDecimals(int column, int decimals)
{
    // The value is clamped to 0..Money::Decimals, so -1 is stored as 0. The repaint below is
    // skipped when there are no rows or the column lies beyond the proxy's columns.
    m_decimals.insert(column, qBound(0, decimals, Money::Decimals));
    if (rowCount() > 0 && column < columnCount())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

int GridProxyModel::amountDecimals(int column) const
{
    const auto it = m_decimals.constFind(column);
    if (it != m_decimals.constEnd())
        return it.value();
    if (const auto *dataSetModel = qobject_cast<const db::DataSetModel *>(sourceModel())) {
        const db::ClientDataSet *ds = dataSetModel->dataSet();
        // Only a Numeric field of a dataset model gives a scale, clamped like an explicit value;
        // any other model, field type or out-of-range column falls back to 2.
        if (ds && column >= 0 && column < ds->columnCount() &&
            ds->fields().at(column).type == db::FieldType::Numeric)
            return qBound(0, ds->fields().at(column).scale, Money::Decimals);
    }
    return 2;
}

Money GridProxyModel::columnSum(int column) const
{
    Money sum;
    // Only the rows the proxy lets through are counted, and cells without a quantity, such as text
    // or doubles, are skipped.
    for (int r = 0, n = rowCount(); r < n; ++r) {
        if (const auto q = quantity(index(r, column).data(Qt::EditRole)))
            sum += *q;
    }
    return sum;
}

QString GridProxyModel::displayText(const QModelIndex &sourceIndex) const
{
    const QVariant edit = sourceIndex.data(Qt::EditRole);
    if (isMoney(edit))
        return formatAmount(edit.value<Money>(), amountDecimals(sourceIndex.column()));
    const QVariant shown = sourceIndex.data(Qt::DisplayRole);
    if (shown.metaType().id() == QMetaType::QString)
        return shown.toString();
    return db::displayText(shown);
}

QVariant GridProxyModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const QModelIndex source = mapToSource(index);
    switch (role) {
    case Qt::DisplayRole:
        return displayText(source);
    case Qt::TextAlignmentRole: {
        const QVariant own = source.data(role);
        // An alignment the source sets itself wins; otherwise cells with a quantity are
        // right-aligned and all other cells keep the view's default.
        if (own.isValid())
            return own;
        if (quantity(source.data(Qt::EditRole)))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant();
    }
    default:
        return source.data(role);
    }
}

bool GridProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    for (auto it = m_filters.constBegin(); it != m_filters.constEnd(); ++it) {
        // A filter on a column the source does not have is skipped, not treated as a failed match.
        if (it.key() >= sourceModel()->columnCount(sourceParent))
            continue;
        const QModelIndex cell = sourceModel()->index(sourceRow, it.key(), sourceParent);
        const FilterCriterion &criterion = it.value();
        // A numeric cell is judged by matchesAmount alone. A non-numeric cell falls through to the
        // text match unless the criterion carries no amount.
        if (criterion.isComparison()) {
            if (const auto q = quantity(cell.data(Qt::EditRole))) {
                if (!criterion.matchesAmount(*q))
                    return false;
                continue;
            }
            if (!criterion.amount) // an unfinished comparison hides nothing
                continue;
        }
        // The text match tests the text the grid shows, so amounts match as formatted, with the
        // column's decimals.
        if (!criterion.matchesText(displayText(cell)))
            return false;
    }
    return true;
}

bool GridProxyModel::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QVariant a = left.data(Qt::EditRole);
    const QVariant b = right.data(Qt::EditRole);
    // Null or invalid values sort before all others, and two of them compare equal.
    const bool aNull = !a.isValid() || a.isNull();
    const bool bNull = !b.isValid() || b.isNull();
    if (aNull || bNull)
        return aNull && !bNull;
    const auto qa = quantity(a), qb = quantity(b);
    // Amounts and integers compare by exact quantity, so 10 sorts after 9 where a text comparison
    // would put it first.
    if (qa && qb)
        return *qa < *qb;
    if (a.metaType() == b.metaType()) {
        switch (a.metaType().id()) {
        case QMetaType::QDate:
            return a.toDate() < b.toDate();
        case QMetaType::QDateTime:
            return a.toDateTime() < b.toDateTime();
        case QMetaType::Double:
            return a.toDouble() < b.toDouble();
        default:
            break;
        }
    }
    // Texts compare folded and in locale order; texts that fold alike are ordered by their
    // unfolded display text.
    const QString fa = foldText(displayText(left)), fb = foldText(displayText(right));
    const int c = fa.localeAwareCompare(fb);
    return c != 0 ? c < 0 : displayText(left) < displayText(right);
}

} // namespace kontavo::grid
