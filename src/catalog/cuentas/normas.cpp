/*
 * Implements two screens for international norms. Tfnormas is a BatchEditor with NORMAS_NIIF as
 * master and NORMAS_NIIF_DETALLE as detail, linked by NNIF_ID. It numbers new rows, and on
 * "Selecciona" it saves, writes the chosen norm and article into cnt(), and closes. Tfnormacuenta
 * lists the articles linked to one account, whose code it takes from cnt().codigo_seleccionado
 * when it is built. Its F5 raises m_esperaArticulo and opens Tfnormas. When Tfnormacuenta becomes
 * active again, activated() consumes the hand-off fields, links the article with vincular and
 * rereads. Tfnormas clears those same fields in its own activated(), so an earlier pick is never
 * linked again.
 */
#include "catalog/cuentas/normas.h"

#include "app/db/clientdataset.h"
#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "catalog/cuentas/columnas.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::catalog {

Tfnormas::Tfnormas(const ScreenContext &context, QWidget *parent)
    : forms::BatchEditor(context, QStringLiteral("Normas NIIF"), QStringLiteral("F2:Modificar"), QStringLiteral("Esc:Salir"),
                         parent)
{
    setObjectName(QStringLiteral("Tfnormas"));
    auto *set = new db::ClientDataSet(&dm().kontavo());
    set->setCommandText(QStringLiteral("select NNIF_ID, NNIF_NOMBRE from NORMAS_NIIF order by NNIF_ID"));
    set->setUpdateTable(QStringLiteral("NORMAS_NIIF"));
    // The "detalle" query is rerun with :NNIF_ID bound from the NNIF_ID of the master row, so the
    // detail set only ever holds the current norm's articles.
    set->addDetail(
        {QStringLiteral("detalle"),
         QStringLiteral("select NNIF_ID, NNID_ITEM, NNIF_NOMBRE, NNID_TEXTO from NORMAS_NIIF_DETALLE "
                        "where NNIF_ID = :NNIF_ID order by NNID_ITEM"),
         QStringLiteral("NORMAS_NIIF_DETALLE"),
         {},
         {{col::NNIF_ID, col::NNIF_ID}}});
    // When opening fails, the error is reported and construction continues, so the grids are still
    // attached to the dataset.
    try {
        set->open();
    } catch (const db::DbError &e) {
        dm().ManejarError(set, e);
    }
    setMaster(set, forms::EditorGrid{QStringLiteral("Norma"),
                                     {{col::NNIF_ID, QStringLiteral("ID"), 6},
                                      {col::NNIF_NOMBRE, QStringLiteral("Nombre"), 50}},
                                     {col::NNIF_ID}});
    setDetail(QStringLiteral("detalle"),
              forms::EditorGrid{QStringLiteral("Detalle"),
                                {{col::NNID_ITEM, QStringLiteral("Item"), 6},
                                 {col::NNIF_NOMBRE, QStringLiteral("Nombre"), 40},
                                 {col::NNID_TEXTO, QStringLiteral("Contenido"), 60}},
                                {col::NNID_ITEM}});
    keys()->addKey(0, QStringLiteral("Selecciona"), [this] { selecciona(); });
    // A double click chooses; typing edits.
    for (DataGrid *grid : {masterGrid(), detailGrid()}) {
        // DoubleClicked is left out of the edit triggers, so a double click reaches the
        // doubleClicked handler below instead of starting an edit.
        grid->view()->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
        connect(grid->view(), &QTableView::doubleClicked, this, [this] { selecciona(); });
    }
}

void Tfnormas::initRow(db::ClientDataSet &set, int row, bool detail)
{
    // Numbers follow the highest one shown.
    const QString field = detail ? col::NNID_ITEM : col::NNIF_ID;
    // The next number is one more than the highest among the other rows, and never below 1. With
    // IDs 1, 4 and 2 shown, a new row gets 5. In an empty set it gets 1. Because the detail set
    // holds one norm's articles, item numbers count within that norm.
    int next = 1;
    for (int r = 0; r < set.rowCount(); ++r)
        if (r != row)
            next = qMax(next, set.value(r, field).toInt() + 1);
    set.setValue(row, field, next);
}

bool Tfnormas::selecciona()
{
    db::ClientDataSet *articles = currentDetail();
    // Without a detail set or a current article there is nothing to hand back, so the user hears a
    // beep.
    if (!articles || !detailGrid() || detailGrid()->currentRow() < 0) {
        dm().prompter().beep();
        return false;
    }
    const int row = detailGrid()->currentRow();
    const QString norm = master()->value(masterGrid()->currentRow(), col::NNIF_ID).toString();
    const QString item = articles->value(row, col::NNID_ITEM).toString();
    // The article must be stored before an account can point at it.
    setCloseOnSave(false);
    const bool stored = save();
    setCloseOnSave(true);
    // If saving fails, no hand-off is written and the screen stays open.
    if (!stored)
        return false;
    cnt().norma_seleccionada = norm;
    cnt().articulo_seleccionado = item;
    closeScreen();
    return true;
}

void Tfnormas::activated()
{
    // Clearing these fields each time this screen is activated means that only a pick made in this
    // visit is seen by the caller.
    cnt().norma_seleccionada.clear();
    cnt().articulo_seleccionado.clear();
}

Tfnormacuenta::Tfnormacuenta(const ScreenContext &context, QWidget *parent) : Screen(context, parent)
{
    setObjectName(QStringLiteral("Tfnormacuenta"));
    setWindowTitle(QStringLiteral("Normatividad asociada a la cuenta"));
    // The code is taken once and cleared, so the next screen that reads codigo_seleccionado does
    // not receive it.
    m_cuenta = cnt().codigo_seleccionado;
    cnt().codigo_seleccionado.clear();

    auto *layout = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    // The code is HTML-escaped because this label renders rich text, with the code in bold.
    auto *code = new QLabel(QStringLiteral("Cuenta: <b>%1</b>").arg(m_cuenta.toHtmlEscaped()), this);
    auto *name = new QLabel(cnt().nom_cuenta_niif(m_cuenta), this);
    auto *filters = new QCheckBox(QStringLiteral("Habilitar filtros"), this);
    head->addWidget(code);
    head->addWidget(name, 1);
    head->addWidget(filters);
    layout->addLayout(head);

    m_rows = new forms::RecordsModel(
        {{col::NNIF_NOMBRE, QStringLiteral("Normatividad"), forms::ColumnSpec::Kind::Text, 60}}, this);
    m_grid = new DataGrid(this);
    m_grid->setModel(m_rows);
    m_grid->setPrompter(&dm().prompter());
    m_grid->setExportName(QStringLiteral("NormasNIIF"));
    m_grid->setTitle(windowTitle());
    layout->addWidget(m_grid, 2);
    m_texto = new QPlainTextEdit(this);
    m_texto->setReadOnly(true);
    m_texto->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(m_texto, 1);

    m_keys = new forms::KeyBar(this, this);
    // The flag is set before opening and reset if openScreen fails, so a later activation does not
    // consume hand-off fields this screen never asked for.
    m_keys->addKey(Qt::Key_F5, QStringLiteral("F5: Nuevo"), [this] {
        m_esperaArticulo = true;
        if (!openScreen(screens::NormasNiif))
            m_esperaArticulo = false;
    });
    m_keys->addKey(Qt::Key_F3, QStringLiteral("F3:Eliminar"), [this] { eliminar(); });
    m_keys->addStretch();
    m_keys->addKey(Qt::Key_Escape, QStringLiteral("Esc:Salir"), [this] { closeScreen(); });
    layout->addWidget(m_keys);

    // The check box shows or hides the grid's filters.
    connect(filters, &QCheckBox::toggled, m_grid, &DataGrid::setFiltersVisible);
    // The text pane always follows the current row.
    connect(m_grid, &DataGrid::currentRowChanged, this, &Tfnormacuenta::mostrarTexto);
    setFocusProxy(m_grid->view());
    releer();
}

void Tfnormacuenta::releer()
{
    try {
        // The query joins the account's links to the article rows. It also returns nnif_id and
        // nnid_item, which eliminar needs to identify the link to delete.
        m_rows->load(dm().kontavo(),
                     QStringLiteral("select n.nnif_nombre, n.nnid_texto, c.nnif_id, c.nnid_item from normas_niif_detalle n, "
                                    "cuentas_niif_norma c where c.nnif_id = n.nnif_id and c.nnid_item = n.nnid_item "
                                    "and c.cuen_cod = :CUENTA order by c.nnif_id, c.nnid_item"),
                     {{QStringLiteral("CUENTA"), m_cuenta}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // The first row is made current only when no row is current yet, so a reload keeps the row the
    // user was on.
    if (m_rows->rowCount() > 0 && m_grid->currentRow() < 0)
        m_grid->setCurrentRow(0);
    mostrarTexto();
}

void Tfnormacuenta::mostrarTexto()
{
    const int row = m_grid->currentRow();
    // With no current row, for example in an empty grid, the text pane is emptied.
    m_texto->setPlainText(row < 0 ? QString() : m_rows->text(row, col::NNID_TEXTO));
}

void Tfnormacuenta::vincular(int norma, int articulo)
{
    try {
        // This is Firebird's update or insert. Matching on all three columns means an existing
        // link is rewritten with the same values instead of being added a second time.
        dm().kontavo().exec(QStringLiteral("update or insert into CUENTAS_NIIF_NORMA (CUEN_COD, NNIF_ID, NNID_ITEM) "
                                           "values (:C, :N, :I) matching (CUEN_COD, NNIF_ID, NNID_ITEM)"),
                            {{QStringLiteral("C"), m_cuenta}, {QStringLiteral("N"), norma}, {QStringLiteral("I"), articulo}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    // The list is reread even after an error, so it shows the links the database actually holds.
    releer();
}

void Tfnormacuenta::eliminar()
{
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    // The confirmation names the article as the user sees it in the grid.
    const QString article = m_rows->text(row, col::NNIF_NOMBRE);
    if (!dm().prompter().question(QStringLiteral("Desea borrar definitivamente la norma ") + article +
                                  QStringLiteral(" para la cuenta ") + m_cuenta))
        return;
    try {
        dm().kontavo().exec(
            QStringLiteral("delete from cuentas_niif_norma where cuen_cod = :C and nnif_id = :N and "
                           "nnid_item = :I"),
            {{QStringLiteral("C"), m_cuenta},
             {QStringLiteral("N"), m_rows->value(row, col::NNIF_ID)},
             {QStringLiteral("I"), m_rows->value(row, col::NNID_ITEM)}});
    } catch (const db::DbError &e) {
        dm().ManejarError(nullptr, e);
    }
    releer();
}

void Tfnormacuenta::activated()
{
    // The screen acts only after its own F5. Any other activation leaves the fields alone.
    if (!m_esperaArticulo)
        return;
    m_esperaArticulo = false;
    // The values are copied and the fields cleared before linking, so a failed link does not leave
    // them for a later activation.
    const QString norm = cnt().norma_seleccionada, item = cnt().articulo_seleccionado;
    cnt().norma_seleccionada.clear();
    cnt().articulo_seleccionado.clear();
    // Both the norm and the article must have been handed back before a link is made.
    if (!norm.isEmpty() && !item.isEmpty())
        vincular(norm.toInt(), item.toInt());
}

} // namespace kontavo::catalog
