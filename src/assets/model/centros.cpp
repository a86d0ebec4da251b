/*
 * Edits the cost-centre shares of one asset through a client dataset on ACTIVOS_CENTROS, keyed by
 * asset and item. abra loads the asset's rows and marks project, centre and percentage as
 * required. New rows and edits stay in the dataset until grabe checks the total and applies them,
 * or descarte cancels them.
 */
#include "assets/model/centros.h"

#include "app/db/clientdataset.h"
#include "app/session/dm.h"
#include "assets/model/columnas.h"

namespace kontavo::assets {

CentrosActivo::CentrosActivo(Tfdm &dm, const QString &code, QObject *parent)
    : QObject(parent), m_dm(dm), m_codigo(code.trimmed()), m_filas(new db::ClientDataSet(&dm.kontavo(), this))
{
    m_filas->setObjectName(QStringLiteral("CCentrosActivo"));
}

bool CentrosActivo::abra()
{
    m_filas->setCommandText(QStringLiteral("select ACFJ_COD, ACCE_ITEM, ACCE_PROY, ACCE_CENTRO, ACCE_PORC "
                                           "from ACTIVOS_CENTROS where ACFJ_COD = :C order by ACCE_ITEM"));
    m_filas->setParam(QStringLiteral("C"), m_codigo);
    m_filas->setUpdateTable(QStringLiteral("ACTIVOS_CENTROS"), {col::ACFJ_COD, col::ACCE_ITEM});
    m_filas->setPacketRecords(-1);
    try {
        m_filas->open();
        // Every row is fetched, so nueva's largest item and total cover the asset's whole list.
        m_filas->fetchAll();
        m_filas->setRequired(col::ACCE_PROY, true);
        m_filas->setRequired(col::ACCE_CENTRO, true);
        m_filas->setRequired(col::ACCE_PORC, true);
    } catch (const db::DbError &e) {
        m_dm.ManejarError(m_filas.data(), e);
        return false;
    }
    return true;
}

int CentrosActivo::nueva()
{
    // Items 1, 2 and 5 give a new item 6. The next item follows the largest one, not the row
    // count, so gaps left by deleted rows never cause a clash.
    int item = 0;
    for (int r = 0; r < m_filas->rowCount(); ++r)
        item = qMax(item, m_filas->value(r, col::ACCE_ITEM).toInt());
    const int row = m_filas->appendRow();
    m_filas->setValue(row, col::ACFJ_COD, m_codigo);
    m_filas->setValue(row, col::ACCE_ITEM, item + 1);
    return row;
}

Money CentrosActivo::total() const
{
    Money sum;
    for (int r = 0; r < m_filas->rowCount(); ++r) {
        const db::Value v = m_filas->value(r, col::ACCE_PORC);
        // Blank percentages add nothing to the sum.
        if (!db::isNull(v))
            sum += v.value<Money>();
    }
    return sum;
}

bool CentrosActivo::grabe()
{
    const Money sum = total();
    // No rows: the asset's depreciation is not shared (it goes to no centre).
    if (m_filas->rowCount() > 0 && sum != Money::fromInteger(100)) {
        // Shares of 60 and 30 sum to 90, so nothing is stored and the message reports the total to
        // two decimals.
        m_dm.prompter().error(QStringLiteral("Los porcentajes de los centros deben sumar 100. Suman ") +
                              sum.toString(2) + u'.');
        return false;
    }
    try {
        m_filas->applyUpdates(0);
    } catch (const db::DbError &e) {
        m_dm.ManejarError(m_filas.data(), e);
        return false;
    }
    return true;
}

void CentrosActivo::descarte()
{
    // Drops every pending insert, edit and delete since the last successful save.
    m_filas->cancelUpdates();
}

} // namespace kontavo::assets
