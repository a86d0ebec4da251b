/*
 * Lays a GridTable out on a paged device and draws it. layoutFor measures the column widths, picks
 * one scale that shrinks the table to the page width, and works out how many rows fit on a page.
 * printTable takes that layout and paints each page in unscaled coordinates under the painter's
 * scale. It repeats the title, date and column titles on every page and places the footer after
 * the last row.
 */
#include "app/grid/gridprint.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace kontavo::grid {

namespace {

// Rows after the first 2000 do not widen a column.
constexpr int kMeasuredRows = 2000; // enough rows to size the columns without reading all
// Padding on each side of a cell, as a fraction of the font's line height.
constexpr qreal kPaddingEm = 0.6;

QString dateTimeText(const QDateTime &now)
{
    return now.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

// Lines of the page header: the title, then a gap.
int titleLines(const PrintOptions &options)
{
    // With a title, the page header has the title line and a blank line; without one, it has only
    // the line that carries the date.
    return options.title.isEmpty() ? 1 : 2;
}

} // namespace

QString expandTitle(const QString &title, const QDateTime &now, int page)
{
    QString out = title;
    out.replace(QStringLiteral("%[Today]"), dateTimeText(now));
    out.replace(QStringLiteral("&[Page]"), QString::number(page));
    return out;
}

qreal PrintLayout::tableWidth() const
{
    qreal w = 0;
    for (qreal c : widths)
        w += c;
    return w;
}

PrintLayout layoutFor(const GridTable &table, QPagedPaintDevice &device, const PrintOptions &options)
{
    PrintLayout layout;
    QFont bold = options.font;
    bold.setBold(true);
    const QFontMetricsF fm(options.font, &device), fmBold(bold, &device);
    const qreal padding = fm.height() * kPaddingEm;
    for (int c = 0; c < table.columns.size(); ++c) {
        qreal w = fmBold.horizontalAdvance(table.columns.at(c).title);
        const int measured = int(std::min<qsizetype>(table.rows.size(), kMeasuredRows));
        for (int r = 0; r < measured; ++r)
            w = std::max(w, fm.horizontalAdvance(table.rows.at(r).at(c).text));
        if (table.hasFooter())
            w = std::max(w, fmBold.horizontalAdvance(table.footer.at(c).text));
        layout.widths << w + 2 * padding;
    }
    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    layout.pageWidth = page.width();
    layout.pageHeight = page.height();
    const qreal total = layout.tableWidth();
    // Only shrinks: a 1500-pixel table on a 1000-pixel page gets 0.667, while an 800-pixel table
    // stays at 1.
    layout.scale = total > layout.pageWidth && total > 0 ? layout.pageWidth / total : 1.0;
    layout.rowHeight = fm.height() * 1.35;
    // The column titles take one more row, so the header is 3 rows with a title and 2 without.
    layout.headerHeight = layout.rowHeight * (titleLines(options) + 1); // title, date, column titles

    // Every page: page header, rows, page number line; the last also the footer row.
    const qreal usable = layout.pageHeight / layout.scale - layout.headerHeight - layout.rowHeight;
    // The page height is divided by the scale because drawing happens in unscaled units. With page
    // height 1000, scale 1, rows of 20 and a header of 60, usable space is 1000-60-20 = 920, so 46
    // rows fit. Every page gets at least one row.
    layout.rowsPerPage = std::max(1, int(std::floor(usable / layout.rowHeight)));
    const int rows = int(table.rows.size()) + (table.hasFooter() ? 1 : 0);
    // The footer counts as one more row: 100 rows plus the footer at 46 rows a page make 3 pages.
    // An empty table with no footer still gets one page.
    layout.pageCount = std::max(1, (rows + layout.rowsPerPage - 1) / layout.rowsPerPage);
    return layout;
}

bool printTable(const GridTable &table, QPagedPaintDevice &device, const PrintOptions &options)
{
    const PrintLayout layout = layoutFor(table, device, options);
    QPainter p;
    if (!p.begin(&device))
        return false;
    QFont bold = options.font;
    bold.setBold(true);
    const qreal padding = QFontMetricsF(options.font, &device).height() * kPaddingEm;
    const qreal width = layout.tableWidth();
    const qreal pageW = layout.pageWidth / layout.scale;
    const qreal pageH = layout.pageHeight / layout.scale;
    const QString date = dateTimeText(options.now);
    const bool dateInTitle = options.title.contains(QStringLiteral("%[Today]"));

    const auto drawRow = [&](qreal y, const QVector<QString> &texts, bool isBold, bool shaded) {
        p.setFont(isBold ? bold : options.font);
        if (shaded)
            p.fillRect(QRectF(0, y, width, layout.rowHeight), QColor(225, 225, 225));
        qreal x = 0;
        for (int c = 0; c < texts.size(); ++c) {
            const QRectF cell(x, y, layout.widths.at(c), layout.rowHeight);
            p.drawRect(cell);
            const Qt::Alignment align =
                (table.columns.at(c).numeric ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
            p.drawText(cell.adjusted(padding, 0, -padding, 0), int(align), texts.at(c));
            x += layout.widths.at(c);
        }
    };
    const auto texts = [](const QVector<GridCell> &row) {
        QVector<QString> t;
        t.reserve(row.size());
        for (const GridCell &c : row)
            t << c.text;
        return t;
    };
    QVector<QString> titles;
    for (const GridColumn &c : table.columns)
        titles << c.title;

    int next = 0;
    const int total = int(table.rows.size()) + (table.hasFooter() ? 1 : 0);
    for (int page = 1; page <= layout.pageCount; ++page) {
        if (page > 1)
            static_cast<QPagedPaintDevice &>(device).newPage();
        p.resetTransform();
        p.scale(layout.scale, layout.scale);
        // A width of 0 makes a cosmetic pen, one device pixel thin whatever the scale.
        p.setPen(QPen(Qt::black, 0));
        qreal y = 0;
        p.setFont(bold);
        if (!options.title.isEmpty()) {
            p.drawText(QRectF(0, y, pageW, layout.rowHeight), int(Qt::AlignLeft | Qt::AlignVCenter),
                       expandTitle(options.title, options.now, page));
            y += layout.rowHeight;
        }
        p.setFont(options.font);
        // The date shares the top line with the title, right-aligned, unless the title already
        // shows it through its macro.
        if (!dateInTitle)
            p.drawText(QRectF(0, 0, pageW, layout.rowHeight), int(Qt::AlignRight | Qt::AlignVCenter), date);
        // Column titles take the header's last row whether or not there is a title.
        y = layout.headerHeight - layout.rowHeight;
        drawRow(y, titles, true, true);
        y += layout.rowHeight;
        for (int i = 0; i < layout.rowsPerPage && next < total; ++i, ++next) {
            // The index just past the last body row is the footer, so the footer can land alone on
            // a new page.
            if (next < table.rows.size())
                drawRow(y, texts(table.rows.at(next)), false, false);
            else
                drawRow(y, texts(table.footer), true, false);
            y += layout.rowHeight;
        }
        p.setFont(options.font);
        p.drawText(QRectF(0, pageH - layout.rowHeight, pageW, layout.rowHeight),
                   int(Qt::AlignRight | Qt::AlignVCenter),
                   QStringLiteral("Página %1 de %2").arg(page).arg(layout.pageCount));
    }
    return p.end();
}

} // namespace kontavo::grid
