// The project and cost-centre look-ups and checks that every entry screen calls.
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

namespace kontavo {

namespace {

const int kCodeWidth = 4; // PROYECTOS.PROY_COD, CENTROS.CENT_COD

// A typed code longer than the column cannot exist; asking the database would only raise a
// truncation error.
bool fits(const QString &code)
{
    return code.size() <= kCodeWidth;
}

} // namespace

QString Tfdmcnt::nom_centro(const QString &project)
{
    const QString p = project.trimmed();
    QString name;
    if (fits(p)) {
        try {
            name = m_dm.kontavo()
                       .scalar(QStringLiteral("select PROY_NOM from PROYECTOS where PROY_COD = :P"),
                               {{QStringLiteral("P"), p}})
                       .toString();
        } catch (const db::DbError &e) {
            m_dm.ENoManejada(e);
            return QString();
        }
    }
    if (name.isEmpty())
        m_dm.prompter().error(QStringLiteral("Proyecto no encontrado."));
    return name;
}

QString Tfdmcnt::nom_subcentro(const QString &project, const QString &centre)
{
    const QString p = project.trimmed();
    const QString c = centre.trimmed();
    QString name;
    if (fits(p) && fits(c)) {
        try {
            name = m_dm.kontavo()
                       .scalar(QStringLiteral(
                                   "select CENT_NOM from CENTROS where PROY_COD = :P and CENT_COD = :C"),
                               {{QStringLiteral("P"), p}, {QStringLiteral("C"), c}})
                       .toString();
        } catch (const db::DbError &e) {
            m_dm.ENoManejada(e);
            return QString();
        }
    }
    if (name.isEmpty())
        m_dm.prompter().error(QStringLiteral("Centro de costos no encontrado."));
    return name;
}

bool Tfdmcnt::valide_centro(const QString &project, const QString &centre)
{
    const QString refusal = QStringLiteral("Proyecto-Centro no encontrado.");
    // A code longer than its column cannot exist: told as not found, without asking the server.
    if (!fits(project.trimmed()) || !fits(centre.trimmed())) {
        m_dm.prompter().error(refusal);
        return false;
    }
    return m_dm.procedimiento_confirma(QStringLiteral("EXISTE_CENTRO"), {project, centre}, refusal);
}

QString Tfdmcnt::filtro_centros()
{
    if (m_dm.sucursal == 0)
        return QString();
    const QString on = m_dm.configuracion(Tfdm::kModule, QStringLiteral("COMPROBANTES"),
                                          QStringLiteral("FILTRAR CENTROS DE COSTO POR AGENCIA"));
    if (on.trimmed() != QStringLiteral("SI"))
        return QString();
    return QStringLiteral("(SUCU_ID = 0) OR (SUCU_ID = :SUCURSAL)");
}

} // namespace kontavo
