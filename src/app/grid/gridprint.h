#pragma once

#include "app/grid/gridtable.h"

#include <QDateTime>
#include <QFont>
#include <QString>
#include <QVector>

class QPagedPaintDevice;

namespace kontavo::grid {

// The title with its macros replaced: "%[Today]" by the date and time, "&[Page]" by the
// page number.
QString expandTitle(const QString &title, const QDateTime &now, int page);

struct PrintOptions
{
    QString title; // may hold "%[Today]" and "&[Page]"
    QDateTime now = QDateTime::currentDateTime();
    QFont font = QFont(QStringLiteral("Sans Serif"), 8);
};

// How a grid goes onto pages: the columns at their natural widths, shrunk as a whole when
// they are wider than the page (never enlarged), the title and the date on every page, the
// column titles repeated, the footer sums after the last row.
struct PrintLayout
{
    QVector<qreal> widths;               // natural column widths, in device pixels before scaling
    qreal scale = 1;                     // applied to everything drawn
    qreal pageWidth = 0, pageHeight = 0; // printable area, device pixels
    qreal rowHeight = 0, headerHeight = 0;
    int rowsPerPage = 1;
    int pageCount = 1;

    qreal tableWidth() const;
};

PrintLayout layoutFor(const GridTable &table, QPagedPaintDevice &device, const PrintOptions &options);

// Draws the grid on the device, one page after another. False when the device cannot be
// painted on (a printer that failed to open its output).
bool printTable(const GridTable &table, QPagedPaintDevice &device, const PrintOptions &options);

} // namespace kontavo::grid
