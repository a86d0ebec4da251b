/*
 * Shows the screen's model through a GridView over a GridProxyModel, with a filter strip above it
 * and a footer strip below it that both start hidden. The model is the proxy's source, so every
 * view index is mapped through rowAt before it leaves as a model row. The constructor wires the
 * view's keys and signals to the grid's own signals and menu actions, the filter edits to the
 * proxy's column filters, and the proxy's row and column signals to refreshFooter and
 * rebuildColumns. Footer sums live in m_sums and captions in m_footerCaptions. While any sum is
 * on, fetchAll pulls every row the model still holds back, so totals cover them.
 */
#include "app/grid/datagrid.h"

#include "app/grid/filterrow.h"
#include "app/grid/gridfooter.h"
#include "app/grid/gridformat.h"
#include "app/grid/gridheader.h"
#include "app/grid/gridproxy.h"
#include "app/grid/gridview.h"
#include "app/session/prompter.h"

#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace kontavo {

namespace {
// Read once by each constructor, so a change through setDefaultSearchTimeout reaches only grids
// built afterwards.
int g_defaultSearchTimeout = 2000;
} // namespace

DataGrid::DataGrid(QWidget *parent) : QWidget(parent)
{
    m_view = new grid::GridView(this);
    m_proxy = new grid::GridProxyModel(this);
    m_view->setModel(m_proxy);
    m_view->setSearchTimeout(g_defaultSearchTimeout);
    // Section -1 means no column shows a sort arrow, so the rows first appear in the model's
    // order.
    m_view->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    // Shown by setFiltersVisible, while refreshFooter shows the footer once a sum or caption
    // exists.
    m_filterRow = new grid::FilterRow(m_view, this);
    m_filterRow->hide();
    m_footer = new grid::GridFooter(m_view, this);
    m_footer->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_filterRow);
    // Stretch 1 gives the view all spare height, and the strips keep their hinted height.
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    // Focus given to the grid lands on the view.
    setFocusProxy(m_view);

    m_menu = new QMenu(this);
    m_copyAction = m_menu->addAction(QStringLiteral("&Copiar"), this, &DataGrid::copySelection);
    m_copyAction->setShortcut(QKeySequence::Copy);
    m_selectAllAction =
        m_menu->addAction(QStringLiteral("Se&lecccionar todo"), this, &DataGrid::selectAllRows);
    m_selectAllAction->setShortcut(QKeySequence::SelectAll);
    m_printAction = m_menu->addAction(QStringLiteral("&Imprimir"), this, [this] { print(); });
    m_saveAction = m_menu->addAction(QStringLiteral("&Guardar selección"), this, [this] { saveSelection(); });
    // The keys are the view's own; here they only show in the menu, so that several grids in one
    // window never make them ambiguous.
    for (QAction *a : m_menu->actions())
        a->setShortcutContext(Qt::WidgetShortcut);

    connect(m_view, &grid::GridView::copyRequested, this, &DataGrid::copySelection);
    connect(m_view, &grid::GridView::selectAllRequested, this, &DataGrid::selectAllRows);
    connect(m_view, &grid::GridView::menuRequested, this, &DataGrid::showContextMenu);
    // For a scroll area this signal gives the position in viewport coordinates, which are mapped
    // to global ones for the popup.
    connect(m_view, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { showContextMenu(m_view->viewport()->mapToGlobal(pos)); });
    // A failed search beeps only when a prompter is known; otherwise it stays silent.
    connect(m_view, &grid::GridView::searchFailed, this, [this] {
        if (Prompter *p = prompter())
            p->beep();
    });
    // Enter and a double click both emit the model row, and rowAt turns an invalid index into -1.
    connect(m_view, &grid::GridView::rowActivated, this,
            [this](const QModelIndex &index) { emit rowActivated(rowAt(index)); });
    connect(m_view, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit rowActivated(rowAt(index)); });
    // A cleared current index becomes -1 here.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { emit currentRowChanged(rowAt(current)); });
    // Leaving the rows upwards focuses the filter edit of that column; focusColumn ignores edits
    // that are hidden.
    connect(m_view, &grid::GridView::leftUpwards, m_filterRow, &grid::FilterRow::focusColumn);
    connect(m_filterRow, &grid::FilterRow::leftDownwards, this, [this] {
        m_view->setFocus(Qt::OtherFocusReason);
        // Coming back from the filters with no current cell makes the first shown row current, so
        // the keys have somewhere to act.
        if (!m_view->currentIndex().isValid() && m_proxy->rowCount() > 0)
            m_view->goToRow(0, 0);
    });
    connect(m_filterRow, &grid::FilterRow::filterEdited, this, [this](int column, const QString &text) {
        {
            // The proxy answers a filter with reset or row signals, each of which would refresh
            // the footer; the hold skips those, and the rollback restores the old value at the
            // block's end, leaving one refresh below.
            const QScopedValueRollback<bool> hold(m_holdFooter, true);
            m_proxy->setColumnFilter(column, text);
        }
        refreshFooter();
    });

    // Any change to the shown rows or their data recomputes the totals and the footer widths.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &DataGrid::refreshFooter);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, &DataGrid::refreshFooter);
    connect(m_proxy, &QAbstractItemModel::rowsInserted, this, &DataGrid::refreshFooter);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, &DataGrid::refreshFooter);
    connect(m_proxy, &QAbstractItemModel::dataChanged, this, &DataGrid::refreshFooter);
    // A change in the column structure rebuilds the filter edits and the footer cells.
    connect(m_proxy, &QAbstractItemModel::modelReset, this, &DataGrid::rebuildColumns);
    connect(m_proxy, &QAbstractItemModel::columnsInserted, this, &DataGrid::rebuildColumns);
    connect(m_proxy, &QAbstractItemModel::columnsRemoved, this, &DataGrid::rebuildColumns);
}

DataGrid::~DataGrid()
{
    // The strips follow the view's signals and events: they go before it.
    delete m_filterRow;
    delete m_footer;
}

void DataGrid::setDefaultSearchTimeout(int ms)
{
    g_defaultSearchTimeout = ms;
}

void DataGrid::setModel(QAbstractItemModel *model)
{
    // This drops every connection from the old model to this grid, including the reset handler
    // below, so the old model can no longer trigger fetches. m_model is a QPointer, so a deleted
    // model reads as null here.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    m_proxy->setSourceModel(model);
    if (model) {
        // After the proxy's own handling, so the footer sees the new rows.
        connect(model, &QAbstractItemModel::modelReset, this, [this] {
            // The refetch runs only while a sum is shown, since only totals need all rows.
            if (!m_sums.isEmpty())
                fetchAll();
        });
    }
    // Sums switched on before the model arrived need its rows too.
    if (!m_sums.isEmpty())
        fetchAll();
    // The filter edits and footer cells follow the new model's column count.
    rebuildColumns();
    refreshFooter();
}

QAbstractItemModel *DataGrid::model() const
{
    return m_model;
}

QTableView *DataGrid::view() const
{
    return m_view;
}

int DataGrid::rowAt(const QModelIndex &viewIndex) const
{
    if (!viewIndex.isValid())
        return -1;
    // Example: with the proxy sorted so that shown row 0 holds model row 5, this returns 5.
    return m_proxy->mapToSource(viewIndex).row();
}

int DataGrid::currentRow() const
{
    return rowAt(m_view->currentIndex());
}

void DataGrid::setCurrentRow(int row)
{
    if (!m_model)
        return;
    // A row that is filtered out or out of range maps to an invalid index, and the call then does
    // nothing.
    const QModelIndex shown = m_proxy->mapFromSource(m_model->index(row, 0));
    if (!shown.isValid())
        return;
    // The current column is kept, so moving to another row does not jump to the first column.
    const int column = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : 0;
    m_view->goToRow(shown.row(), column);
}

QVector<int> DataGrid::selectedRows() const
{
    QVector<int> shown;
    // selectedIndexes has one entry per cell, so rows are deduplicated by shown position and
    // sorted before mapping; cells (3,1), (1,0) and (3,0) give shown rows 1 and 3, in that order.
    for (const QModelIndex &i : m_view->selectionModel()->selectedIndexes()) {
        if (!shown.contains(i.row()))
            shown << i.row();
    }
    std::sort(shown.begin(), shown.end());
    QVector<int> rows;
    for (int r : shown)
        rows << rowAt(m_proxy->index(r, 0));
    return rows;
}

void DataGrid::commitEditing()
{
    m_view->commitEditing();
}

int DataGrid::visibleRowCount() const
{
    return m_proxy->rowCount();
}

void DataGrid::setSearchTimeout(int ms)
{
    m_view->setSearchTimeout(ms);
}

int DataGrid::searchTimeout() const
{
    return m_view->searchTimeout();
}

QString DataGrid::searchText() const
{
    return m_view->searchText();
}

void DataGrid::setFiltersVisible(bool visible)
{
    // Clearing the edits sends their text changes, which drops the proxy's filters before the row
    // hides.
    if (!visible)
        m_filterRow->clear();
    // Rebuilt before showing, so there is one edit per current column.
    m_filterRow->rebuild();
    m_filterRow->setVisible(visible);
    m_view->setFilterRowAbove(visible);
}

bool DataGrid::filtersVisible() const
{
    // isHidden, unlike isVisible, stays false even while the grid itself is not yet on screen.
    return !m_filterRow->isHidden();
}

void DataGrid::setFilterText(int column, const QString &text)
{
    // The edit must exist first; its text change then filters and refreshes the footer, and only a
    // column without an edit reaches the proxy directly.
    m_filterRow->rebuild();
    if (QLineEdit *edit = m_filterRow->edit(column))
        edit->setText(text); // the edit's change signal filters
    else
        m_proxy->setColumnFilter(column, text);
}

QString DataGrid::filterText(int column) const
{
    return m_proxy->columnFilter(column);
}

void DataGrid::clearFilters()
{
    m_filterRow->clear();
    // Also drops filters on columns that have no edit.
    m_proxy->clearFilters();
}

QLineEdit *DataGrid::filterEdit(int column) const
{
    // Built on demand, so a screen can reach an edit before the row is ever shown.
    m_filterRow->rebuild();
    return m_filterRow->edit(column);
}

void DataGrid::setFooterSum(int column, bool on)
{
    if (on)
        m_sums.insert(column);
    else
        m_sums.remove(column);
    // Only switching a sum on fetches, so the total covers rows not yet loaded.
    if (on)
        fetchAll();
    refreshFooter();
}

void DataGrid::setFooterText(int column, const QString &text)
{
    if (text.isEmpty())
        m_footerCaptions.remove(column);
    else
        m_footerCaptions.insert(column, text);
    refreshFooter();
}

Money DataGrid::footerSum(int column) const
{
    return m_proxy->columnSum(column);
}

QString DataGrid::footerText(int column) const
{
    // A sum column shows its formatted total, and any other column shows its caption or an empty
    // string.
    if (m_sums.contains(column))
        return grid::formatAmount(footerSum(column), m_proxy->amountDecimals(column));
    return m_footerCaptions.value(column);
}

void DataGrid::setFooterColor(const QColor &colour)
{
    m_footer->setBackground(colour);
}

QRect DataGrid::footerCellRect(int column) const
{
    const QRect cell = m_footer->cellRect(column);
    // The footer gives the cell in its own coordinates; shifting it by the footer's position gives
    // grid coordinates.
    return cell.translated(m_footer->pos());
}

void DataGrid::setColumnWidthInChars(int column, int chars)
{
    m_view->gridHeader()->setWidthInChars(column, chars);
}

void DataGrid::setAmountDecimals(int column, int decimals)
{
    m_proxy->setAmountDecimals(column, decimals);
    refreshFooter();
}

void DataGrid::setSortable(bool sortable)
{
    m_sortable = sortable;
    QHeaderView *header = m_view->horizontalHeader();
    // The sections stay clickable and only the sorting goes off.
    if (!sortable) {
        m_view->setSortingEnabled(false);
        header->setSortIndicator(-1, Qt::AscendingOrder);
        m_proxy->sort(-1); // back to the model's own order
        header->setSectionsClickable(true);
        m_view->gridHeader()->fitSections();
        return;
    }
    // Enabling sorting in a table view sorts at once by the current indicator; with section -1 the
    // rows keep their order until a title is clicked.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    m_view->setSortingEnabled(true);
    m_view->gridHeader()->fitSections(); // the titles now have room for the sort indicator
}

void DataGrid::fetchAll() const
{
    // m_fetching blocks re-entry from handlers of the row signals that fetchMore sends. It is
    // mutable because the const table() fetches.
    if (!m_model || m_fetching || !m_model->canFetchMore(QModelIndex()))
        return;
    m_fetching = true;
    while (m_model->canFetchMore(QModelIndex())) {
        const int before = m_model->rowCount();
        m_model->fetchMore(QModelIndex());
        // A model that claims more rows but adds none would otherwise loop forever.
        if (m_model->rowCount() == before)
            break;
    }
    m_fetching = false;
}

void DataGrid::refreshFooter()
{
    if (m_holdFooter)
        return;
    // The footer shows while there is any sum or caption; with neither it hides, and every column
    // loses its width minimum below.
    const bool shown = !m_sums.isEmpty() || !m_footerCaptions.isEmpty();
    m_footer->setVisible(shown);
    QHash<int, QString> texts;
    // A sum takes the place of a caption in the same column: with sums {2} and captions {0:
    // "Total", 2: "x"}, column 2 shows the total and column 0 shows "Total".
    for (int column : std::as_const(m_sums))
        texts.insert(column, footerText(column));
    for (auto it = m_footerCaptions.constBegin(); it != m_footerCaptions.constEnd(); ++it) {
        if (!m_sums.contains(it.key()))
            texts.insert(it.key(), it.value());
    }
    if (shown)
        m_footer->setTexts(texts, m_sums);
    // A total is never shown cut: its column is at least as wide.
    for (int c = 0; c < m_proxy->columnCount(); ++c)
        m_view->gridHeader()->setContentWidth(c, m_sums.contains(c) ? m_footer->widthFor(texts.value(c)) : 0);
}

void DataGrid::rebuildColumns()
{
    // A hidden row that was never built gets no edits, and the footer always follows the columns.
    if (!m_filterRow->isHidden() || m_filterRow->columnCount() > 0)
        m_filterRow->rebuild();
    m_footer->relayout();
}

} // namespace kontavo
