// The account look-ups and checks that every entry screen calls.
#include "app/db/procedures.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

namespace kontavo {

QString Tfdmcnt::nom_cuenta(const QString &code)
{
    try {
        const db::QueryResult r = m_dm.kontavo().select(
            QStringLiteral("select CUEN_NOM, CUEN_ACTIVA from CUENTAS where CUEN_COD = :C"), {{QStringLiteral("C"), code}});
        if (r.rows.isEmpty())
            return QString();
        if (r.rows[0][1].toString() == QStringLiteral("N")) {
            m_dm.prompter().error(QStringLiteral("La cuenta ") + code + QStringLiteral(" está inactiva."));
            return QString();
        }
        return r.rows[0][0].toString();
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return QString();
    }
}

bool Tfdmcnt::valide_cuenta(const QString &code)
{
    int error = -1;
    try {
        const db::ProcedureQuery q =
            db::selectFromProcedure(m_dm.kontavo(), QStringLiteral("VALIDE_CUENTA_C"), {code});
        error = m_dm.kontavo().scalar(q.sql, q.params).toInt();
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return false;
    }
    Prompter &p = m_dm.prompter();
    switch (error) {
    case 0:
        return true;
    case 1:
        if (!m_dm.valide_acceso(Tfdm::kModule, 0)) {
            m_dm.acceso_denegado();
            return false;
        }
        if (!p.question(QStringLiteral("La cuenta especificada no existe. Desea Crearla?")))
            return false;
        codigo_seleccionado = code;
        emit crearCuentaSolicitada();
        return true;
    case 2:
        p.error(QStringLiteral("El código de cuenta está incompleto o demasiado largo."));
        return false;
    case 3:
        p.error(QStringLiteral("La cuenta es de nivel inferior al mínimo afectable."));
        return false;
    case 4:
        p.error(QStringLiteral("La cuenta indicada tiene auxiliares definidos."));
        return false;
    default:
        return false;
    }
}

QString Tfdmcnt::padre(const QString &code)
{
    try {
        const db::ProcedureQuery q = db::selectFromProcedure(m_dm.kontavo(), QStringLiteral("PADRE"), {code});
        return m_dm.kontavo().scalar(q.sql, q.params).toString();
    } catch (const db::DbError &e) {
        m_dm.ENoManejada(e);
        return QString();
    }
}

} // namespace kontavo
