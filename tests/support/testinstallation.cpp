/*
 * Builds a complete installation for login tests. An Installer writes it into "instalacion" inside
 * the temporary folder and adds the company "EMPRESA". In server mode the installation's location
 * points to a per-object folder under the shared server's data directory. arguments builds the
 * launcher's command line, with the password scrambled by the installation's own table. session
 * wires a prompter and data modules into a Startup without connecting, and login then runs connect
 * followed by login.
 */
#include "testinstallation.h"

#include "app/core/password.h"
#include "fbserver.h"

#include <QDir>
#include <QFileInfo>

namespace kontavo::testing {

TestInstallation::TestInstallation(Mode mode) : m_mode(mode)
{
    shutDownEngineAtExit();
    // m_dir is declared before m_installer, so folder() already names a valid temporary path here.
    m_installer = std::make_unique<admin::Installer>(folder());
    m_installer->setScratch(true);
    if (mode == Mode::Server) {
        FbServer &server = sharedServer();
        // In server mode each installation gets its own data folder with a "datos" subfolder,
        // created before the installer needs it. In embedded mode m_location keeps its default
        // value.
        const QString data = server.dataDir() + u'/' + QFileInfo(m_dir.path()).fileName();
        QDir().mkpath(data + QStringLiteral("/datos"));
        m_location = server.location(data);
        m_installer->setServerAdministrator(server.adminUser(), server.adminPassword());
    }
    m_installer->createInstallation(m_location);
    m_installer->addCompany({QStringLiteral("EMPRESA"), QStringLiteral("Distribuidora del Caribe S.A.S."),
                             QStringLiteral("890900608"), QStringLiteral("9"), QStringLiteral("Cra. 54 # 68-80"),
                             QStringLiteral("Barranquilla"), QStringLiteral("605 555 0199"), QString()});
}

QStringList TestInstallation::arguments(const QString &user, const QString &password, const QString &company) const
{
    const auto scrambled = scramblePassword(password, Installation(folder()).scrambleTable());
    // The order of the arguments is fixed: keyword, user, company, scrambled password, location. A
    // password that cannot be scrambled becomes an empty argument.
    return {QStringLiteral("ENTRADA"), user, company, scrambled.value_or(QString()), m_location};
}

std::unique_ptr<TestInstallation::Session> TestInstallation::session(const QStringList &args) const
{
    auto s = std::make_unique<Session>();
    s->dm.setInstallation(Installation(folder()));
    // The prompter is a member of the same heap-allocated Session, so the pointer stays valid for
    // as long as the Session lives.
    s->dm.setPrompter(&s->prompter);
    s->startup = std::make_unique<Startup>(s->dm, s->cnt, LaunchArguments{args});
    return s;
}

std::unique_ptr<TestInstallation::Session> TestInstallation::login(const QString &user, const QString &password) const
{
    auto s = session(arguments(user, password));
    // The && means login runs only after connect reaches LoggedIn. Any other outcome leaves
    // loggedIn false.
    s->loggedIn = s->startup->connect() == Startup::Outcome::LoggedIn &&
                  s->startup->login() == Startup::Outcome::LoggedIn;
    return s;
}

void TestInstallation::setConfig(const QString &property, const QString &value)
{
    // Writes through the installer's company connection, not the session's. A property with no
    // matching row changes nothing and raises no error.
    auto c = m_installer->openCompany(QStringLiteral("EMPRESA"));
    c->exec(QStringLiteral("update CONFIGURACION set CONF_VALOR = :V where CONF_PROPIEDAD = :P"),
            {{QStringLiteral("V"), value}, {QStringLiteral("P"), property}});
}

} // namespace kontavo::testing
