#pragma once

#include <QString>
#include <array>

namespace kontavo {

// The installation folder and its settings. Without a registry the folder is found from,
// in order: the environment variable KONTAVO_DIR; the user's or the system's settings file
// (kontavo/kontavo.ini, key instalacion/directorio); the folder that holds the executable.
class Installation
{
public:
    static QString locate(const QString &executableDir);

    explicit Installation(const QString &directory);
    const QString &directory() const { return m_dir; }

    QString settingsFile() const;   // <folder>/kontavo.ini
    QString connectionFile() const; // <folder>/conexion.cfg
    QString errorLog() const;       // <folder>/ERRORES.TXT
    QString reportsFolder() const;  // <folder>/contabilidad/Reportes

    // The launcher's password table (setting lanzador/tabla_clave, three integers).
    std::array<int, 3> scrambleTable() const;
    static std::array<int, 3> defaultScrambleTable() { return {7, 3, 5}; }

private:
    QString m_dir;
};

} // namespace kontavo
