#pragma once

#include "app/grid/columnstrip.h"

#include <QColor>
#include <QHash>
#include <QSet>

namespace kontavo::grid {

// The row under the grid that shows each column's footer (a sum or a caption), aligned
// under its column.
class GridFooter : public ColumnStrip
{
    Q_OBJECT

public:
    explicit GridFooter(QTableView *view, QWidget *parent = nullptr);

    // Texts by column; `rightAligned` holds the columns shown flush right (the sums).
    void setTexts(const QHash<int, QString> &texts, const QSet<int> &rightAligned);
    QString text(int column) const { return m_texts.value(column); }
    void setBackground(const QColor &colour);
    // The column width a text needs to show whole.
    int widthFor(const QString &text) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int kMargin = 4;
    QHash<int, QString> m_texts;
    QSet<int> m_right;
    QColor m_background = QColor(232, 240, 232);
};

} // namespace kontavo::grid
