/*
 * Implements the grid's table view and its selection colours. SelectionDelegate picks colours from
 * the view's focus, and GridView repaints on focus changes so the colours switch at once. Typed
 * characters build a prefix search over the folded display text of the current column. The search
 * loads more rows when needed, expires after the time-out and is shortened by Backspace. Copy,
 * select all, the menu keys, Enter and Up from the first row become signals for the surrounding
 * screen.
 */
#include "app/grid/gridview.h"

#include <QApplication>

#include "app/grid/gridformat.h"
#include "app/grid/gridheader.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace kontavo::grid {

void SelectionDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Unselected cells keep the default colours.
    if (!(option->state & QStyle::State_Selected))
        return;
    const auto *view = qobject_cast<const QAbstractItemView *>(parent());
    const bool focused = view && view->hasFocus();
    option->palette.setColor(QPalette::All, QPalette::Highlight,
                             focused ? focusedBackground() : unfocusedBackground());
    option->palette.setColor(QPalette::All, QPalette::HighlightedText,
                             focused ? focusedText() : unfocusedText());
    // The toolkit paints an unfocused window's selection from the inactive group: keep ours.
    option->state |= QStyle::State_Active;
}

GridView::GridView(QWidget *parent) : QTableView(parent)
{
    setHorizontalHeader(new GridHeader(this));
    // The delegate's parent is this view; initStyleOption reads the view's focus from it.
    setItemDelegate(new SelectionDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setTabKeyNavigation(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
}

GridHeader *GridView::gridHeader() const
{
    return static_cast<GridHeader *>(horizontalHeader());
}

QString GridView::searchText() const
{
    return searchExpired() ? QString() : m_search;
}

bool GridView::searchExpired() const
{
    return !m_lastKey.isValid() || m_lastKey.elapsed() > m_timeout;
}

void GridView::keyboardSearch(const QString &search)
{
    if (!model() || search.isEmpty())
        return;
    // After the time-out, the next key starts a new search instead of extending the old one.
    if (searchExpired())
        m_search.clear();
    m_lastKey.restart();
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    // With no current cell, or on a hidden column, the search uses the column shown first.
    if (column < 0 || isColumnHidden(column))
        column = horizontalHeader()->logicalIndex(0);
    const QString candidate = m_search + search;
    const int row = findRow(candidate, column);
    // A key that matches nothing is dropped from the search. If "ab" matched and "abx" fails, the
    // search stays "ab" and the selection does not move.
    if (row < 0) {
        emit searchFailed();
        return;
    }
    m_search = candidate;
    goToRow(row, column);
}

int GridView::findRow(const QString &prefix, int column)
{
    const QString wanted = foldText(prefix);
    QAbstractItemModel *m = model();
    int from = 0;
    for (;;) {
        // Checks the rows loaded so far, then fetches more and checks only the new rows. Returns
        // -1 when nothing more can be fetched or a fetch adds no rows.
        for (int r = from, n = m->rowCount(); r < n; ++r) {
            if (foldText(m->index(r, column).data(Qt::DisplayRole).toString()).startsWith(wanted))
                return r;
        }
        from = m->rowCount();
        if (!m->canFetchMore(QModelIndex()))
            return -1;
        m->fetchMore(QModelIndex());
        if (m->rowCount() == from)
            return -1;
    }
}

void GridView::goToRow(int row, int column)
{
    const QModelIndex target = model()->index(row, column);
    if (!target.isValid())
        return;
    // Makes the cell current and selects its whole row in one step, replacing the earlier
    // selection.
    selectionModel()->setCurrentIndex(target,
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(target);
}

void GridView::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is ignored, so keypad keys compare like the main keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        emit selectAllRequested();
        return;
    }
    if (event->key() == Qt::Key_Menu || (event->key() == Qt::Key_F10 && mods == Qt::ShiftModifier)) {
        const QModelIndex current = currentIndex();
        const QRect cell = current.isValid() ? visualRect(current) : QRect();
        // The menu opens under the current cell when it is visible, else at the viewport's
        // top-left corner.
        const QPoint at = cell.isValid() && viewport()->rect().intersects(cell)
                              ? cell.bottomLeft()
                              : viewport()->rect().topLeft();
        emit menuRequested(viewport()->mapToGlobal(at));
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && state() != EditingState) {
        if (currentIndex().isValid())
            emit rowActivated(currentIndex());
        event->ignore(); // the screen's own Enter handling still sees it
        return;
    }
    // Up leaves for the filter row only from the first row or with no current cell, and passes the
    // column to land in.
    if (event->key() == Qt::Key_Up && mods == Qt::NoModifier && m_filterRowAbove &&
        (!currentIndex().isValid() || currentIndex().row() == 0)) {
        emit leftUpwards(currentIndex().isValid() ? currentIndex().column() : 0);
        return;
    }
    // Backspace edits the search only while it is live and non-empty; once the search is empty the
    // current row stays where it is.
    if (event->key() == Qt::Key_Backspace && mods == Qt::NoModifier && !searchExpired() &&
        !m_search.isEmpty()) {
        m_search.chop(1);
        m_lastKey.restart();
        const int column = currentIndex().isValid() ? currentIndex().column() : 0;
        const int row = m_search.isEmpty() ? -1 : findRow(m_search, column);
        if (row >= 0)
            goToRow(row, column);
        return;
    }
    QTableView::keyPressEvent(event);
}

void GridView::commitEditing()
{
    if (state() != EditingState)
        return;
    QWidget *editor = QApplication::focusWidget();
    // Only a focus widget inside this view's viewport is treated as the editor.
    if (editor && viewport()->isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void GridView::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    // Repaints so the selection switches between the focused and unfocused colours.
    viewport()->update();
}

void GridView::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

} // namespace kontavo::grid
