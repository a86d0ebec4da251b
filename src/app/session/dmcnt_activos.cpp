// The asset look-up that voucher entry, posting, templates, opening balances and the
// depreciation screens call.
#include "app/session/dm.h"
#include "app/session/dmcnt.h"

namespace kontavo {

QString Tfdmcnt::desc_activo(const QString &code)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || c.size() > 15) // ACTIVOS_FIJOS.ACFJ_COD
        return QString();
    try {
        return m_dm.kontavo()
            .scalar(QStringLiteral("select ACFJ_DESC from ACTIVOS_FIJOS where ACFJ_COD = :C"), {{QStringLiteral("C"), c}})
            .toString()
            .trimmed();
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return QString();
    }
}

} // namespace kontavo
