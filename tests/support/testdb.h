#pragma once

#include "app/db/connection.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace kontavo::testing {

class FbServer;

// Tests run against the embedded engine, or through a private server when the variable
// KONTAVO_TEST_MODE is "server" (the same test binary is registered for both).
enum class Mode { Embedded, Server };
Mode modeFromEnvironment();
QString modeName(Mode mode);

// Registers the embedded engine's shutdown for the end of the test process.
void shutDownEngineAtExit();

// The server shared by the tests of one process, started on first use.
FbServer &sharedServer();

// A fresh database in a temporary folder, made from SQL text, removed afterwards.
class TestDatabase
{
public:
    explicit TestDatabase(Mode mode = modeFromEnvironment());
    ~TestDatabase();

    // Creates the database and runs the scripts in order.
    void create(const QStringList &scripts = {});
    db::Connection &connection() { return *m_connection; }
    db::ConnectionSettings settings() const { return m_settings; }
    // A second attachment, as another workstation would have.
    std::unique_ptr<db::Connection> openAnother() const;
    Mode mode() const { return m_mode; }

private:
    Mode m_mode;
    QTemporaryDir m_dir;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Connection> m_connection;
};

// The message the database gave for a refused statement; empty when it was accepted.
QString refusal(db::Connection &c, const QString &sql, const QVariantHash &params = {});

// Reads a file shipped with the tests (path relative to the tests' source folder).
QString testDataFile(const QString &relative);

} // namespace kontavo::testing
