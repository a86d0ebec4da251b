/*
 * Sets up throwaway Firebird databases for tests, either through the embedded engine in a
 * temporary folder or as a file in the data folder of one server shared by the whole process.
 * sharedServer starts that server on first use. TestDatabase only fixes its connection settings in
 * create, so create must run before connection() or openAnother() are used. Engine shutdown is
 * registered once as a Qt post routine. refusal and testDataFile turn database errors and shipped
 * files into strings that tests can compare.
 */
#include "testdb.h"

#include "app/db/sqlscript.h"
#include "fbserver.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <stdexcept>

namespace kontavo::testing {

Mode modeFromEnvironment()
{
    // Case-insensitive, so "SERVER" also selects the server. An unset variable or any other value
    // selects Embedded.
    return qEnvironmentVariable("KONTAVO_TEST_MODE").compare(QStringLiteral("server"), Qt::CaseInsensitive) == 0
               ? Mode::Server
               : Mode::Embedded;
}

QString modeName(Mode mode)
{
    return mode == Mode::Server ? QStringLiteral("server") : QStringLiteral("embedded");
}

FbServer &sharedServer()
{
    // A function-local static, built once per process. If the server has stopped, the next call
    // starts it again.
    static FbServer server;
    if (!server.isRunning()) {
        QString error;
        if (!server.start(&error))
            throw std::runtime_error("No se pudo iniciar el servidor Firebird de pruebas: " + error.toStdString());
    }
    return server;
}

void shutDownEngineAtExit()
{
    // The embedded engine's threads must end before the process does.
    static const bool registered = (qAddPostRoutine(&db::Connection::shutdownEngine), true);
    Q_UNUSED(registered);
}

TestDatabase::TestDatabase(Mode mode) : m_mode(mode)
{
    shutDownEngineAtExit();
    if (!m_dir.isValid())
        throw std::runtime_error("No se pudo crear la carpeta temporal");
}

TestDatabase::~TestDatabase()
{
    m_connection.reset();
}

void TestDatabase::create(const QStringList &scripts)
{
    if (m_mode == Mode::Server) {
        FbServer &server = sharedServer();
        // The database file is named after the unique temporary folder, for example ".../abc123"
        // gives "<dataDir>/abc123.fdb", so databases from different objects never share a file in
        // the common data folder.
        const QString file = server.dataDir() + QStringLiteral("/%1.fdb").arg(QFileInfo(m_dir.path()).fileName());
        m_settings.database = QStringLiteral("%1/%2:%3").arg(server.host()).arg(server.port()).arg(file);
        m_settings.user = server.adminUser();
        m_settings.password = server.adminPassword();
        m_settings.embedded = false;
    } else {
        m_settings.database = m_dir.filePath(QStringLiteral("prueba.fdb"));
        // Embedded mode sets a user but no password.
        m_settings.user = QStringLiteral("SYSDBA");
        m_settings.embedded = true;
    }
    m_connection = std::make_unique<db::Connection>();
    // Only the creating attachment gets asyncWrites. m_settings stays unchanged, so settings() and
    // openAnother() never inherit it.
    db::ConnectionSettings scratch = m_settings;
    scratch.asyncWrites = true;
    m_connection->create(scratch);
    for (const QString &script : scripts)
        db::runScript(*m_connection, script);
}

std::unique_ptr<db::Connection> TestDatabase::openAnother() const
{
    auto c = std::make_unique<db::Connection>();
    // Depends on create having filled m_settings.
    c->open(m_settings);
    return c;
}

QString testDataFile(const QString &relative)
{
    QFile f(QStringLiteral(KONTAVO_TESTS_DIR "/") + relative);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("No se encontró el archivo de prueba " + relative.toStdString());
    return QString::fromUtf8(f.readAll());
}

QString refusal(db::Connection &c, const QString &sql, const QVariantHash &params)
{
    // Only db::DbError is turned into a message; any other exception propagates to the test.
    try {
        c.exec(sql, params);
    } catch (const db::DbError &e) {
        return e.message();
    }
    return QString();
}

} // namespace kontavo::testing
