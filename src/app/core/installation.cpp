/*
 * Finds the installation folder and builds the program's fixed file paths from it. locate() is
 * called first, with the executable's folder as the last resort, and its result goes to the
 * constructor. Each path getter appends a fixed relative name to the cleaned folder.
 * scrambleTable() reads the folder's own kontavo.ini, not the per-user file that locate()
 * consults.
 */
#include "app/core/installation.h"

#include <QDir>
#include <QSettings>

namespace kontavo {

QString Installation::locate(const QString &executableDir)
{
    const QString fromEnv = qEnvironmentVariable("KONTAVO_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    // In user scope QSettings falls back to the system-wide file when the user's file lacks the
    // key, so either file can name the folder.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("kontavo"),
                       QStringLiteral("kontavo"));
    const QString fromSettings = settings.value(QStringLiteral("instalacion/directorio")).toString();
    if (!fromSettings.isEmpty())
        return QDir::cleanPath(fromSettings);
    return QDir::cleanPath(executableDir);
}

Installation::Installation(const QString &directory) : m_dir(QDir::cleanPath(directory)) {}

QString Installation::settingsFile() const
{
    return m_dir + QStringLiteral("/kontavo.ini");
}

QString Installation::connectionFile() const
{
    return m_dir + QStringLiteral("/conexion.cfg");
}

QString Installation::errorLog() const
{
    return m_dir + QStringLiteral("/ERRORES.TXT");
}

QString Installation::reportsFolder() const
{
    return m_dir + QStringLiteral("/contabilidad/Reportes");
}

std::array<int, 3> Installation::scrambleTable() const
{
    QSettings settings(settingsFile(), QSettings::IniFormat);
    const QStringList parts = settings.value(QStringLiteral("lanzador/tabla_clave")).toStringList();
    // Anything but exactly three integer entries gives the whole default table, never a partly
    // read one.
    if (parts.size() != 3)
        return defaultScrambleTable();
    std::array<int, 3> table{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        table[size_t(i)] = parts.at(i).trimmed().toInt(&ok);
        if (!ok)
            return defaultScrambleTable();
    }
    return table;
}

} // namespace kontavo
