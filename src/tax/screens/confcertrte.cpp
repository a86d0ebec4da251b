/*
 * Batch editor for the withholding-certificate configuration. Each row pairs a withholding
 * account, an item number, a base account and a nature letter. The niif flag chooses the table and
 * which account checks and lookups apply. checkBatch normalizes changed rows and numbers new items
 * before saving. lookup, activated and eventFilter let a double-click or "?" on an account cell
 * open the accounts screen and put the chosen code back in that cell.
 */
#include "tax/screens/confcertrte.h"

#include "app/db/clientdataset.h"
#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridview.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/ui/screens.h"

#include <QKeyEvent>
#include <QTableView>

namespace kontavo::tax {

namespace {

const QString kCuenta = QStringLiteral("CFCR_CUENTA");
const QString kItem = QStringLiteral("CFCR_ITEM");
const QString kBase = QStringLiteral("CFCR_CTABASE");
const QString kNatur = QStringLiteral("CFCR_BASE");

QString text(const db::Value &v)
{
    return db::isNull(v) ? QString() : v.toString().trimmed();
}

} // namespace

Tfconfcertrte::Tfconfcertrte(const ScreenContext &context, bool niif, QWidget *parent)
    : BatchEditor(context,
                  niif ? QStringLiteral("Configuración certificados retención niif")
                       : QStringLiteral("Configuración certificados retención"),
                  QStringLiteral("F2:Grabar"), QStringLiteral("Esc:Salir"), parent),
      m_niif(niif)
{
    setObjectName(niif ? QStringLiteral("TfconfcertrteNiif") : QStringLiteral("Tfconfcertrte"));
    const QString table = niif ? QStringLiteral("CONFIGURA_CERTRETE_NIIF") : QStringLiteral("CONFIGURA_CERTRETE");
    // Packet records of -1, followed by fetchAll, load every row, which checkBatch needs to number
    // items across the whole table.
    auto *set = new db::ClientDataSet(&dm().kontavo());
    set->setCommandText(QStringLiteral("select CFCR_CUENTA, CFCR_ITEM, CFCR_CTABASE, CFCR_BASE from ") + table +
                        QStringLiteral(" order by CFCR_CUENTA, CFCR_ITEM"));
    set->setUpdateTable(table);
    set->setPacketRecords(-1);
    set->setObjectName(QStringLiteral("CConfigura"));
    try {
        set->open();
        set->fetchAll();
    } catch (const db::DbError &e) {
        dm().ManejarError(set, e);
    }
    // Every row is checked by checkBatch, the empty ones too: none is dropped unseen.
    setMaster(set, {QString(),
                    {{kCuenta, QStringLiteral("Cta. Retención"), 20},
                     {kItem, QStringLiteral("Item"), 5, true},
                     {kBase, QStringLiteral("Cta. Base"), 20},
                     {kNatur, QStringLiteral("Natur"), 6}},
                    {}});
    masterGrid()->view()->installEventFilter(this);
    masterGrid()->view()->viewport()->installEventFilter(this);
}

void Tfconfcertrte::initRow(db::ClientDataSet &set, int row, bool)
{
    // New rows start with nature "N".
    set.setValue(row, kNatur, QStringLiteral("N"));
}

bool Tfconfcertrte::valide(const QString &code)
{
    return m_niif ? cnt().valide_cuenta_niif(code) : cnt().valide_cuenta(code);
}

QString Tfconfcertrte::nombre(const QString &code)
{
    return m_niif ? cnt().nom_cuenta_niif(code) : cnt().nom_cuenta(code);
}

bool Tfconfcertrte::checkBatch()
{
    db::ClientDataSet &set = *master();
    const QString table = m_niif ? QStringLiteral("CONFIGURA_CERTRETE_NIIF") : QStringLiteral("CONFIGURA_CERTRETE");
    QHash<QString, int> next; // the next item of each withholding account
    // Scans every row, unchanged ones included, for the next free item of each account. Items 0
    // and 3 give 4. A null item counts as -1, so the next item is at least 0.
    for (int r = 0; r < set.rowCount(); ++r) {
        const QString cuenta = text(set.value(r, kCuenta));
        const int item = db::isNull(set.value(r, kItem)) ? -1 : set.value(r, kItem).toInt();
        next[cuenta] = qMax(next.value(cuenta, 0), item + 1);
    }
    for (int r = set.rowCount() - 1; r >= 0; --r) {
        // Only inserted or edited rows are checked and normalized.
        if (set.rowState(r) == db::ClientDataSet::RowState::Unchanged)
            continue;
        const QString cuenta = text(set.value(r, kCuenta));
        const QString base = text(set.value(r, kBase));
        if (cuenta.isEmpty() || base.isEmpty()) {
            dm().prompter().error(QStringLiteral("Debe indicar la cuenta de retención y la cuenta base"));
            // A row missing either account is removed from the batch, and the save stops.
            set.deleteRow(r);
            return false;
        }
        // The row is made current before its checks, so the row at fault is the one shown.
        masterGrid()->setCurrentRow(r);
        if (!valide(cuenta))
            return false;
        if (nombre(base).isEmpty()) {
            dm().prompter().error(QStringLiteral("No existe la Cuenta indicada."));
            return false;
        }
        QString natur = text(set.value(r, kNatur)).toUpper();
        // Only the first letter counts and it must be D, C or N. "credito" becomes "C", and
        // anything else becomes "N".
        if (natur.isEmpty() || !QStringLiteral("DCN").contains(natur.at(0)))
            natur = QStringLiteral("N");
        set.setValue(r, kNatur, natur.left(1));
        set.setValue(r, kCuenta, cuenta);
        set.setValue(r, kBase, base);
        if (set.rowState(r) == db::ClientDataSet::RowState::Inserted && db::isNull(set.value(r, kItem))) {
            // "select max(CFCR_ITEM) ... plus one; 0 for the first", counting the rows typed now.
            const db::Value stored = dm().kontavo().scalar(
                QStringLiteral("select max(CFCR_ITEM) from ") + table + QStringLiteral(" where CFCR_CUENTA = :C"),
                {{QStringLiteral("C"), cuenta}});
            // Takes the larger of the stored maximum plus one and the next item among rows in the
            // grid. With a stored max of 4 and a grid next of 2, the item is 5. Advancing `next`
            // gives a second new row of the same account 6.
            const int item = qMax(next.value(cuenta, 0), db::isNull(stored) ? 0 : stored.toInt() + 1);
            set.setValue(r, kItem, item);
            next[cuenta] = item + 1;
        }
    }
    return true;
}

void Tfconfcertrte::lookup(int row, const QString &field)
{
    m_lookupRow = row;
    m_lookupField = field;
    // Clears any earlier selection, so a stale code is not applied when the accounts screen closes
    // without a choice.
    cnt().codigo_seleccionado.clear();
    if (!openScreen(m_niif ? screens::CuentasNiif : screens::Cuentas))
        m_lookupRow = -1;
}

void Tfconfcertrte::activated()
{
    if (m_lookupRow < 0)
        return;
    const QString code = cnt().codigo_seleccionado.trimmed();
    cnt().codigo_seleccionado.clear();
    // The code is written only if one was chosen and the row still exists.
    if (!code.isEmpty() && m_lookupRow < master()->rowCount())
        master()->setValue(m_lookupRow, m_lookupField, code);
    m_lookupRow = -1;
    masterGrid()->view()->setFocus();
}

bool Tfconfcertrte::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *view = masterGrid() ? masterGrid()->view() : nullptr;
    if (view && (watched == view || watched == view->viewport())) {
        const QModelIndex at = view->currentIndex();
        const int row = masterGrid()->currentRow();
        // The field name comes from the current column. The lookup is offered only on the two
        // account cells.
        const QString field = at.isValid() ? master()->fields().value(at.column()).name : QString();
        const bool accountCell = field == kCuenta || field == kBase;
        if (accountCell && event->type() == QEvent::MouseButtonDblClick) {
            lookup(row, field);
            // Returning true consumes the event, so the grid does not also start editing.
            return true;
        }
        if (accountCell && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->text() == u"?") {
            lookup(row, field);
            return true;
        }
    }
    return BatchEditor::eventFilter(watched, event);
}

} // namespace kontavo::tax
