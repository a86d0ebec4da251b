/*
 * Edits the TIPO_CERTIFICADO table in place as a batch. Every row is loaded into one client
 * dataset, which becomes the master grid of the batch editor. The grid shows the code, name and
 * account columns. checkBatch runs over the pending changes and refuses the batch when a changed
 * row has no code.
 */
#include "tax/screens/tiporet.h"

#include "app/db/clientdataset.h"
#include "app/db/dberror.h"
#include "app/session/dm.h"

namespace kontavo::tax {

Tftiporet::Tftiporet(const ScreenContext &context, QWidget *parent)
    : BatchEditor(context, QStringLiteral("Tipos retención"), QStringLiteral("F2: Grabar"), QStringLiteral("Esc:Salir"),
                  parent)
{
    setObjectName(QStringLiteral("Tftiporet"));
    auto *set = new db::ClientDataSet(&dm().kontavo());
    set->setCommandText(QStringLiteral("select TICE_ID, TICE_NOMBRE, TICE_CUENTA from TIPO_CERTIFICADO order by TICE_ID"));
    set->setUpdateTable(QStringLiteral("TIPO_CERTIFICADO"));
    // Together with fetchAll below, the grid opens with every row of the table loaded.
    set->setPacketRecords(-1);
    set->setObjectName(QStringLiteral("CTipos"));
    try {
        set->open();
        set->fetchAll();
    } catch (const db::DbError &e) {
        // After a load error the dataset is still handed to setMaster, so the screen opens even
        // without the rows.
        dm().ManejarError(set, e);
    }
    setMaster(set, {QString(),
                    {{QStringLiteral("TICE_ID"), QStringLiteral("Cód."), 5},
                     {QStringLiteral("TICE_NOMBRE"), QStringLiteral("Nombre"), 40},
                     {QStringLiteral("TICE_CUENTA"), QStringLiteral("Cuenta"), 20}},
                    {}});
}

bool Tftiporet::checkBatch()
{
    db::ClientDataSet &set = *master();
    for (int r = 0; r < set.rowCount(); ++r) {
        // Only changed rows are checked, so an untouched row with a blank code does not block a
        // save.
        if (set.rowState(r) == db::ClientDataSet::RowState::Unchanged)
            continue;
        const db::Value id = set.value(r, QStringLiteral("TICE_ID"));
        // A null code and a code of only spaces, such as "  ", are both refused.
        if (db::isNull(id) || id.toString().trimmed().isEmpty()) {
            dm().prompter().error(QStringLiteral("Debe indicar el código del tipo de retención."));
            // The first row without a code stops the check and the whole batch.
            return false;
        }
    }
    return true;
}

} // namespace kontavo::tax
