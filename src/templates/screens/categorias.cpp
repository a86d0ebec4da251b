#include "templates/screens/categorias.h"

#include "app/db/clientdataset.h"
#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "vouchers/model/columnas.h"

#include <QAbstractItemView>
#include <QTableView>
#include <QKeyEvent>

namespace kontavo::templates {

namespace {

const db::Column CONC_NOMBRE{"CONC_NOMBRE"};

} // namespace

Tfcategorias::Tfcategorias(const ScreenContext &context, QWidget *parent)
    : BatchEditor(context, QStringLiteral("Conceptos"), QStringLiteral("F2: Grabar"), QStringLiteral("Esc:Salir"),
                  parent),
      m_eligiendo(dm().seleccion_modal)
{
    setObjectName(QStringLiteral("Tfcategorias"));
    auto *set = new db::ClientDataSet(&dm().kontavo());
    set->setObjectName(QStringLiteral("CCategorias"));
    set->setCommandText(QStringLiteral("select CONC_COD, CONC_NOMBRE from CONCEPTO_CONTABLE order by CONC_COD"));
    set->setUpdateTable(QStringLiteral("CONCEPTO_CONTABLE"));
    set->setPacketRecords(-1);
    try {
        set->open();
        set->fetchAll();
    } catch (const db::DbError &e) {
        dm().ManejarError(set, e);
    }
    // A row without code was never filled in: it is dropped when the batch is sent.
    setMaster(set, {QString(),
                    {{col::CONC_COD, QStringLiteral("Código"), 6}, {CONC_NOMBRE, QStringLiteral("Descripción"), 40}},
                    {col::CONC_COD}});
    keys()->addKey(Qt::Key_F5, QStringLiteral("Seleccionar"), [this] { seleccione(); });
    keys()->setKeyEnabled(Qt::Key_F5, m_eligiendo);
    masterGrid()->view()->installEventFilter(this);
    connect(masterGrid()->view(), &QAbstractItemView::doubleClicked, this, [this] {
        if (m_eligiendo)
            seleccione();
    });
}

QWidget *Tfcategorias::create(ScreenContext &context)
{
    return new Tfcategorias(context);
}

void Tfcategorias::seleccione()
{
    const int row = masterGrid()->currentRow();
    if (row < 0 || row >= master()->rowCount())
        return;
    const QString code = master()->value(row, col::CONC_COD).toString().trimmed();
    if (code.isEmpty())
        return;
    // A category typed here is stored before it goes on a line.
    if (master()->hasPendingChanges()) {
        setCloseOnSave(false);
        const bool stored = save();
        setCloseOnSave(true);
        if (!stored)
            return;
    }
    cnt().categoria_seleccionada = code;
    acceptScreen();
}

bool Tfcategorias::eventFilter(QObject *watched, QEvent *event)
{
    // Enter chooses when the window was opened to choose; otherwise the grid's own Enter.
    if (m_eligiendo && watched == masterGrid()->view() && event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        // Keys reach the view only while no cell editor is open.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            seleccione();
            return true;
        }
    }
    return BatchEditor::eventFilter(watched, event);
}

} // namespace kontavo::templates
