/*
 * Loads projects into a client dataset with their cost centres as a nested detail set, and stores
 * or drops changes at both levels together. abra must run first. It sets the project query with
 * the session's branch as a parameter, adds the centre detail, and fetches the projects. centros
 * then hands out a project row's centre set. grabe checks the store right before applying updates,
 * and descarte cancels them.
 */
#include "catalog/centros/proyectoscentros.h"

#include "app/db/clientdataset.h"
#include "app/db/connection.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "catalog/centros/columnas.h"

namespace kontavo::catalog {

ProyectosCentros::ProyectosCentros(Tfdm &dm, Tfdmcnt &cnt, QObject *parent)
    : QObject(parent), m_dm(dm), m_cnt(cnt), m_proyectos(new db::ClientDataSet(&dm.kontavo(), this))
{
    m_proyectos->setObjectName(QStringLiteral("CProyectos"));
}

bool ProyectosCentros::abra()
{
    const QString filter = m_cnt.filtro_centros();
    // The session's filter is added to the centre query in parentheses, so any or-terms inside it
    // stay bound together and can't override the project condition.
    m_filtrado = !filter.isEmpty();
    // The session's branch rides along as a column of every project, so the nested centre
    // query can bind it like the project code.
    m_proyectos->setCommandText(
        QStringLiteral("select PROY_COD, PROY_NOM, cast(:SUCURSAL as integer) as SUCURSAL "
                       "from PROYECTOS order by PROY_COD"));
    m_proyectos->setParam(QStringLiteral("SUCURSAL"), m_dm.sucursal);
    m_proyectos->setUpdateTable(QStringLiteral("PROYECTOS"));
    // The detail is added only on the first call, so opening again does not stack a second centre
    // set.
    if (m_proyectos->detailCount() == 0) {
        QString centres = QStringLiteral("select PROY_COD, CENT_COD, CENT_NOM, SUCU_ID from CENTROS "
                                         "where PROY_COD = :PROY_COD");
        if (m_filtrado)
            centres += QStringLiteral(" and (") + filter + u')';
        m_proyectos->addDetail({QStringLiteral("CENTROS"),
                                centres + QStringLiteral(" order by CENT_COD"),
                                QStringLiteral("CENTROS"),
                                {},
                                {{col::PROY_COD, col::PROY_COD}}});
    }
    // Together with fetchAll, this reads every project when the set opens.
    m_proyectos->setPacketRecords(-1);
    m_proyectos->setRequired(col::PROY_COD, true);
    m_proyectos->setRequired(col::PROY_NOM, true);
    try {
        m_proyectos->open();
        m_proyectos->fetchAll();
    } catch (const db::DbError &e) {
        m_dm.ManejarError(m_proyectos.data(), e);
        return false;
    }
    return true;
}

// A row out of range gives null. The name and required fields are set on every call, so a set read
// for the first time gets them too.
db::ClientDataSet *ProyectosCentros::centros(int proyecto)
{
    if (proyecto < 0 || proyecto >= m_proyectos->rowCount())
        return nullptr;
    try {
        db::ClientDataSet *set = m_proyectos->detail(proyecto, 0);
        set->setObjectName(QStringLiteral("CCentros"));
        set->setRequired(col::CENT_COD, true);
        set->setRequired(col::CENT_NOM, true);
        return set;
    } catch (const db::DbError &e) {
        m_dm.ManejarError(m_proyectos.data(), e);
        return nullptr;
    }
}

int ProyectosCentros::nuevoCentro(int proyecto)
{
    db::ClientDataSet *set = centros(proyecto);
    if (!set)
        return -1;
    const int row = set->appendRow();
    // The link gives it the project; say so explicitly for a project typed but not yet stored.
    set->setValue(row, col::PROY_COD, m_proyectos->value(proyecto, col::PROY_COD));
    return row;
}

// A failed query is passed to ENoManejada, and an empty list is returned.
QVector<ProyectosCentros::Sucursal> ProyectosCentros::sucursales()
{
    QVector<Sucursal> out;
    try {
        const db::QueryResult r = m_dm.kontavo().select(
            QStringLiteral("select SUCU_ID, SUCU_NOMBRE from SUCURSALES order by SUCU_ID"));
        for (const db::Row &row : r.rows)
            out.append({row[0].toInt(), row[1].toString()});
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
    }
    return out;
}

bool ProyectosCentros::pendientes() const
{
    // A closed set reports no pending changes.
    return m_proyectos->isOpen() && m_proyectos->hasPendingChanges();
}

bool ProyectosCentros::puedeGrabar()
{
    // Checks right 20 of the module; on refusal the user is told before false is returned.
    if (m_dm.valide_acceso(Tfdm::kModule, kOpcionGrabar))
        return true;
    m_dm.prompter().error(QStringLiteral("Acceso no permitido. NO se grabarán los cambios."));
    return false;
}

bool ProyectosCentros::grabe()
{
    if (!puedeGrabar())
        return false;
    try {
        m_proyectos->applyUpdates(0);
    } catch (const db::DbError &e) {
        m_dm.ManejarError(m_proyectos.data(), e);
        return false;
    }
    return true;
}

void ProyectosCentros::descarte()
{
    m_proyectos->cancelUpdates();
}

} // namespace kontavo::catalog
