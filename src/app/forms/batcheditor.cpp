/*
 * Screen that edits a master data set and, optionally, one named detail set per master row, in two
 * grids, then saves or cancels the whole batch at once. The detail grid follows the master grid's
 * current row through showDetail, reusing one model per detail set cached in m_detailModels.
 * Insert, Down on the last row and Ctrl+Delete act on whichever grid gets the key; F2 saves,
 * Escape discards and F12 swaps focus between the grids. Saving drops new rows whose key fields
 * are empty, lets checkBatch refuse, then applies all updates.
 */
#include "app/forms/batcheditor.h"

#include "app/db/clientdataset.h"
#include "app/db/datasetmodel.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridview.h"
#include "app/session/dm.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::forms {

namespace {

// Paints like every grid cell but never opens an editor.
class ReadOnlyDelegate : public grid::SelectionDelegate
{
public:
    using grid::SelectionDelegate::SelectionDelegate;
    // Returning no editor keeps the view from editing this column while painting stays the same as
    // in every other cell.
    QWidget *createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const override { return nullptr; }
};

} // namespace

BatchEditor::BatchEditor(const ScreenContext &context, const QString &title, const QString &saveCaption,
                         const QString &cancelCaption, QWidget *parent)
    : Screen(context, parent)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_keys = new KeyBar(this, this);
    m_keys->addKey(Qt::Key_F2, saveCaption, [this] { save(); });
    m_keys->addKey(Qt::Key_Escape, cancelCaption, [this] { discard(); });
    layout->addWidget(m_keys);

    auto *toggle = new QShortcut(QKeySequence(Qt::Key_F12), this);
    // Lets F12 fire while focus is anywhere inside this screen, either grid included.
    toggle->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toggle, &QShortcut::activated, this, [this] {
        if (!m_detailGrid)
            return;
        // From the master grid focus goes to the detail grid; from anywhere else, the detail grid
        // included, it goes to the master.
        DataGrid *to = m_masterGrid->view()->hasFocus() ? m_detailGrid : m_masterGrid;
        to->view()->setFocus();
    });
}

BatchEditor::~BatchEditor()
{
    // The grids and this editor's models watch the sets: they go first, while all is whole.
    for (auto it = m_detailModels.cbegin(); it != m_detailModels.cend(); ++it)
        disconnect(it.key(), nullptr, this, nullptr);
    // The disconnect loop above keeps any detail set destroyed during these deletions from calling
    // back into this half-destroyed editor's map.
    delete m_detailGrid;
    delete m_masterGrid;
    m_detailGrid = m_masterGrid = nullptr;
    qDeleteAll(m_detailModels);
    m_detailModels.clear();
    delete m_masterModel;
    delete m_master;
}

DataGrid *BatchEditor::makeGrid(const EditorGrid &desc, const QString &name)
{
    auto *grid = new DataGrid(this);
    grid->setObjectName(name);
    grid->setPrompter(&dm().prompter());
    // Installing this editor as the view's event filter is how Insert, Down and Ctrl+Delete reach
    // eventFilter.
    grid->view()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::SelectedClicked);
    grid->view()->installEventFilter(this);
    grid->setTitle(desc.caption.isEmpty() ? windowTitle() : desc.caption);
    return grid;
}

namespace {

// Shows the description's columns, in its order, with its titles; the rest of the set stays hidden.
void shapeColumns(DataGrid &grid, db::DataSetModel &model, const EditorGrid &desc)
{
    QTableView *view = grid.view();
    QHeaderView *header = view->horizontalHeader();
    const db::ClientDataSet &set = *model.dataSet();
    for (int c = 0; c < set.columnCount(); ++c)
        view->setColumnHidden(c, true);
    int visual = 0;
    for (const EditorColumn &column : desc.columns) {
        // A described field the set lacks is skipped and takes no visual slot.
        const int c = set.fieldIndex(column.field);
        if (c < 0)
            continue;
        model.setHeader(c, column.caption);
        view->setColumnHidden(c, false);
        // Moving each shown column to the next free visual slot lays them out in description
        // order, e.g. fields C then A end up at visual positions 0 and 1.
        header->moveSection(header->visualIndex(c), visual++);
        grid.setColumnWidthInChars(c, column.width);
        if (column.readOnly)
            view->setItemDelegateForColumn(c, new ReadOnlyDelegate(view));
    }
    header->setStretchLastSection(true);
}

} // namespace

void BatchEditor::setMaster(db::ClientDataSet *set, const EditorGrid &desc)
{
    m_master = set;
    // Reparenting makes the editor own the set. Labels and grids are inserted before the last
    // layout item, so the key bar stays at the bottom.
    set->setParent(this);
    m_masterSpec = desc;
    dm().ConfigurarProviders(this);
    m_masterModel = new db::DataSetModel(set, this);
    m_masterGrid = makeGrid(desc, QStringLiteral("maestro"));
    m_masterGrid->setModel(m_masterModel);
    shapeColumns(*m_masterGrid, *m_masterModel, desc);
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    if (!desc.caption.isEmpty())
        layout->insertWidget(layout->count() - 1, new QLabel(desc.caption, this));
    layout->insertWidget(layout->count() - 1, m_masterGrid, 1);
    setFocusProxy(m_masterGrid->view());
    connect(m_masterGrid, &DataGrid::currentRowChanged, this, &BatchEditor::showDetail);
    // The connection is made before row 0 is selected, so that selection can already reach
    // showDetail.
    if (set->rowCount() > 0)
        m_masterGrid->setCurrentRow(0);
}

void BatchEditor::setDetail(const QString &detailName, const EditorGrid &desc)
{
    m_detailName = detailName;
    m_detailSpec = desc;
    m_detailGrid = makeGrid(desc, QStringLiteral("detalle"));
    auto *layout = static_cast<QVBoxLayout *>(this->layout());
    m_detailCaption = new QLabel(desc.caption, this);
    layout->insertWidget(layout->count() - 1, m_detailCaption);
    layout->insertWidget(layout->count() - 1, m_detailGrid, 1);
    // Shows the current master row's detail at once; with no master set yet the grid simply gets
    // no model.
    showDetail();
}

db::ClientDataSet *BatchEditor::currentDetail() const
{
    // Gives null for no master, no detail name or an out-of-range current row; a DbError while
    // fetching the detail is reported and also gives null.
    if (!m_master || m_detailName.isEmpty())
        return nullptr;
    const int row = m_masterGrid->currentRow();
    if (row < 0 || row >= m_master->rowCount())
        return nullptr;
    try {
        return m_master->detail(row, m_detailName);
    } catch (const db::DbError &error) {
        dm().ManejarError(m_master, error);
        return nullptr;
    }
}

void BatchEditor::showDetail()
{
    if (!m_detailGrid)
        return;
    db::ClientDataSet *set = currentDetail();
    if (!set) {
        m_detailGrid->setModel(nullptr);
        return;
    }
    // One model per detail set is kept until the editor or the set goes away, so returning to a
    // master row reuses its model instead of building another.
    db::DataSetModel *model = m_detailModels.value(set);
    if (!model) {
        model = new db::DataSetModel(set, this);
        m_detailModels.insert(set, model);
        connect(set, &QObject::destroyed, this, [this, set] { m_detailModels.remove(set); });
    }
    // Reshaping only on a model change avoids hiding, moving and resizing every column each time
    // the master row moves.
    if (m_detailGrid->model() != model) {
        m_detailGrid->setModel(model);
        shapeColumns(*m_detailGrid, *model, m_detailSpec);
    }
}

void BatchEditor::setSaveEnabled(bool enabled)
{
    m_keys->setKeyEnabled(Qt::Key_F2, enabled);
}

void BatchEditor::dropUnfilled(db::ClientDataSet &set, const QStringList &keyFields)
{
    // Walks rows from the end so deleteRow does not shift the rows still to visit. Only rows
    // inserted in this batch are dropped, and one null or blank key field is enough, e.g. a new
    // row whose code is two spaces goes.
    for (int r = set.rowCount() - 1; r >= 0; --r) {
        if (set.rowState(r) != db::ClientDataSet::RowState::Inserted)
            continue;
        for (const QString &field : keyFields) {
            const db::Value v = set.value(r, field);
            if (db::isNull(v) || v.toString().trimmed().isEmpty()) {
                set.deleteRow(r);
                break;
            }
        }
    }
}

bool BatchEditor::save()
{
    if (!m_master)
        return false;
    // Pushes any cell still being edited into the sets before they are cleaned, checked and
    // written.
    m_masterGrid->commitEditing();
    if (m_detailGrid)
        m_detailGrid->commitEditing();
    try {
        dropUnfilled(*m_master, m_masterSpec.keyFields);
        // Every master row's detail is cleaned, not only the one on screen.
        if (!m_detailName.isEmpty())
            for (int r = 0; r < m_master->rowCount(); ++r)
                dropUnfilled(*m_master->detail(r, m_detailName), m_detailSpec.keyFields);
        if (!checkBatch())
            return false;
        // Reached only after cleaning and checkBatch both pass; a DbError here lands in the
        // handler below.
        m_master->applyUpdates(0);
    } catch (const db::DbError &error) {
        // Nothing was written; every row stays on screen as it was typed.
        dm().ManejarError(m_master, error);
        return false;
    }
    // saved, and closing when m_closeOnSave is set, happen only after a successful apply.
    emit saved();
    if (m_closeOnSave)
        closeScreen();
    return true;
}

void BatchEditor::discard()
{
    if (m_master) {
        // The open edit is committed first so cancelUpdates throws it away with the rest.
        m_masterGrid->commitEditing();
        m_master->cancelUpdates();
    }
    closeScreen();
}

bool BatchEditor::isDetailGrid(const QObject *watched) const
{
    return m_detailGrid && watched == m_detailGrid->view();
}

void BatchEditor::addRow()
{
    addRowTo(m_detailGrid && m_detailGrid->view()->hasFocus());
}

void BatchEditor::addRowTo(bool detail)
{
    db::ClientDataSet *set = detail ? currentDetail() : m_master;
    DataGrid *grid = detail ? m_detailGrid : m_masterGrid;
    if (!set)
        return;
    try {
        const int row = set->appendRow();
        // initRow receives the new row index and whether it is a detail row, before the row is
        // made current.
        initRow(*set, row, detail);
        grid->setCurrentRow(row);
        grid->view()->setFocus();
    } catch (const db::DbError &error) {
        dm().ManejarError(set, error);
    }
}

void BatchEditor::removeRow()
{
    const bool detail = m_detailGrid && m_detailGrid->view()->hasFocus();
    db::ClientDataSet *set = detail ? currentDetail() : m_master;
    DataGrid *grid = detail ? m_detailGrid : m_masterGrid;
    // The focused grid's current row is the one removed; no current row means nothing happens.
    const int row = grid->currentRow();
    if (!set || row < 0)
        return;
    try {
        set->deleteRow(row);
    } catch (const db::DbError &error) {
        dm().ManejarError(set, error);
    }
    // After a master row goes, the detail grid is pointed at whatever master row is now current.
    if (!detail)
        showDetail();
}

bool BatchEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *view = qobject_cast<grid::GridView *>(watched);
        // Keys are taken only while no cell editor is open, so inside an editor Down and Delete
        // keep their usual meaning.
        if (view && !view->isEditing()) {
            const bool detail = isDetailGrid(watched);
            const int rows = view->model() ? view->model()->rowCount() : 0;
            const int current = view->currentIndex().isValid() ? view->currentIndex().row() : -1;
            if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
                addRowTo(detail);
                return true;
            }
            // Down on the last row appends one; in an empty grid rows is 0 and current is -1, so
            // Down appends there too.
            if (key->key() == Qt::Key_Down && key->modifiers() == Qt::NoModifier && current == rows - 1) {
                addRowTo(detail);
                return true;
            }
            if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
                removeRow();
                return true;
            }
        }
    }
    // Every other event and key goes on to Screen's filter.
    return Screen::eventFilter(watched, event);
}

} // namespace kontavo::forms
