/*
 * Loads every row of CONFIGURACION from the company connection into one hash keyed by module,
 * category and property, and answers later lookups from that hash alone. load builds a fresh hash
 * and replaces the old one only after the whole result has been read.
 */
#include "app/session/configcache.h"

#include "app/db/connection.h"

namespace kontavo {

QString ConfigurationCache::key(const QString &module, const QString &category, const QString &property)
{
    // The U+001F separator keeps ("A","BC","D") and ("AB","C","D") apart, as long as no part
    // contains that character.
    return module + QChar(0x1F) + category + QChar(0x1F) + property;
}

void ConfigurationCache::load(db::Connection &company)
{
    const db::QueryResult r = company.select(
        QStringLiteral("select CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR from CONFIGURACION"));
    QHash<QString, QString> values;
    values.reserve(r.rows.size());
    // A duplicate key keeps the value of the last row read, since insert replaces.
    for (const db::Row &row : r.rows)
        values.insert(key(row[0].toString(), row[1].toString(), row[2].toString()), row[3].toString());
    m_values = std::move(values);
}

std::optional<QString> ConfigurationCache::value(const QString &module, const QString &category,
                                                 const QString &property) const
{
    const auto it = m_values.constFind(key(module, category, property));
    if (it == m_values.constEnd())
        return std::nullopt;
    return it.value();
}

} // namespace kontavo
