#pragma once

#include "app/core/money.h"
#include "app/grid/gridformat.h"

#include <QHash>
#include <QSortFilterProxyModel>

namespace kontavo::grid {

// Sits between a screen's model and the grid's view: filters rows by the filter row's
// texts, sorts by typed values when sorting is on, shows amounts in the grid's format and
// sums columns. The screen's model is never changed.
class GridProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit GridProxyModel(QObject *parent = nullptr);

    void setColumnFilter(int column, const QString &text);
    QString columnFilter(int column) const { return m_filterTexts.value(column); }
    void clearFilters();
    bool hasFilters() const { return !m_filters.isEmpty(); }

    // Decimals shown for the amounts of a column: as set, else the scale of a database
    // column when the model is a dataset model, else 2.
    void setAmountDecimals(int column, int decimals);
    int amountDecimals(int column) const;

    // Exact sum of the column's amounts (integers count as whole amounts) over the rows
    // the proxy lets through.
    Money columnSum(int column) const;

    // The text a source cell shows in the grid.
    QString displayText(const QModelIndex &sourceIndex) const;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QHash<int, QString> m_filterTexts;
    QHash<int, FilterCriterion> m_filters;
    QHash<int, int> m_decimals;
};

} // namespace kontavo::grid
