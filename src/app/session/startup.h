#pragma once

#include <QString>
#include <QStringList>

namespace kontavo {
namespace db {
struct ConnectionSettings;
}

class Tfdm;
class Tfdmcnt;

// The launcher's command line: "ENTRADA", user, company, scrambled password, location,
// an unused position, the automatic-run code and its four arguments.
struct LaunchArguments
{
    QStringList raw; // positions 1.. (the program name excluded)
    QString at(int position) const { return position >= 1 && position <= raw.size() ? raw.at(position - 1) : QString(); }
    bool valid() const { return at(1) == QStringLiteral("ENTRADA") && !at(4).isEmpty(); }
    QString user() const { return at(2); }
    QString company() const { return at(3); }
    QString scrambledPassword() const { return at(4); }
    QString location() const { return at(5); }
    QString autoRun() const { return at(7); }
    QStringList autoRunArguments() const { return {at(8), at(9), at(10), at(11)}; }
};

// Connection and login, in the order the module has always followed. Every failure goes
// through the error path; the result tells the main window what to do next.
class Startup
{
public:
    enum class Outcome {
        LoggedIn,
        Retry, // a connection step failed: no session yet, try again at the next activation
        Exit   // the program ends (exit status 1)
    };

    Startup(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args);

    // The database location: position 5, else "conexion.cfg" less its last two characters.
    QString ubicaciondb();
    // Part one: both connections, the configuration, the revision label, the FECCON stamp.
    Outcome connect();
    // Part two: administrator flag, names, company, colours, the user's session period.
    Outcome login();

    QString revision() const { return m_revision; } // appended to "Rev: 2024/10/31 BD: "
    QString companyNameForDisplay() const { return m_companyName; }

    // Clears the user's connection stamp when the main window closes.
    static void clearConnectionStamp(Tfdm &dm);

private:
    void checkEmbeddedPassword(const db::ConnectionSettings &general, const QString &password);

    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    LaunchArguments m_args;
    QString m_revision;
    QString m_companyName;
};

} // namespace kontavo
