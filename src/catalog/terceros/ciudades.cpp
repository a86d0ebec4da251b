/*
 * Two in-place list editors, one for cities and one for countries. Each loads its whole table
 * through one helper and hands it to the batch editor as the master grid, with its columns and
 * key. The cities screen marks new rows active and adds F5. F5 stores pending edits without
 * closing the screen, then leaves the current city's code in the session's third-party slot and
 * closes.
 */
#include "catalog/terceros/ciudades.h"

#include "app/db/clientdataset.h"
#include "app/grid/datagrid.h"
#include "app/session/dm.h"
#include "app/session/dmter.h"
#include "catalog/terceros/columnas.h"

namespace kontavo::catalog {

namespace {

// Builds a dataset for the statement, with writes aimed at table, and fetches every row at once
// (-1 packet records). A database error goes to ManejarError and the dataset is still returned, so
// the constructors always get a set to show.
db::ClientDataSet *abra(Tfdm &dm, const QString &sql, const QString &table)
{
    auto *set = new db::ClientDataSet(&dm.kontavo());
    set->setCommandText(sql);
    set->setUpdateTable(table);
    set->setPacketRecords(-1);
    try {
        set->open();
        set->fetchAll();
    } catch (const db::DbError &e) {
        dm.ManejarError(set, e);
    }
    return set;
}

} // namespace

Tfciudades::Tfciudades(const ScreenContext &context, QWidget *parent)
    : BatchEditor(context, QStringLiteral("Ciudades"), QStringLiteral("F2: Grabar"),
                  QStringLiteral("Esc:Salir"), parent)
{
    db::ClientDataSet *set =
        abra(dm(),
             QStringLiteral("select CIUD_COD, CIUD_NOM, CIUD_DPTO, CIUD_ACTIVA from CIUDADES "
                            "order by CIUD_NOM"),
             QStringLiteral("CIUDADES"));
    set->setObjectName(QStringLiteral("CCiudades"));
    setMaster(set, {QString(),
                    {{col::CIUD_COD, QStringLiteral("Código"), 7},
                     {col::CIUD_NOM, QStringLiteral("Nombre"), 30},
                     {col::CIUD_DPTO, QStringLiteral("Departamento"), 24},
                     {col::CIUD_ACTIVA, QStringLiteral("Activa"), 6}},
                    {col::CIUD_COD}});
    keys()->addKey(Qt::Key_F5, QStringLiteral("F5:Selecciona"), [this] { SBSeleccionaClick(); });
}

// Every new city starts active ("S"); the detail flag is not used here.
void Tfciudades::initRow(db::ClientDataSet &set, int row, bool)
{
    set.setValue(row, col::CIUD_ACTIVA, QStringLiteral("S"));
}

void Tfciudades::SBSeleccionaClick()
{
    const int row = masterGrid()->currentRow();
    // The bounds check covers an empty grid or no current row.
    if (row < 0 || row >= master()->rowCount())
        return;
    const QString code = master()->value(row, col::CIUD_COD).toString().trimmed();
    // A city typed here is stored before it is handed over, so the caller can use it.
    if (master()->hasPendingChanges()) {
        // Close-on-save is switched off around this save so storing does not close the screen
        // before the code is handed over. If the save fails, no code is handed over and the screen
        // stays open.
        setCloseOnSave(false);
        const bool stored = save();
        setCloseOnSave(true);
        if (!stored)
            return;
    }
    ter().ciudad_seleccionada = code;
    closeScreen();
}

Tfpaises::Tfpaises(const ScreenContext &context, QWidget *parent)
    : BatchEditor(context, QStringLiteral("Paises"), QStringLiteral("F2:Grabar"), QStringLiteral("Esc:Salir"),
                  parent)
{
    db::ClientDataSet *set =
        abra(dm(), QStringLiteral("select PAIS_ID, PAIS_NOM, PAIS_CODISO from PAISES order by PAIS_NOM"),
             QStringLiteral("PAISES"));
    set->setObjectName(QStringLiteral("CPaises"));
    setMaster(set, {QString(),
                    {{col::PAIS_ID, QStringLiteral("Cód."), 5},
                     {col::PAIS_NOM, QStringLiteral("Nombre"), 30},
                     {col::PAIS_CODISO, QStringLiteral("Cod.ISO"), 6}},
                    {col::PAIS_ID}});
}

} // namespace kontavo::catalog
