/*
 * Keeps one TfdmArt per central data module, found again by object name, and looks up article
 * descriptions.
 */
#include "inventory/model/dmart.h"

#include "app/db/dberror.h"
#include "app/session/dm.h"

namespace kontavo {

// Parenting to dm makes it the owner; the object name set next is what de searches for.
TfdmArt::TfdmArt(Tfdm &dm) : QObject(&dm), m_dm(dm)
{
    setObjectName(QStringLiteral("dmArt"));
}

TfdmArt &TfdmArt::de(Tfdm &dm)
{
    // Only direct children are searched, so later calls return the same object.
    if (auto *existing = dm.findChild<TfdmArt *>(QStringLiteral("dmArt"), Qt::FindDirectChildrenOnly))
        return *existing;
    return *new TfdmArt(dm);
}

QString TfdmArt::desc_articulo(const QString &code)
{
    const QString c = code.trimmed();
    // A longer code cannot be stored in that column, so no query runs.
    if (c.isEmpty() || c.size() > 15) // ARTICULO.ARTI_COD
        return QString();
    try {
        return m_dm.kontavo()
            .scalar(QStringLiteral("select ARTI_DES from ARTICULO where ARTI_COD = :C"), {{QStringLiteral("C"), c}})
            .toString()
            .trimmed();
    } catch (const db::DbError &e) {
        m_dm.ManejarError(nullptr, e);
        return QString();
    }
}

} // namespace kontavo
