#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

class QTemporaryDir;

namespace kontavo::testing {

// A private Firebird 3 SuperServer for tests: own port on 127.0.0.1, own configuration, security
// database, lock and temp folders, so it never touches or collides with a system installation.
class FbServer
{
public:
    FbServer();
    ~FbServer();
    FbServer(const FbServer &) = delete;
    FbServer &operator=(const FbServer &) = delete;

    // Starts the server and returns once SYSDBA can log in through it.
    bool start(QString *error);
    void stop();
    bool isRunning() const;

    int port() const { return m_port; }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QString rootDir() const;
    QString dataDir() const;

    // Creates or updates an Srp user in the server's security database; the server must be running.
    bool createUser(const QString &user, const QString &password, QString *error);

    QString adminUser() const { return QStringLiteral("SYSDBA"); }
    QString adminPassword() const { return m_adminPassword; }

    // "127.0.0.1/<port>:<path>", the remote form understood by the default client library.
    QString location(const QString &path) const;

private:
    bool prepareRoot(QString *error);
    bool writeConfig(QString *error);
    bool launch(QString *error);
    bool runIsql(const QString &sql, QString *error);
    QProcessEnvironment childEnvironment() const;
    QString securityDatabase() const;

    std::unique_ptr<QTemporaryDir> m_dir;
    QProcess m_process;
    QString m_adminPassword;
    int m_port = 0;
};

} // namespace kontavo::testing
