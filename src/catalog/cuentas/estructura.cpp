/*
 * Builds the editor of the code structure over a ClientDataSet that reads ESTRUCTURA by level and
 * writes back to the same table, handed to BatchEditor as its master grid. Saving is enabled only
 * when the count finds no row in CUENTAS. A database error while opening or counting is reported
 * and leaves saving off, so a failed check never enables it. Both grid columns are eight wide.
 */
#include "catalog/cuentas/estructura.h"

#include "app/db/clientdataset.h"
#include "app/db/connection.h"
#include "app/db/dberror.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "catalog/cuentas/columnas.h"

namespace kontavo::catalog {

Tfestructura::Tfestructura(const ScreenContext &context, QWidget *parent)
    : forms::BatchEditor(context, QStringLiteral("Estructura contable"), QStringLiteral("F2: &Grabar"),
                         QStringLiteral("Esc:Cancelar"), parent)
{
    setObjectName(QStringLiteral("Tfestructura"));
    auto *set = new db::ClientDataSet(&dm().kontavo());
    set->setCommandText(QStringLiteral("select ESTR_NIVEL, ESTR_DIGITOS from ESTRUCTURA order by ESTR_NIVEL"));
    set->setUpdateTable(QStringLiteral("ESTRUCTURA"));
    try {
        set->open();
        setSaveEnabled(dm().kontavo().scalar(QStringLiteral("select count(*) from CUENTAS")).toInt() == 0);
    } catch (const db::DbError &e) {
        dm().ManejarError(set, e);
        setSaveEnabled(false);
    }
    setMaster(set, forms::EditorGrid{QString(),
                                     {{col::ESTR_NIVEL, QStringLiteral("Nivel"), 8},
                                      {col::ESTR_DIGITOS, QStringLiteral("Dígitos"), 8}},
                                     {col::ESTR_NIVEL}});
    masterGrid()->setMinimumSize(260, 220);
}

} // namespace kontavo::catalog
