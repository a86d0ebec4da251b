/*
 * Keeps one line edit per model column in a ColumnStrip above the view, and placeCells lays each
 * edit over its column's cell. Text typed into an edit leaves as filterEdited with its column,
 * which DataGrid turns into a proxy filter. rebuild must run after the column count changes, and
 * it clears the filter of any column that goes away. Down, Enter and Return in an edit leave as
 * leftDownwards, which hands focus back to the rows.
 */
#include "app/grid/filterrow.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kontavo::grid {

FilterRow::FilterRow(QTableView *view, QWidget *parent) : ColumnStrip(view, parent)
{
    setFocusPolicy(Qt::NoFocus);
}

QSize FilterRow::sizeHint() const
{
    // A throwaway line edit supplies the height, so the row fits exactly one edit.
    QLineEdit probe;
    return QSize(QWidget::sizeHint().width(), probe.sizeHint().height());
}

void FilterRow::rebuild()
{
    const int columns = view()->model() ? view()->model()->columnCount() : 0;
    while (m_edits.size() > columns) {
        delete m_edits.takeLast();
        // After takeLast the size equals the index of the column just removed: with 5 edits and 3
        // columns this sends (4, "") and then (3, "").
        emit filterEdited(int(m_edits.size()), QString()); // no hidden filter on a column that left
    }
    while (m_edits.size() < columns) {
        const int column = int(m_edits.size());
        // The column is captured by value, so each edit reports its own index. The event filter
        // routes the edit's keys to eventFilter.
        auto *edit = new QLineEdit(area());
        edit->setClearButtonEnabled(false);
        edit->setObjectName(QStringLiteral("filtro%1").arg(column));
        edit->installEventFilter(this);
        connect(edit, &QLineEdit::textChanged, this,
                [this, column](const QString &text) { emit filterEdited(column, text); });
        m_edits << edit;
    }
    relayout();
}

QLineEdit *FilterRow::edit(int column) const
{
    // Out-of-range columns, negative ones included, give nullptr.
    return column >= 0 && column < m_edits.size() ? m_edits.at(column) : nullptr;
}

void FilterRow::clear()
{
    for (QLineEdit *e : std::as_const(m_edits))
        e->clear();
}

void FilterRow::focusColumn(int column)
{
    if (QLineEdit *e = edit(column); e && e->isVisible())
        e->setFocus(Qt::OtherFocusReason);
}

void FilterRow::placeCells()
{
    const int h = height();
    for (int c = 0; c < m_edits.size(); ++c) {
        QLineEdit *e = m_edits.at(c);
        // Edits of hidden columns are hidden, so they cannot be reached by Tab.
        if (view()->isColumnHidden(c)) {
            e->hide();
            continue;
        }
        const QRect cell = cellRect(c);
        // The edits are children of area(), so the cell's x is shifted by the area's offset.
        e->setGeometry(cell.x() - area()->x(), 0, cell.width(), h);
        e->show();
    }
}

bool FilterRow::eventFilter(QObject *watched, QEvent *event)
{
    // Keys from the view go to the strip's base handling, and only these three keys in an edit are
    // consumed.
    if (event->type() == QEvent::KeyPress && watched != view()) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            emit leftDownwards();
            return true;
        }
    }
    return ColumnStrip::eventFilter(watched, event);
}

} // namespace kontavo::grid
