/*
 * Builds a catalogue list from a CatalogListSpec: a search panel, a grid over a RecordsModel, a
 * key bar and the select and exit buttons. Every search goes through reload, which turns the
 * panel's state into a statement with buildCatalogStatement and reloads the model. requery keeps
 * the current code where it still exists, while search starts again at the first row. Activating a
 * row calls modify in maintenance mode and choose otherwise; choose hands the code back, emits
 * chosen and accepts the screen.
 */
#include "app/forms/cataloglist.h"

#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::forms {

CatalogList::CatalogList(const ScreenContext &context, CatalogListSpec desc, QWidget *parent)
    : Screen(context, parent), m_desc(std::move(desc))
{
    // The one-shot flags belong to the list being created.
    m_maintenance = dm().modo_mantenimiento;
    m_modal = dm().seleccion_modal;
    // Clearing the flags right after copying them means the next list created starts in plain
    // selection mode unless they are set again.
    dm().modo_mantenimiento = false;
    dm().seleccion_modal = false;

    setWindowTitle(m_desc.title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);

    auto *panel = new QFrame(this);
    panel->setFrameShape(QFrame::StyledPanel);
    auto *searchRow = new QHBoxLayout(panel);
    m_search = new QLineEdit(panel);
    m_search->setObjectName(QStringLiteral("buscar"));
    m_search->setMinimumWidth(220);
    auto *find = new QPushButton(QStringLiteral("Buscar"), panel);
    m_field = new QComboBox(panel);
    m_field->addItems(m_desc.searchCaptions);
    // Set before currentIndexChanged is connected, so building the panel does not start a search
    // before the first requery.
    m_field->setCurrentIndex(m_desc.defaultSearchField);
    auto *fieldLabel = new QLabel(m_desc.searchLabel, panel);
    fieldLabel->setBuddy(m_field);
    m_anyPosition = new QCheckBox(m_desc.anyPositionCaption, panel);
    m_anyPosition->setChecked(m_desc.anyPositionDefault);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(find);
    searchRow->addWidget(fieldLabel);
    searchRow->addWidget(m_field);
    searchRow->addWidget(m_anyPosition);
    if (m_desc.offerInactive) {
        m_inactive = new QCheckBox(QStringLiteral("Mostrar inactivas"), panel);
        searchRow->addWidget(m_inactive);
        // Showing or hiding inactive rows is a requery, not a new search, so the user stays on the
        // same code when it is still listed.
        connect(m_inactive, &QCheckBox::toggled, this, &CatalogList::requery);
    }
    m_filters = new QCheckBox(QStringLiteral("Habilitar filtros"), panel);
    searchRow->addWidget(m_filters);
    layout->addWidget(panel);

    m_model = new RecordsModel(m_desc.columns, this);
    // A row style is installed only when something depends on it; otherwise the model uses its
    // default look.
    if (m_desc.fontsByCodeLength || !m_desc.activeField.isEmpty()) {
        const QString codeField = m_desc.codeField;
        const QString activeField = m_desc.activeField;
        const bool fonts = m_desc.fontsByCodeLength;
        m_model->setRowStyle([codeField, activeField, fonts](const RecordsModel &model, int row, int role) -> QVariant {
            if (role == Qt::ForegroundRole && !activeField.isEmpty() && model.text(row, activeField) == u"N")
                return QColor(Qt::red);
            if (role == Qt::FontRole && fonts) {
                const int length = model.text(row, codeField).size();
                QFont font;
                // A code of length 1 gets 10 points, length 2 gets 9 and anything longer gets 8;
                // lengths up to 2 are bold, so an empty code also shows bold at 8.
                font.setPointSize(length == 1 ? 10 : length == 2 ? 9 : 8);
                font.setBold(length <= 2);
                return font;
            }
            return QVariant();
        });
    }
    m_grid = newGrid(m_model, m_desc.exportName, m_desc.title);
    m_grid->view()->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_grid, 1);

    // The screen's own keys come first; "Seleccionar" and "Esc:Salir" close the row.
    m_keys = new KeyBar(this, this);
    m_select = new QPushButton(m_desc.selectCaption, this);
    auto *exit = new QPushButton(m_desc.exitCaption, this);
    auto *foot = new QHBoxLayout;
    foot->addWidget(m_keys, 1);
    foot->addWidget(m_select);
    foot->addWidget(exit);
    layout->addLayout(foot);
    // Without focus these buttons leave the focus in the search box or the grid, where the keys
    // are handled.
    for (QPushButton *b : {find, m_select, exit})
        b->setFocusPolicy(Qt::NoFocus);

    if (m_desc.searchAsYouType)
        connect(m_search, &QLineEdit::textChanged, this, &CatalogList::search);
    // With search-as-you-type the text already ran the search on every change, so Enter only moves
    // to the grid.
    connect(m_search, &QLineEdit::returnPressed, this, [this] {
        if (!m_desc.searchAsYouType)
            search();
        m_grid->view()->setFocus();
    });
    connect(find, &QPushButton::clicked, this, &CatalogList::search);
    connect(m_field, &QComboBox::currentIndexChanged, this, &CatalogList::search);
    connect(m_anyPosition, &QCheckBox::toggled, this, &CatalogList::search);
    connect(m_filters, &QCheckBox::toggled, m_grid, &DataGrid::setFiltersVisible);
    connect(m_grid, &DataGrid::rowActivated, this, &CatalogList::rowActivated);
    connect(m_select, &QPushButton::clicked, this, &CatalogList::choose);
    connect(exit, &QPushButton::clicked, this, &Screen::closeScreen);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &Screen::closeScreen);
    // WidgetWithChildrenShortcut limits Esc and Shift+F12 to this screen and its children, so
    // other open screens keep their own keys.
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    auto *toSearch = new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F12), this, this, [this] {
        m_search->setFocus();
        m_search->selectAll();
    });
    toSearch->setContext(Qt::WidgetWithChildrenShortcut);

    // There is no current code yet, so this first load goes to row 0 whenever any rows come back.
    requery();
    setFocusProxy(m_grid->view());
}

QPushButton *CatalogList::addKey(int key, const QString &caption, std::function<void()> action)
{
    return m_keys->addKey(key, caption, std::move(action));
}

void CatalogList::requery()
{
    reload(true);
}

void CatalogList::reload(bool keepPosition)
{
    CatalogSearch search;
    search.text = m_search->text();
    // The combo's index picks the field, so searchCaptions must list its captions in the same
    // order as query.searchFields.
    search.field = m_desc.query.searchFields.value(m_field->currentIndex());
    // Nothing searched: the catalogue in its own order, by code.
    if (search.text.isEmpty() && m_desc.query.searchFields.contains(m_desc.codeField, Qt::CaseInsensitive))
        search.field = m_desc.codeField;
    search.anyPosition = m_anyPosition->isChecked();
    search.showInactive = m_inactive && m_inactive->isChecked();
    // The code is read before the model is reloaded, because the row number may point elsewhere
    // afterwards.
    const QString code = currentCode();
    try {
        const CatalogStatement statement = buildCatalogStatement(m_desc.query, search);
        m_model->load(dm().kontavo(), statement.sql, statement.params);
    } catch (const db::DbError &error) {
        // The error is reported and the grid's position is left as it is.
        dm().ManejarError(nullptr, error);
        return;
    }
    if (keepPosition && !code.isEmpty())
        locate(code);
    // A new search, or a requery that could not find its code and left no current row, goes to the
    // first row. For example, a search for "4" moves to row 0 even if the user was on row 10.
    if ((!keepPosition || m_grid->currentRow() < 0) && m_model->rowCount() > 0)
        m_grid->setCurrentRow(0);
}

void CatalogList::search()
{
    reload(false);
}

void CatalogList::locate(const QString &code)
{
    const int row = m_model->find(m_desc.codeField, code);
    // A code that is no longer listed (find gives a negative row) leaves the current row
    // unchanged.
    if (row >= 0)
        m_grid->setCurrentRow(row);
}

QString CatalogList::currentCode() const
{
    const int row = m_grid->currentRow();
    // Gives an empty string when there is no current row; choose relies on this and does nothing.
    return row < 0 ? QString() : m_model->text(row, m_desc.codeField);
}

int CatalogList::currentRow() const
{
    return m_grid->currentRow();
}

void CatalogList::activated()
{
    // Clears the hand-off values first so that a code from the previous visit is not read again
    // after the rows are re-read.
    clearHandOff();
    requery();
}

void CatalogList::placeWindow()
{
    placeAsList();
}

void CatalogList::rowActivated()
{
    if (m_maintenance)
        modify();
    else
        choose();
}

void CatalogList::choose()
{
    const QString code = currentCode();
    if (code.isEmpty())
        return;
    // handBack runs before chosen is emitted and before the screen is accepted, so the screen's
    // own slot gets the code first.
    handBack(code);
    emit chosen(code);
    acceptScreen();
}

} // namespace kontavo::forms
