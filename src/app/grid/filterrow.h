#pragma once

#include "app/grid/columnstrip.h"

#include <QVector>

class QLineEdit;

namespace kontavo::grid {

// One edit per column above the grid's titles; what is typed filters the rows at once.
class FilterRow : public ColumnStrip
{
    Q_OBJECT

public:
    explicit FilterRow(QTableView *view, QWidget *parent = nullptr);

    // Makes one edit per column of the view's model (keeping texts of columns that stay).
    void rebuild();
    QLineEdit *edit(int column) const;
    int columnCount() const { return int(m_edits.size()); }
    void clear();
    void focusColumn(int column);

    QSize sizeHint() const override;

signals:
    void filterEdited(int column, const QString &text);
    // Down, Enter or Return in an edit: back to the rows.
    void leftDownwards();

protected:
    void placeCells() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVector<QLineEdit *> m_edits;
};

} // namespace kontavo::grid
