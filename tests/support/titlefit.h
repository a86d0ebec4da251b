#pragma once

// Whether a grid shows its column titles whole, measured apart from the grid's own sizing.
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableView>

namespace gridtest {

// The titles of the visible columns that do not fit their column: the model's title in the
// header's font between the header's margins, with the column's width.
inline QStringList cutTitles(const QTableView *view)
{
    const QHeaderView *header = view->horizontalHeader();
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    QStringList cut;
    for (int c = 0; c < header->count(); ++c) {
        const QString title = view->model()->headerData(c, Qt::Horizontal).toString();
        const int width = view->columnWidth(c);
        if (!view->isColumnHidden(c) && header->fontMetrics().horizontalAdvance(title) + margins > width)
            cut << QStringLiteral("%1 (%2 px)").arg(title).arg(width);
    }
    return cut;
}

} // namespace gridtest
