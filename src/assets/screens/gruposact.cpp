/*
 * Builds the asset groups editor: a master set over ACTIVOS_GRUPOS with a SUBGRUPOS detail per
 * group, shown and saved by the BatchEditor base. New rows get their next code from initRow, and
 * the depreciation method column is shown and edited through a delegate that maps the codes 1 to 5
 * to the names in kMetodos. Choosing a subgroup first stores any pending group edits, then writes
 * the group and subgroup codes into the shared cnt() fields, which activated() clears. The
 * seleccion_modal flag, read at construction, decides whether the screen accepts or just closes
 * after a choice.
 */
#include "assets/screens/gruposact.h"

#include "app/db/clientdataset.h"
#include "app/grid/datagrid.h"
#include "app/grid/gridview.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "assets/model/columnas.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>

namespace kontavo::assets {

namespace {

// Entry tipo-1 is the name of method tipo, and metodo() only indexes codes 1 to 5, so this order
// fixes which stored number means which method.
const char *const kMetodos[] = {"Linea Recta", "Unidades/Horas producción", "Decreciente Suma dígitos",
                                "Decreciente Doble Porc.", "Decreciente Porcentaje fijo"};

// "Tipo Dep.": shown by name, chosen from the five methods.
class MetodoDelegate : public grid::SelectionDelegate
{
public:
    using grid::SelectionDelegate::SelectionDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        // Only the codes 1 to 5 get a name; null, invalid or out-of-range cells fall back to the
        // base delegate's text.
        if (value.isValid() && !value.isNull() && value.toInt() >= 1 && value.toInt() <= 5)
            return Tfgruposact::metodo(value.toInt());
        return grid::SelectionDelegate::displayText(value, locale);
    }
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *combo = new QComboBox(parent);
        // Each item carries its code as data, so setModelData writes back the number and not the
        // name.
        for (int t = 1; t <= 5; ++t)
            combo->addItem(Tfgruposact::metodo(t), t);
        return combo;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        auto *combo = static_cast<QComboBox *>(editor);
        // findData gives -1 for a code not in the list, such as 0 or a null cell, and qMax turns
        // that into item 0, "Linea Recta".
        combo->setCurrentIndex(qMax(0, combo->findData(index.data(Qt::EditRole).toInt())));
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        model->setData(index, static_cast<QComboBox *>(editor)->currentData(), Qt::EditRole);
    }
};

// On a database error the error goes to ManejarError and the set is still returned, so the caller
// always gets an object owned by owner.
db::ClientDataSet *abraGrupos(Tfdm &dm, QObject *owner)
{
    auto *set = new db::ClientDataSet(&dm.kontavo(), owner);
    set->setObjectName(QStringLiteral("CGrupos"));
    set->setCommandText(QStringLiteral("select ACGR_ID, ACGR_NOM, ACGR_MESDEP, ACGR_DEP, ACGR_MESDEPN, ACGR_TIPODEP "
                                       "from ACTIVOS_GRUPOS order by ACGR_ID"));
    set->setUpdateTable(QStringLiteral("ACTIVOS_GRUPOS"), {col::ACGR_ID});
    set->addDetail({QStringLiteral("SUBGRUPOS"),
                    QStringLiteral("select ACGR_ID, ACSG_ID, ACSG_NOMBRE from ACTIVOS_SUBGRUPO where ACGR_ID = :ACGR_ID "
                                   "order by ACSG_ID"),
                    QStringLiteral("ACTIVOS_SUBGRUPO"),
                    {col::ACGR_ID, col::ACSG_ID},
                    {{col::ACGR_ID, col::ACGR_ID}}});
    set->setPacketRecords(-1);
    try {
        set->open();
        // Every group is loaded here, so the highest-code scan in initRow sees all existing rows.
        set->fetchAll();
        set->setRequired(col::ACGR_ID, true);
        set->setRequired(col::ACGR_NOM, true);
    } catch (const db::DbError &e) {
        dm.ManejarError(set, e);
    }
    return set;
}

} // namespace

QString Tfgruposact::metodo(int tipo)
{
    return tipo >= 1 && tipo <= 5 ? QString::fromUtf8(kMetodos[tipo - 1]) : QString();
}

Tfgruposact::Tfgruposact(const ScreenContext &context, QWidget *parent)
    : BatchEditor(context, QStringLiteral("Grupos de activos"), QStringLiteral("F2:Modificar"), QStringLiteral("Esc:Salir"),
                  parent),
      m_modal(context.dm.seleccion_modal)
{
    setObjectName(QStringLiteral("Tfgruposact"));
    // The flag is copied into m_modal before it is cleared, so it governs only this opening.
    dm().seleccion_modal = false;
    db::ClientDataSet *groups = abraGrupos(dm(), this);
    setMaster(groups, {QStringLiteral("Grupos"),
                       {{col::ACGR_ID, QStringLiteral("Cód."), 5},
                        {col::ACGR_NOM, QStringLiteral("Nombre"), 30},
                        {col::ACGR_MESDEP, QStringLiteral("Vida"), 6},
                        {col::ACGR_DEP, QStringLiteral("Dep."), 5},
                        {col::ACGR_MESDEPN, QStringLiteral("Vida NIIF"), 8},
                        {col::ACGR_TIPODEP, QStringLiteral("Tipo Dep."), 24}},
                       {col::ACGR_ID}});
    setDetail(QStringLiteral("SUBGRUPOS"), {QStringLiteral("Subgrupos"),
                                            {{col::ACSG_ID, QStringLiteral("Cód."), 5},
                                             {col::ACSG_NOMBRE, QStringLiteral("Nombre"), 40}},
                                            {col::ACSG_ID}});
    masterGrid()->view()->setItemDelegateForColumn(groups->fieldIndex(col::ACGR_TIPODEP), new MetodoDelegate(this));
    auto *select =
        keys()->addKey(Qt::CTRL | Qt::Key_Return, QStringLiteral("Selecciona"), [this] { SBSeleccionaClick(); });
    select->setObjectName(QStringLiteral("selecciona"));
    select->setToolTip(QStringLiteral("Ctrl+Enter"));
    // Activating a subgroup row has the same effect as the Selecciona key.
    connect(detailGrid(), &DataGrid::rowActivated, this, &Tfgruposact::SBSeleccionaClick);
}

void Tfgruposact::initRow(db::ClientDataSet &set, int row, bool detail)
{
    // A new subgroup takes the current group's code and the highest ACSG_ID already in the set
    // plus one. For example, codes 1, 2 and 4 give 5; codes that do not parse as numbers count as
    // 0.
    if (detail) {
        const int group = masterGrid()->currentRow();
        set.setValue(row, col::ACGR_ID, master()->value(group, col::ACGR_ID));
        int next = 0;
        for (int r = 0; r < set.rowCount(); ++r)
            next = qMax(next, set.value(r, col::ACSG_ID).toInt());
        set.setValue(row, col::ACSG_ID, next + 1);
        return;
    }
    // A new group uses the same max-plus-one rule over ACGR_ID, so an empty set gives 1. It starts
    // as depreciable "S" with method 1.
    int next = 0;
    for (int r = 0; r < set.rowCount(); ++r)
        next = qMax(next, set.value(r, col::ACGR_ID).toInt());
    set.setValue(row, col::ACGR_ID, next + 1);
    set.setValue(row, col::ACGR_DEP, QStringLiteral("S"));
    set.setValue(row, col::ACGR_TIPODEP, 1);
}

void Tfgruposact::SBSeleccionaClick()
{
    db::ClientDataSet *subgroups = currentDetail();
    const int group = masterGrid()->currentRow();
    const int row = detailGrid()->currentRow();
    // Without a current group, a subgroup set and a valid subgroup row, nothing is chosen.
    if (!subgroups || group < 0 || row < 0 || row >= subgroups->rowCount())
        return;
    const QString g = master()->value(group, col::ACGR_ID).toString().trimmed();
    const QString s = subgroups->value(row, col::ACSG_ID).toString().trimmed();
    // The pair handed back must be stored for the asset's keys to accept it.
    if (master()->hasPendingChanges()) {
        // Close-on-save is off during the save so the screen stays open to hand the pair back. If
        // the save fails, the shared fields are left untouched.
        setCloseOnSave(false);
        const bool stored = save();
        setCloseOnSave(true);
        if (!stored)
            return;
    }
    cnt().grupo_seleccionado = g;
    cnt().subgrupo_seleccionado = s;
    // A modal opening ends with accept; any other opening just closes.
    if (m_modal)
        acceptScreen();
    else
        closeScreen();
}

void Tfgruposact::activated()
{
    // Each activation starts with no pair, so only a choice made on this screen leaves one behind.
    cnt().grupo_seleccionado.clear();
    cnt().subgrupo_seleccionado.clear();
}

} // namespace kontavo::assets
