/*
 * Edits projects and their cost centres as the master and detail of one BatchEditor.
 * ProyectosCentros opens the project set, its nested centre sets feed the lower grid, and the
 * editor stores or drops both levels together. The centre grid's branch column shows and picks
 * branches by id and name through a combo delegate. Choosing a centre, by the button or by
 * activating a row in either grid, writes the project and centre codes into the session and then
 * closes or accepts the screen. Activation clears those codes first.
 */
#include "catalog/centros/centros.h"

#include "app/db/clientdataset.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridview.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "catalog/centros/columnas.h"
#include "catalog/centros/proyectoscentros.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace kontavo::catalog {

namespace {

// "Agencia": shown by name, chosen from the branches.
class SucursalDelegate : public grid::SelectionDelegate
{
public:
    SucursalDelegate(QVector<ProyectosCentros::Sucursal> branches, QObject *parent)
        : grid::SelectionDelegate(parent), m_branches(std::move(branches))
    {}
    // Matching ids are shown as the id followed by the branch name. Null or unknown ids fall back
    // to the base text, so they still show something.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        if (value.isValid() && !value.isNull())
            for (const auto &b : m_branches)
                if (b.id == value.toInt())
                    return QStringLiteral("%1 %2").arg(b.id).arg(b.nombre);
        return grid::SelectionDelegate::displayText(value, locale);
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        for (const auto &b : m_branches)
            combo->addItem(QStringLiteral("%1 %2").arg(b.id).arg(b.nombre), b.id);
        return combo;
    }
    // An id that is not in the list makes findData return -1, and qMax turns that into the first
    // branch, so the editor never opens blank.
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        combo->setCurrentIndex(qMax(0, combo->findData(index.data(Qt::EditRole).toInt())));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        // The branch id is stored from the combo's item data, not its text.
        model->setData(index, static_cast<QComboBox *>(editor)->currentData(), Qt::EditRole);
    }

private:
    QVector<ProyectosCentros::Sucursal> m_branches;
};

} // namespace

Tfcentros::Tfcentros(const ScreenContext &context, QWidget *parent)
    : BatchEditor(context, QStringLiteral("Registro de centros de costo"), QStringLiteral("F2:Modificar"),
                  QStringLiteral("Esc:Salir"), parent),
      m_modelo(new ProyectosCentros(context.dm, context.cnt, this)), m_modal(context.dm.seleccion_modal)
{
    // The modal flag is copied into m_modal and then cleared in the session, so only this opening
    // is treated as a modal choice.
    dm().seleccion_modal = false;
    // The sets must be open before setMaster and setDetail bind the grids to them.
    m_modelo->abra();
    setMaster(&m_modelo->proyectos(),
              {QStringLiteral("Proyectos"),
               {{col::PROY_COD, QStringLiteral("Código"), 6}, {col::PROY_NOM, QStringLiteral("Nombre"), 40}},
               {col::PROY_COD}});
    setDetail(QStringLiteral("CENTROS"), {QStringLiteral("Centros de costo"),
                                          {{col::CENT_COD, QStringLiteral("Código"), 6},
                                           {col::CENT_NOM, QStringLiteral("Nombre"), 40},
                                           {col::SUCU_ID, QStringLiteral("Agencia"), 20}},
                                          {col::CENT_COD}});
    // The column of the branch keeps its place in every project's set.
    if (db::ClientDataSet *first = m_modelo->centros(0)) {
        // The index comes from the first project's centre set; with no projects, no delegate is
        // installed.
        const int column = first->fieldIndex(col::SUCU_ID);
        detailGrid()->view()->setItemDelegateForColumn(column,
                                                       new SucursalDelegate(m_modelo->sucursales(), this));
    }
    auto *select = keys()->addKey(0, QStringLiteral("&Selecciona"), [this] { SBSeleccionaClick(); });
    select->setObjectName(QStringLiteral("selecciona"));
    auto *last = new QLabel(QStringLiteral("Ult.modificación:"), this);
    static_cast<QVBoxLayout *>(layout())->addWidget(last);
    connect(masterGrid(), &DataGrid::rowActivated, this, &Tfcentros::SBSeleccionaClick);
    connect(detailGrid(), &DataGrid::rowActivated, this, &Tfcentros::SBSeleccionaClick);
}

// New centre rows take the current project's code and branch 0. New project rows are left as they
// are.
void Tfcentros::initRow(db::ClientDataSet &set, int row, bool detail)
{
    if (!detail)
        return;
    const int project = masterGrid()->currentRow();
    set.setValue(row, col::PROY_COD, master()->value(project, col::PROY_COD));
    set.setValue(row, col::SUCU_ID, 0);
}

bool Tfcentros::checkBatch()
{
    // puedeGrabar has already shown the refusal when it returns false.
    if (m_modelo->puedeGrabar())
        return true;
    // Without the right nothing is kept, and the screen closes as after a save.
    discard();
    return false;
}

void Tfcentros::SBSeleccionaClick()
{
    db::ClientDataSet *centres = currentDetail();
    const int project = masterGrid()->currentRow();
    const int row = detailGrid()->currentRow();
    // Nothing happens without an open centre set and valid current rows in both grids.
    if (!centres || project < 0 || row < 0 || row >= centres->rowCount())
        return;
    // Codes are trimmed before being handed to the caller.
    cnt().proyecto_seleccionado = master()->value(project, col::PROY_COD).toString().trimmed();
    cnt().centro_seleccionado = centres->value(row, col::CENT_COD).toString().trimmed();
    // Accepting marks the choice as made for a modal caller; otherwise the screen just closes.
    if (m_modal)
        acceptScreen();
    else
        closeScreen();
}

void Tfcentros::activated()
{
    // Clearing on activation means a caller finds codes only after a choice made in this opening.
    cnt().proyecto_seleccionado.clear();
    cnt().centro_seleccionado.clear();
}

} // namespace kontavo::catalog
