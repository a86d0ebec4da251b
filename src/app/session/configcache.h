#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace kontavo {
namespace db {
class Connection;
}

// The whole CONFIGURACION table in memory; lookups match the three key columns exactly.
class ConfigurationCache
{
public:
    void load(db::Connection &company);
    void clear() { m_values.clear(); }
    std::optional<QString> value(const QString &module, const QString &category, const QString &property) const;
    int size() const { return int(m_values.size()); }

private:
    static QString key(const QString &module, const QString &category, const QString &property);
    QHash<QString, QString> m_values;
};

} // namespace kontavo
