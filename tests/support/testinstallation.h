#pragma once

#include "admin/installer.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/dmter.h"
#include "app/session/prompter.h"
#include "app/session/startup.h"
#include "testdb.h"

#include <QTemporaryDir>

#include <memory>

namespace kontavo::testing {

// A real installation in a temporary folder (embedded, or through the test server), with
// company "EMPRESA" and the users a test adds, and sessions logged into it.
class TestInstallation
{
public:
    explicit TestInstallation(Mode mode = modeFromEnvironment());

    admin::Installer &installer() { return *m_installer; }
    QString folder() const { return m_dir.filePath(QStringLiteral("instalacion")); }
    QString location() const { return m_location; }
    Mode mode() const { return m_mode; }

    // The launcher's command line for a user.
    QStringList arguments(const QString &user, const QString &password,
                          const QString &company = QStringLiteral("EMPRESA")) const;

    struct Session
    {
        ScriptedPrompter prompter;
        Tfdm dm;
        Tfdmcnt cnt{dm};
        Tfdmter ter{dm};
        std::unique_ptr<Startup> startup;
        bool loggedIn = false;
    };
    // A session for the arguments, not yet connected.
    std::unique_ptr<Session> session(const QStringList &args) const;
    // A session connected and logged in (check `loggedIn`).
    std::unique_ptr<Session> login(const QString &user, const QString &password) const;

    // Changes a configuration value of the company.
    void setConfig(const QString &property, const QString &value);

private:
    Mode m_mode;
    QTemporaryDir m_dir;
    QString m_location;
    std::unique_ptr<admin::Installer> m_installer;
};

} // namespace kontavo::testing
