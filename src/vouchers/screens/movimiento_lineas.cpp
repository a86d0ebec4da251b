// The entry window's line grids: moving through the cells from the keyboard, the column rules,
// the information panel with names, balances, totals and difference, and the tab switch.
#include "app/core/textutil.h"
#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/forms/amountedit.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridproxy.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "vouchers/model/columnas.h"
#include "vouchers/model/consultas.h"
#include "vouchers/model/lineasmodel.h"
#include "vouchers/screens/movimiento.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCompleter>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace kontavo::vouchers {

namespace {

// Cells are typed in plain line edits; Enter takes the value and moves on through the screen.
class LineasDelegate : public QStyledItemDelegate
{
public:
    // enter and escape are callbacks from the tab; they run after the delegate has committed or
    // dropped the cell.
    LineasDelegate(LineasModel &modelo, std::function<void()> enter, std::function<void()> escape,
                   QObject *parent)
        : QStyledItemDelegate(parent), m_modelo(modelo), m_enter(std::move(enter)),
          m_escape(std::move(escape))
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &index) const override
    {
        // Maximum typed lengths by column index; a column outside the model's range allows 60
        // characters.
        static const int widths[] = {21, 21, 5, 5, 60, 5, 8, 24, 24, 24, 24, 1};
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        const int c = index.column();
        e->setMaxLength(c >= 0 && c < LineasModel::Columnas ? widths[c] : 60);
        // Amount columns are typed right-aligned, as they are shown.
        if (LineasModel::esMonto(c))
            e->setAlignment(Qt::AlignRight);
        // The values typed lately in this column (and the categories of the pick list) drop down.
        const QStringList offered = m_modelo.ofrecidos(c);
        if (!offered.isEmpty()) {
            // The completer is parented to the editor and goes away with it.
            auto *completer = new QCompleter(offered, e);
            completer->setCaseSensitivity(Qt::CaseInsensitive);
            // Completed in place while typing, so Enter still moves on; Alt+Down or F4 drops
            // the whole list down.
            completer->setCompletionMode(QCompleter::InlineCompletion);
            e->setCompleter(completer);
        }
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *e = static_cast<QLineEdit *>(editor);
        // Qt may call setEditorData again while the editor is open, for example when the model
        // changes under it. The flag keeps what the user is typing from being overwritten.
        if (e->property("iniciado").toBool())
            return;
        // The editor starts from the UserRole value, the raw stored text, rather than the
        // formatted display text.
        e->setText(index.data(Qt::UserRole).toString());
        // original holds the value the cell opened with, so setModelData can tell whether anything
        // was typed.
        e->setProperty("original", e->text());
        e->setProperty("iniciado", true);
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        auto *e = static_cast<QLineEdit *>(editor);
        // An untouched cell runs no rule again.
        if (e->text() != e->property("original").toString())
            model->setData(index, e->text(), Qt::EditRole);
        e->setProperty("original", e->text());
        // The typed text is recorded even when unchanged, so it stays among the column's offered
        // values.
        m_modelo.anote(index.column(), e->text()); // offered again in this column
    }
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(event);
            // Enter with no modifier, or only the keypad one, commits and moves on. Shift+Enter
            // and other modified keys go to the default handling.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
                (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                auto *editor = static_cast<QWidget *>(object);
                // Committing before closing, and both before m_enter, makes the value reach the
                // voucher before the cursor moves and the next cell's rules run.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                m_enter();
                return true;
            }
            auto *line = qobject_cast<QLineEdit *>(object);
            if (line && line->completer() &&
                ((k->key() == Qt::Key_Down && k->modifiers() == Qt::AltModifier) || k->key() == Qt::Key_F4)) {
                // With an empty prefix the popup lists every offered value. The mode stays popup
                // for the rest of this editor's life.
                line->completer()->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
                line->completer()->setCompletionPrefix(QString());
                line->completer()->complete();
                return true;
            }
            // Esc in a cell drops what the cell had typed and cancels the line, as in the grid.
            if (k->key() == Qt::Key_Escape) {
                auto *editor = static_cast<QWidget *>(object);
                emit closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
                m_escape();
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    LineasModel &m_modelo;
    std::function<void()> m_enter;
    std::function<void()> m_escape;
};

// Panel fields take no focus, so Tab and the arrows never stop on them. Amount fields are
// right-aligned with at least 120 pixels of width.
QLineEdit *campoPanel(QWidget *parent, const char *name, bool amount)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    if (amount) {
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(120);
    }
    return e;
}

} // namespace

QWidget *Tfmovimiento::construyaPestana(Juego juego)
{
    // The tab slot is indexed by the line set, which is how every lambda below finds its own tab
    // again.
    Pestana &t = m_tab[int(juego)];
    t.juego = juego;
    auto *page = new QWidget;
    t.pagina = page;
    // The NIIF page gets its own background colour, which sets it apart from the other tab.
    if (juego == Juego::Niif) {
        page->setAutoFillBackground(true);
        QPalette p = page->palette();
        p.setColor(QPalette::Window, QColor(0xE4, 0xF5, 0xE0));
        page->setPalette(p);
    }
    auto *layout = new QVBoxLayout(page);

    // The model shows the voucher's lines of this line set only.
    t.modelo = new LineasModel(*m_v, juego, this);
    t.modelo->setBloqueaPorcentaje(m_bloqueaPorcentaje);
    t.grid = new DataGrid(page);
    t.grid->setObjectName(juego == Juego::Niif ? QStringLiteral("lineasNiif") : QStringLiteral("lineas2649"));
    t.grid->setModel(t.modelo);
    t.grid->setPrompter(&dm().prompter());
    // Percentages show four decimals; Base, Debit and Credit get footer sums.
    t.grid->setAmountDecimals(LineasModel::Porcentaje, 4);
    for (int c : {int(LineasModel::Base), int(LineasModel::Debito), int(LineasModel::Credito)})
        t.grid->setFooterSum(c);
    t.grid->setExportName(QStringLiteral("CompConta"));
    t.grid->setTitle(QStringLiteral("Comprobantes contables %[Today]"));
    QTableView *view = t.grid->view();
    // Any key typed on a cell starts editing it, so the grid can be filled from the keyboard
    // alone.
    view->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setItemDelegate(new LineasDelegate(
        *t.modelo, [this, juego] { enterEnGrid(m_tab[int(juego)]); }, [this] { cancele(); }, view));
    if (juego == Juego::Dec2649) {
        // Only the Dec2649 tab loads the category pick list. A database error is reported and the
        // tab is still built without categories.
        try {
            t.modelo->setCategorias(ConsultasComprobante(dm().kontavo()).categorias());
        } catch (const db::DbError &e) {
            dm().ManejarError(nullptr, e);
        }
    }
    view->installEventFilter(this);
    // Column widths in pixels, by model column index.
    const int widths[] = {88, 88, 58, 50, 170, 68, 72, 100, 72, 104, 104, 44};
    for (int c = 0; c < LineasModel::Columnas; ++c)
        view->setColumnWidth(c, widths[c]);
    // Every cursor move goes through celdaActual, which runs the rules of the cell left and opens
    // the line entered.
    connect(view->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, juego](const QModelIndex &now, const QModelIndex &before) {
                celdaActual(juego, now, before);
            });
    connect(view, &QAbstractItemView::doubleClicked, this,
            [this, juego](const QModelIndex &index) { dobleClic(m_tab[int(juego)], index); });
    // The connection is queued, so the search (which opens a modal register) runs from the event
    // loop after the model's own call has returned.
    connect(
        t.modelo, &LineasModel::busqueda, this,
        [this, juego](int row, int column, const QString &text) {
            busquedaEnLinea(juego, row, column, text);
        },
        Qt::QueuedConnection);
    // After a reset the cursor goes back to the edited line at the remembered column; celdaActual
    // skips resets and relies on this.
    connect(t.modelo, &QAbstractItemModel::modelReset, this, [this, juego] {
        Pestana &tab = m_tab[int(juego)];
        const int row = m_v->lineaEditada(juego);
        if (row >= 0 && tab.columna >= 0)
            muevaA(tab, row, tab.columna);
    });
    menuDeGrid(t);
    layout->addWidget(t.grid, 1);

    // The record navigator.
    auto *nav = new QHBoxLayout;
    // Navigator buttons take no focus, so clicking one does not close the cell being typed through
    // a focus loss.
    auto button = [page, nav](const QString &text, const QString &tip, std::function<void()> action) {
        auto *b = new QToolButton(page);
        b->setText(text);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, page, std::move(action));
        nav->addWidget(b);
    };
    // which selects first (0), previous (1), next (2) or last (3), clamped to the existing rows.
    // For example, with 5 rows on row 4, next gives qMin(4, 5) = 4 and the cursor stays.
    auto go = [this, juego](int which) {
        Pestana &tab = m_tab[int(juego)];
        const int rows = tab.modelo->rowCount();
        if (rows == 0)
            return;
        const int row = filaActual(tab);
        const int target = which == 0   ? 0
                           : which == 1 ? qMax(0, row - 1)
                           : which == 2 ? qMin(rows - 1, row + 1)
                                        : rows - 1;
        muevaA(tab, target, qMax(0, tab.columna));
    };
    button(QString::fromUtf8("|◀"), QString::fromUtf8("Primero"), [go] { go(0); });
    button(QString::fromUtf8("◀"), QString::fromUtf8("Anterior"), [go] { go(1); });
    button(QString::fromUtf8("▶"), QString::fromUtf8("Siguiente"), [go] { go(2); });
    button(QString::fromUtf8("▶|"), QString::fromUtf8("Último"), [go] { go(3); });
    button(QStringLiteral("+"), QStringLiteral("Insertar"), [this, juego] { nuevaLinea(m_tab[int(juego)]); });
    button(QString::fromUtf8("−"), QStringLiteral("Borrar"),
           [this, juego] { borreLineas(m_tab[int(juego)]); });
    button(QString::fromUtf8("✔"), QStringLiteral("Grabar movimiento"),
           [this, juego] { postee(m_tab[int(juego)]); });
    button(QString::fromUtf8("✖"), QStringLiteral("Cancelar movimiento"),
           [this, juego] { canceleLinea(m_tab[int(juego)]); });
    nav->addStretch(1);
    // The modified label exists only in edit mode; t.modificado stays null otherwise.
    if (edicion()) {
        t.modificado = new QLabel(page);
        t.modificado->setObjectName(QStringLiteral("modificado"));
        nav->addWidget(t.modificado);
    }
    layout->addLayout(nav);

    // The information panel.
    auto *info = new QGridLayout;
    auto label = [page](const char *text) { return new QLabel(QString::fromUtf8(text), page); };
    t.cuenta = campoPanel(page, "cuenta", false);
    t.tercero = campoPanel(page, "tercero", false);
    t.centro = campoPanel(page, "centro", false);
    t.saldoCuenta = campoPanel(page, "saldoCuenta", true);
    t.saldoTercero = campoPanel(page, "saldoTercero", true);
    t.saldoCentro = campoPanel(page, "saldoCentro", true);
    t.totalDebito = campoPanel(page, "totalDebito", true);
    t.totalCredito = campoPanel(page, "totalCredito", true);
    t.difDebito = campoPanel(page, "difDebito", true);
    t.difCredito = campoPanel(page, "difCredito", true);
    // Each row: a name and its balance, then the voucher's totals and difference beside the
    // first two.
    struct Row
    {
        const char *name;
        QWidget *field, *balance;
        const char *sums;
        QWidget *debit, *credit;
    };
    // The third row has no sums, so only its name and balance are placed.
    const Row rows[] = {{"Cuenta:", t.cuenta, t.saldoCuenta, "TOTALES:", t.totalDebito, t.totalCredito},
                        {"Tercero:", t.tercero, t.saldoTercero, "Diferencia:", t.difDebito, t.difCredito},
                        {"Centro costo:", t.centro, t.saldoCentro, nullptr, nullptr, nullptr}};
    for (int r = 0; r < 3; ++r) {
        info->addWidget(label(rows[r].name), r, 0);
        info->addWidget(rows[r].field, r, 1);
        info->addWidget(label("Saldo:"), r, 2);
        info->addWidget(rows[r].balance, r, 3);
        if (rows[r].sums) {
            info->addWidget(label(rows[r].sums), r, 4);
            info->addWidget(rows[r].debit, r, 5);
            info->addWidget(rows[r].credit, r, 6);
        }
    }
    info->setColumnStretch(1, 1);
    // Balance fields stay hidden unless balances are shown; actualicePanel reads them only in that
    // case.
    for (QWidget *w : {t.saldoCuenta, t.saldoTercero, t.saldoCentro})
        w->setVisible(m_muestraSaldos);
    layout->addLayout(info);
    return page;
}

void Tfmovimiento::menuDeGrid(Pestana &t)
{
    QMenu *menu = t.grid->contextMenu();
    const Juego juego = t.juego;
    // Cut goes above the grid's first menu action.
    QAction *first = menu->actions().value(0);
    auto *cut = new QAction(QStringLiteral("Cor&tar"), menu);
    // Cut copies the selection before asking to delete it. If the deletion is declined, the copy
    // remains on the clipboard.
    connect(cut, &QAction::triggered, this, [this, juego] {
        Pestana &tab = m_tab[int(juego)];
        tab.grid->copySelection();
        borreLineas(tab);
    });
    menu->insertAction(first, cut);
    auto *paste = new QAction(QStringLiteral("&Pegar"), menu);
    connect(paste, &QAction::triggered, this, [this, juego] { pegue(m_tab[int(juego)]); });
    auto *erase = new QAction(QStringLiteral("&Borrar"), menu);
    connect(erase, &QAction::triggered, this, [this, juego] { borreLineas(m_tab[int(juego)]); });
    // Paste and Erase go before the action that is third once Cut has been inserted.
    QAction *afterCopy = menu->actions().value(2);
    menu->insertAction(afterCopy, paste);
    menu->insertAction(afterCopy, erase);
    // The grid as it would print, title dated, in a preview.
    auto *preview = new QAction(QStringLiteral("&Vista preliminar"), menu);
    connect(preview, &QAction::triggered, this, [this, juego] {
        Pestana &tab = m_tab[int(juego)];
        // The dialog lives on the stack, so the tab reference captured by paintRequested stays
        // valid for as long as exec runs.
        QPrintPreviewDialog dialog(this);
        connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [&tab](QPrinter *printer) {
            grid::printTable(tab.grid->table(false), *printer, tab.grid->printOptions());
        });
        dialog.exec();
    });
    menu->addAction(preview);
    // Replicating to NIIF is offered only when editing.
    if (edicion()) {
        auto *replicate = new QAction(QStringLiteral("Replicar a NIIF"), menu);
        replicate->setObjectName(QStringLiteral("replicarNiif"));
        connect(replicate, &QAction::triggered, this, &Tfmovimiento::repliqueNiif);
        menu->addAction(replicate);
    }
}

void Tfmovimiento::repliqueNiif()
{
    // A locked NIIF set only beeps.
    if (m_v->bloqueado(Juego::Niif)) {
        dm().prompter().beep();
        return;
    }
    // Open editors on both tabs are committed first, so the replication copies what is on screen.
    for (Pestana &t : m_tab)
        t.grid->commitEditing();
    // A refused replication leaves the grids as they are.
    if (!m_v->repliqueNiif())
        return;
    Pestana &t = m_tab[int(Juego::Niif)];
    t.modelo->refresque();
    actualicePanel(t);
}

int Tfmovimiento::filaActual(const Pestana &t) const
{
    // rowAt maps the view's current index through the proxy to the model row; no current index
    // gives -1.
    const QModelIndex current = t.grid->view()->currentIndex();
    return current.isValid() ? t.grid->rowAt(current) : -1;
}

bool Tfmovimiento::enGrid(QWidget *w) const
{
    // Counts the view and any widget inside it, such as an open cell editor, on either tab.
    for (const Pestana &t : m_tab)
        if (w && t.grid && (w == t.grid->view() || t.grid->view()->isAncestorOf(w)))
            return true;
    return false;
}

void Tfmovimiento::muevaA(Pestana &t, int fila, int columna)
{
    // Out-of-range rows, including the -1 that lineaEditada returns with no edited line, are
    // ignored silently.
    if (fila < 0 || fila >= t.modelo->rowCount())
        return;
    // The column is clamped to the model's twelve columns (0 to 11). The model index is then
    // mapped to the proxy's index, which the view uses.
    const QModelIndex target = t.grid->proxy()->mapFromSource(t.modelo->index(fila, qBound(0, columna, 11)));
    // The focus first: leaving a column may hand it on to a side box.
    if (isVisible())
        t.grid->view()->setFocus();
    t.grid->view()->setCurrentIndex(target);
    t.grid->view()->scrollTo(target);
}

void Tfmovimiento::entreALineas(Juego juego)
{
    m_v->completeEncabezado();
    // Switching tabs goes through cambieDePestana, which enters the lines of the new tab itself.
    if (juegoVisible() != juego) {
        m_pestanas->setCurrentIndex(int(juego));
        return;
    }
    Pestana &t = m_tab[int(juego)];
    // An empty, unlocked set starts its first line straight away.
    if (t.modelo->rowCount() == 0 && !m_v->bloqueado(juego)) {
        nuevaLinea(t);
        return;
    }
    // The edited line wins; otherwise the current row is used, or row 0 when there is none.
    const int row = m_v->lineaEditada(juego) >= 0 ? m_v->lineaEditada(juego) : qMax(0, filaActual(t));
    t.grid->view()->setFocus();
    muevaA(t, row, 0);
}

void Tfmovimiento::nuevaLinea(Pestana &t)
{
    if (m_v->bloqueado(t.juego)) {
        dm().prompter().beep();
        return;
    }
    // The cell being typed is committed first, so the voucher checks it before adding a line.
    t.grid->commitEditing();
    const int row = filaActual(t);
    // An empty last line is already the new one.
    if (row >= 0 && row == t.modelo->rowCount() - 1 &&
        m_v->linea(t.juego, row, col::CUEN_COD).toString().trimmed().isEmpty()) {
        muevaA(t, row, 0);
        return;
    }
    const int added = m_v->agregueLinea(t.juego);
    if (added < 0) { // the line being typed was refused: it stays open for correction
        muevaA(t, m_v->lineaEditada(t.juego), t.columna);
        return;
    }
    // The model is refreshed before moving, so the new row exists in the view. fila and columna
    // are set ahead, so celdaActual sees no row change and does not open the line again.
    t.modelo->refresque();
    t.fila = added;
    t.columna = 0;
    muevaA(t, added, 0);
}

bool Tfmovimiento::enterEnGrid(Pestana &t)
{
    const int row = filaActual(t);
    if (row < 0) {
        nuevaLinea(t);
        return true;
    }
    const int column = t.grid->view()->currentIndex().column();
    // The debit column is read from the voucher, not from the editor, which has already been
    // committed.
    const bool debit = !m_v->linea(t.juego, row, col::CODE_DEBITO).value<Money>().isZero();
    // After the amount the next line begins; a debit typed needs no credit.
    if (column == LineasModel::Credito || column == LineasModel::Descontable ||
        (column == LineasModel::Debito && debit)) {
        if (row == t.modelo->rowCount() - 1)
            nuevaLinea(t);
        else
            muevaA(t, row + 1, 0);
        return true;
    }
    int next = column + 1;
    // Columns the model marks read-only are skipped, but never past Credit. Enter on Debit with a
    // zero debit therefore stops on Credit.
    while (next < LineasModel::Credito && !t.modelo->editable(row, next))
        ++next;
    muevaA(t, row, next);
    return true;
}

// Runs on every current-cell change of a tab's view, using fila and columna as the cell left.
void Tfmovimiento::celdaActual(Juego juego, const QModelIndex &now, const QModelIndex &)
{
    Pestana &t = m_tab[int(juego)];
    const int row = now.isValid() ? t.grid->rowAt(now) : -1;
    const int column = now.isValid() ? now.column() : -1;
    const int oldRow = t.fila;
    const int oldColumn = t.columna;
    if (row < 0)
        return; // a reset on the way: the model puts the cursor back
    t.fila = row;
    t.columna = column;
    // The rules of the column left run only when the cell really changed and its row still exists.
    if (oldRow >= 0 && oldRow < t.modelo->rowCount() && (oldRow != row || oldColumn != column))
        salgaDeColumna(t, oldRow, oldColumn);
    if (row != oldRow && row < t.modelo->rowCount()) {
        // Scrolling to a line opens it; once the header is completed its checks run again.
        if (m_v->estado() != Comprobante::Estado::Nuevo)
            m_v->muestreLinea(juego, row);
        else
            m_v->edite(juego, row);
        const int edited = m_v->lineaEditada(juego);
        const QModelIndex shown = t.grid->view()->currentIndex();
        if (edited >= 0 && edited < t.modelo->rowCount() &&
            (edited != row || !shown.isValid() || t.grid->rowAt(shown) != edited)) {
            // The line left was refused (the cursor goes back to it), or an empty line left was
            // dropped and the rows moved up under the cursor.
            t.fila = edited;
            // When the cursor is sent back to a refused line, it keeps the column it was on in
            // that line.
            t.columna = edited == row ? column : oldColumn;
            muevaA(t, edited, t.columna);
            actualicePanel(t);
            return;
        }
    }
    actualicePanel(t);
}

void Tfmovimiento::salgaDeColumna(Pestana &t, int fila, int columna)
{
    // Column rules run only on the line the voucher is editing; other rows were only browsed.
    if (m_v->lineaEditada(t.juego) != fila)
        return;
    switch (columna) {
    case LineasModel::Cuenta:
        muestreCajas(t, fila);
        break;
    case LineasModel::Tercero:
        m_v->salgaDeTercero(t.juego, fila);
        break;
    case LineasModel::Concepto:
        m_v->salgaDeConcepto(t.juego, fila);
        break;
    case LineasModel::Referencia:
        m_v->salgaDeReferencia(t.juego, fila);
        break;
    default:
        break;
    }
}

// Enter-free recording: commits the cell, asks the voucher to post the edited line, and keeps the
// cursor on it when posting is refused.
void Tfmovimiento::postee(Pestana &t)
{
    t.grid->commitEditing();
    const int row = m_v->lineaEditada(t.juego);
    if (row >= 0 && !m_v->posteLinea(t.juego, row))
        muevaA(t, row, t.columna);
}

void Tfmovimiento::canceleLinea(Pestana &t)
{
    QWidget *editor = QApplication::focusWidget();
    // An open cell editor is closed with its typing dropped before the line is abandoned.
    if (editor && t.grid->view()->viewport()->isAncestorOf(editor))
        emit t.grid->view()->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    const int row = m_v->lineaEditada(t.juego);
    if (row >= 0)
        m_v->abandoneLinea(t.juego, row);
    t.modelo->refresque();
    // The cursor stays near, without opening the line it lands on: Esc again leaves the voucher.
    if (t.modelo->rowCount() > 0) {
        // The cursor lands on the same row number, held inside the lines left. For example, row 7
        // with 5 rows left goes to row 4; no edited line goes to row 0.
        t.fila = qMin(row < 0 ? 0 : row, t.modelo->rowCount() - 1);
        muevaA(t, t.fila, qMax(0, t.columna));
    }
    actualicePanel(t);
}

void Tfmovimiento::borreLineas(Pestana &t)
{
    if (m_v->bloqueado(t.juego)) {
        dm().prompter().beep();
        return;
    }
    t.grid->commitEditing();
    QVector<int> rows = t.grid->selectedRows();
    // Without a selection the current row is deleted.
    if (rows.isEmpty() && filaActual(t) >= 0)
        rows << filaActual(t);
    if (rows.isEmpty() ||
        !dm().prompter().question(rows.size() == 1
                                      ? QStringLiteral("Desea borrar el movimiento seleccionado?")
                                      : QStringLiteral("Desea borrar los movimientos seleccionados?")))
        return;
    // Deleting from the highest row down keeps the lower row numbers valid. For example, {2, 5, 3}
    // is deleted as 5, 3, 2.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : std::as_const(rows))
        m_v->borreLinea(t.juego, row);
    t.modelo->refresque();
    if (t.modelo->rowCount() > 0) {
        // After the descending sort rows.last() is the lowest deleted row, so the cursor lands
        // where the first deleted line was.
        t.fila = qMin(rows.last(), t.modelo->rowCount() - 1);
        muevaA(t, t.fila, 0);
    }
    actualicePanel(t);
}

void Tfmovimiento::sugiera()
{
    Pestana &t = visible();
    // The typed cell is committed before the voucher suggests a value for its row.
    t.grid->commitEditing();
    const int row = filaActual(t);
    if (row < 0)
        return;
    m_v->sugieraValor(t.juego, row);
    actualicePanel(t);
}

// Pasted rows are typed in by the line set's model; the cursor lands on a refused row, or on the
// first line.
void Tfmovimiento::pegue(Pestana &t)
{
    t.grid->commitEditing();
    // A refused paste leaves the cursor on the line that failed.
    if (!t.modelo->pegue(QApplication::clipboard()->text())) {
        muevaA(t, m_v->lineaEditada(t.juego), t.columna);
        return;
    }
    // fila is reset so the next cursor move counts as entering a row, and celdaActual opens it.
    t.fila = -1;
    if (m_v->lineaEditada(t.juego) >= 0)
        muevaA(t, m_v->lineaEditada(t.juego), 0);
    else if (t.modelo->rowCount() > 0)
        muevaA(t, 0, 0);
    actualicePanel(t);
}

void Tfmovimiento::actualicePanel(Pestana &t)
{
    const Comprobante::Nombres &names = m_v->nombres(t.juego);
    t.cuenta->setText(names.cuenta);
    t.tercero->setText(names.tercero);
    QString centre = names.proyecto;
    // Project and centre are joined with " - ", and the separator appears only when both are
    // present.
    if (!names.centro.isEmpty())
        centre += (centre.isEmpty() ? QString() : QStringLiteral(" - ")) + names.centro;
    t.centro->setText(centre);
    // With no lines the totals and difference are blank rather than zero.
    if (t.modelo->rowCount() == 0) {
        for (QLineEdit *e : {t.totalDebito, t.totalCredito, t.difDebito, t.difCredito})
            e->clear();
    } else {
        const Comprobante::Totales totals = m_v->totales(t.juego);
        t.totalDebito->setText(formatAmount(totals.debito));
        t.totalCredito->setText(formatAmount(totals.credito));
        const Money difference = totals.diferencia();
        // A positive difference shows in the debit difference field. Zero or negative shows its
        // negation in the credit field, so a balanced voucher shows 0 under credit.
        if (difference > Money()) {
            t.difDebito->setText(formatAmount(difference));
            t.difCredito->clear();
        } else {
            t.difCredito->setText(formatAmount(-difference));
            t.difDebito->clear();
        }
    }
    if (m_muestraSaldos)
        actualiceSaldos(t, m_v->lineaEditada(t.juego) >= 0 ? m_v->lineaEditada(t.juego) : filaActual(t));
}

void Tfmovimiento::releaSaldos()
{
    // Clearing the stored keys makes every balance be read again on the next panel update.
    for (Pestana &t : m_tab) {
        for (QString &k : t.claveSaldos)
            k.clear();
        actualicePanel(t);
    }
}

// The three balances of the current line, read again only when what they belong to changes.
void Tfmovimiento::actualiceSaldos(Pestana &t, int fila)
{
    auto code = [&](db::Column field) {
        return fila >= 0 && fila < t.modelo->rowCount()
                   ? m_v->linea(t.juego, fila, field).toString().trimmed()
                   : QString();
    };
    QString account = code(col::CUEN_COD);
    // An account still holding a "?" search, or one the voucher does not know, gets no balances.
    if (account.startsWith(u'?') || !m_v->banderas(t.juego, account).existe)
        account.clear();
    const QString nit = code(col::TERC_NIT);
    const QString project = code(col::PROY_COD);
    const QString centre = code(col::CENT_COD);
    const QString ano = anoMostrado();
    const int year = ano.toInt();
    const int period = periodoMostrado();
    // The keys join the codes with the year and period shown. For example, account 1105 in period
    // 3 gives "1105|" + year + "|3" for the account balance.
    const QString keys[3] = {
        account.isEmpty() ? QString() : account + u'|' + ano + u'|' + QString::number(period),
        account.isEmpty() || nit.isEmpty() ? QString()
                                           : account + u'|' + nit + u'|' + ano + u'|' + QString::number(period),
        account.isEmpty() || project.isEmpty() || centre.isEmpty()
            ? QString()
            : account + u'|' + project + u'|' + centre + u'|' + ano + u'|' + QString::number(period)};
    QLineEdit *fields[3] = {t.saldoCuenta, t.saldoTercero, t.saldoCentro};
    for (int i = 0; i < 3; ++i) {
        // An unchanged key keeps the field as it is and runs no query.
        if (keys[i] == t.claveSaldos[i])
            continue;
        t.claveSaldos[i] = keys[i];
        // The field is cleared before the query, so an empty key, a missing balance or a database
        // error leaves it blank. The new key is stored first, so a failed read is not retried for
        // the same key.
        fields[i]->clear();
        if (keys[i].isEmpty())
            continue;
        try {
            std::optional<Money> balance;
            if (i == 0)
                balance = m_saldos->cuenta(t.juego, account, year, period);
            else if (i == 1)
                balance = m_saldos->tercero(t.juego, account, nit, year, period);
            else
                balance = m_saldos->centro(t.juego, account, project, centre, year, period);
            if (balance)
                fields[i]->setText(formatAmount(*balance));
        } catch (const db::DbError &e) {
            dm().ManejarError(nullptr, e);
        }
    }
}

void Tfmovimiento::cambieDePestana(int index)
{
    // The flag is set while pestanaPendiente puts the old tab back, so the signal that raises does
    // not start another switch.
    if (m_cambiando)
        return;
    // Tab index 1 is NIIF and every other index is Dec2649; the switch always comes from the other
    // set.
    const Juego hacia = index == 1 ? Juego::Niif : Juego::Dec2649;
    const Juego desde = hacia == Juego::Niif ? Juego::Dec2649 : Juego::Niif;
    m_tab[int(desde)].grid->commitEditing();
    // If the voucher refuses to leave the current set, the tab goes back to it.
    if (!m_v->cambieJuego(desde, hacia)) {
        pestanaPendiente(desde);
        return;
    }
    for (Pestana &t : m_tab) {
        // Both tabs forget their row, so the next cursor move on either one opens its line.
        t.fila = -1;
        t.modelo->refresque();
        actualicePanel(t);
    }
    cambioDePestana();
    // A new voucher stays in its header; any other voucher goes into the lines of the new tab.
    if (m_v->estado() != Comprobante::Estado::Nuevo)
        entreALineas(hacia);
}

void Tfmovimiento::pestanaPendiente(Juego juego)
{
    m_cambiando = true;
    // setCurrentIndex raises the tab signal again; m_cambiando makes that call return at once.
    m_pestanas->setCurrentIndex(int(juego));
    m_cambiando = false;
    Pestana &t = m_tab[int(juego)];
    const int row = m_v->lineaEditada(juego);
    if (row >= 0)
        muevaA(t, row, qMax(0, t.columna));
    else
        t.grid->view()->setFocus();
}

} // namespace kontavo::vouchers
