#pragma once

#include <QString>

namespace kontavo::db {

// Where the databases live. A local folder opens the files with the embedded engine;
// "host:/folder" or "host/port:/folder" goes through a Firebird server.
class DatabaseLocation
{
public:
    static DatabaseLocation parse(const QString &text);

    bool isValid() const { return !m_folder.isEmpty(); }
    bool isServer() const { return !m_host.isEmpty(); }
    const QString &host() const { return m_host; }
    int port() const { return m_port; } // 0: the server's default
    const QString &folder() const { return m_folder; }

    // The connection string of a database file under the location, e.g. "datos/general.fdb".
    QString connectString(const QString &relativeFile) const;

private:
    QString m_host;
    int m_port = 0;
    QString m_folder;
};

} // namespace kontavo::db
