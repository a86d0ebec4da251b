/*
 * Parses a location typed by the user into a host, port and folder, and builds connection strings
 * for files under it. A text that matches "host[/port]:path" becomes a server location, and any
 * other text becomes an absolute local folder.
 */
#include "app/db/location.h"

#include <QDir>
#include <QRegularExpression>

namespace kontavo::db {

DatabaseLocation DatabaseLocation::parse(const QString &text)
{
    DatabaseLocation loc;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return loc;
    // A one-letter prefix is a Windows drive ("C:/datos"), not a host.
    static const QRegularExpression server(QStringLiteral("^([^/:\\\\]{2,}?)(?:/(\\d{1,5}))?:(.+)$"));
    // For "server/3050:/datos" the host is "server", the port 3050 and the folder "/datos";
    // without "/port" the port stays 0. The host may not contain '/', ':' or '\'.
    const auto m = server.match(t);
    if (m.hasMatch()) {
        loc.m_host = m.captured(1);
        loc.m_port = m.captured(2).toInt();
        loc.m_folder = m.captured(3);
        return loc;
    }
    // Any other text is a local folder, made absolute against the working directory and cleaned,
    // e.g. "datos" becomes "<cwd>/datos".
    loc.m_folder = QDir::cleanPath(QDir(t).absolutePath());
    return loc;
}

QString DatabaseLocation::connectString(const QString &relativeFile) const
{
    QString folder = m_folder;
    // Trailing separators are dropped but a lone "/" is kept, so "/datos/" with "general.fdb"
    // gives "/datos/general.fdb"; a server location then adds "host:" or "host/port:" in front.
    while (folder.size() > 1 && (folder.endsWith(u'/') || folder.endsWith(u'\\')))
        folder.chop(1);
    const QString path = folder + u'/' + relativeFile;
    if (!isServer())
        return path;
    return m_port ? QStringLiteral("%1/%2:%3").arg(m_host).arg(m_port).arg(path) : m_host + u':' + path;
}

} // namespace kontavo::db
