/*
 * Paints one text per visible column of a table view, placing each one in the cell rectangle that
 * ColumnStrip gives for that column. setTexts and setBackground only store their values and
 * schedule a repaint.
 */
#include "app/grid/gridfooter.h"

#include <QPainter>
#include <QSet>

namespace kontavo::grid {

GridFooter::GridFooter(QTableView *view, QWidget *parent) : ColumnStrip(view, parent) {}

int GridFooter::widthFor(const QString &text) const
{
    // Text advance plus kMargin on each side plus 2 pixels; a 60-pixel text needs 70.
    return fontMetrics().horizontalAdvance(text) + 2 * kMargin + 2;
}

void GridFooter::setTexts(const QHash<int, QString> &texts, const QSet<int> &rightAligned)
{
    m_texts = texts;
    m_right = rightAligned;
    update();
}

void GridFooter::setBackground(const QColor &colour)
{
    m_background = colour;
    update();
}

QSize GridFooter::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), fontMetrics().height() + 8);
}

void GridFooter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_background);
    p.setClipRect(area()->geometry());
    p.setPen(palette().color(QPalette::Mid));
    // Hidden columns are skipped entirely. Each visible column gets its right divider even when it
    // has no text.
    for (int c = 0, n = view()->model() ? view()->model()->columnCount() : 0; c < n; ++c) {
        if (view()->isColumnHidden(c))
            continue;
        const QRect cell = cellRect(c);
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(cell.topRight(), cell.bottomRight());
        const QString t = m_texts.value(c);
        if (t.isEmpty())
            continue;
        p.setPen(palette().color(QPalette::WindowText));
        const Qt::Alignment align = (m_right.contains(c) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        p.drawText(cell.adjusted(kMargin, 0, -kMargin, 0), int(align), t);
    }
}

} // namespace kontavo::grid
