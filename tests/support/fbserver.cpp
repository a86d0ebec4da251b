#include "fbserver.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace kontavo::testing {

namespace {

const QString serverBinary = QStringLiteral("/usr/sbin/firebird");
const QString isqlBinary = QStringLiteral("/usr/bin/isql-fb");

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Debian splits the installation by architecture; the messages file, intl modules and plugins.conf
// live together under /usr/lib/<triplet>/firebird/3.0.
QString firebirdLibDir()
{
    const QDir lib(QStringLiteral("/usr/lib"));
    for (const QString &entry : lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString candidate = lib.filePath(entry + QStringLiteral("/firebird/3.0"));
        if (QFileInfo::exists(candidate + QStringLiteral("/firebird.msg")))
            return candidate;
    }
    return {};
}

QString sqlString(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

QString randomPassword()
{
    static const char alphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    for (int i = 0; i < 20; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return password;
}

sockaddr_in loopback(int port)
{
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<quint16>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return addr;
}

int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return 0;
    sockaddr_in addr = loopback(0);
    socklen_t len = sizeof addr;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr *>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr *>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    ::close(fd);
    return port;
}

bool acceptsConnections(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const sockaddr_in addr = loopback(port);
    const bool ok = ::connect(fd, reinterpret_cast<const sockaddr *>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

} // namespace

FbServer::FbServer() : m_adminPassword(randomPassword()) {}

FbServer::~FbServer()
{
    stop();
}

QString FbServer::rootDir() const
{
    return m_dir ? m_dir->path() : QString();
}

QString FbServer::dataDir() const
{
    return m_dir ? m_dir->filePath(QStringLiteral("data")) : QString();
}

QString FbServer::securityDatabase() const
{
    return m_dir->filePath(QStringLiteral("security3.fdb"));
}

QString FbServer::location(const QString &path) const
{
    return QStringLiteral("%1/%2:%3").arg(host()).arg(m_port).arg(path);
}

bool FbServer::isRunning() const
{
    return m_process.state() != QProcess::NotRunning;
}

bool FbServer::start(QString *error)
{
    if (isRunning())
        return true;
    if (!m_dir && !prepareRoot(error)) {
        m_dir.reset();
        return false;
    }
    // The port is only free when probed, so a parallel process may take it first; the login check in
    // launch() notices a foreign listener and a fresh port is tried.
    QString lastError;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (launch(&lastError))
            return true;
        stop();
    }
    return fail(error, lastError);
}

bool FbServer::prepareRoot(QString *error)
{
    if (!QFileInfo(serverBinary).isExecutable() || !QFileInfo(isqlBinary).isExecutable())
        return fail(error, QStringLiteral("Firebird server or isql-fb is not installed"));
    const QString libDir = firebirdLibDir();
    if (libDir.isEmpty())
        return fail(error, QStringLiteral("firebird.msg not found under /usr/lib/*/firebird/3.0"));

    m_dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/kontavo-fb-XXXXXX"));
    if (!m_dir->isValid())
        return fail(error, QStringLiteral("cannot create temporary folder: ") + m_dir->errorString());

    const QDir root(m_dir->path());
    for (const char *sub : {"data", "intl", "lock", "tmp"}) {
        if (!root.mkdir(QLatin1String(sub)))
            return fail(error, QStringLiteral("cannot create %1 in %2").arg(QLatin1String(sub), root.path()));
    }
    // With FIREBIRD pointing here, configuration and messages come from this folder while plugins stay
    // at their compiled-in path. fbintl.conf names $(root)/intl/fbintl, and the engine ignores its
    // character sets when that module is reached through a symlink, so the library is copied.
    for (const char *name : {"firebird.msg", "plugins.conf"}) {
        const QString target = libDir + QLatin1Char('/') + QLatin1String(name);
        if (!QFile::link(target, root.filePath(QLatin1String(name))))
            return fail(error, QStringLiteral("cannot link %1 into %2").arg(target, root.path()));
    }
    const QString intl = libDir + QStringLiteral("/intl/libfbintl.so");
    if (!QFile::copy(intl, root.filePath(QStringLiteral("intl/libfbintl.so"))))
        return fail(error, QStringLiteral("cannot copy %1 into %2").arg(intl, root.path()));
    // Without our firebird.conf in place the embedded engine below would pick the system security
    // database, so the configuration must exist first.
    m_port = 0;
    if (!writeFile(root.filePath(QStringLiteral("databases.conf")), QByteArray()) || !writeConfig(error))
        return fail(error, QStringLiteral("cannot write configuration in ") + root.path());

    // Embedded access is enough to seed the security database before the server owns it.
    const QString sql = QStringLiteral("create database %1 user 'SYSDBA';\n"
                                       "create user SYSDBA password %2 using plugin Srp;\n"
                                       "commit;\n")
                            .arg(sqlString(securityDatabase()), sqlString(m_adminPassword));
    return runIsql(sql, error);
}

bool FbServer::writeConfig(QString *error)
{
    // The port goes in the configuration: "-p" would make the server ignore RemoteBindAddress.
    const QString conf = QStringLiteral("RemoteServicePort = %1\n"
                                        "RemoteBindAddress = 127.0.0.1\n"
                                        "ServerMode = Super\n"
                                        "SecurityDatabase = %2\n"
                                        "AuthServer = Srp\n"
                                        "UserManager = Srp\n"
                                        "WireCrypt = Enabled\n"
                                        "TempDirectories = %3\n")
                             .arg(m_port)
                             .arg(securityDatabase(), m_dir->filePath(QStringLiteral("tmp")));
    if (!writeFile(m_dir->filePath(QStringLiteral("firebird.conf")), conf.toUtf8()))
        return fail(error, QStringLiteral("cannot write firebird.conf"));
    return true;
}

bool FbServer::launch(QString *error)
{
    const QDir root(m_dir->path());
    m_port = freeLoopbackPort();
    if (m_port == 0)
        return fail(error, QStringLiteral("no free TCP port on 127.0.0.1"));

    if (!writeConfig(error))
        return false;

    const QString log = root.filePath(QStringLiteral("server.log"));
    m_process.setProgram(serverBinary);
    m_process.setArguments({});
    m_process.setWorkingDirectory(root.path());
    m_process.setProcessEnvironment(childEnvironment());
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.setStandardOutputFile(log, QIODevice::Append);
    m_process.setStandardInputFile(QProcess::nullDevice());
    // A crashed test must not leave a server behind. The signal follows the thread that starts it.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return fail(error, QStringLiteral("cannot start %1: %2").arg(serverBinary, m_process.errorString()));

    const QDeadlineTimer deadline(5000);
    while (!acceptsConnections(m_port)) {
        if (m_process.waitForFinished(20))
            return fail(error, QStringLiteral("Firebird server exited with code %1 (see %2)")
                                   .arg(m_process.exitCode())
                                   .arg(log));
        if (deadline.hasExpired())
            return fail(error, QStringLiteral("Firebird server does not listen on port %1").arg(m_port));
    }

    // Proves the listener is ours and that SYSDBA authenticates over the wire.
    QString loginError;
    if (!runIsql(QStringLiteral("connect %1 user 'SYSDBA' password %2;\n")
                     .arg(sqlString(location(securityDatabase())), sqlString(m_adminPassword)),
                 &loginError))
        return fail(error, QStringLiteral("SYSDBA cannot log in on port %1: %2").arg(m_port).arg(loginError));
    return true;
}

void FbServer::stop()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Firebird 3 occasionally ignores SIGTERM (a start-up race in its shutdown thread), so after a
    // grace period it is killed the way fbguard would do it.
    m_process.terminate();
    if (!m_process.waitForFinished(2000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

bool FbServer::createUser(const QString &user, const QString &password, QString *error)
{
    // Only plain identifiers: they fold to upper case like the login name sent by the client.
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,30}$"));
    if (!identifier.match(user).hasMatch())
        return fail(error, QStringLiteral("invalid user name: ") + user);
    if (!isRunning())
        return fail(error, QStringLiteral("Firebird server is not running"));
    const QString sql = QStringLiteral("connect %1 user 'SYSDBA' password %2;\n"
                                       "create or alter user %3 password %4 using plugin Srp;\n"
                                       "commit;\n")
                            .arg(sqlString(location(securityDatabase())), sqlString(m_adminPassword), user,
                                 sqlString(password));
    return runIsql(sql, error);
}

QProcessEnvironment FbServer::childEnvironment() const
{
    const QString root = m_dir->path();
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), QStringLiteral("/usr/sbin:/usr/bin:/sbin:/bin"));
    env.insert(QStringLiteral("HOME"), root);
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("FIREBIRD"), root);
    env.insert(QStringLiteral("FIREBIRD_LOCK"), root + QStringLiteral("/lock"));
    env.insert(QStringLiteral("FIREBIRD_TMP"), root + QStringLiteral("/tmp"));
    return env;
}

// SQL, passwords included, travel on stdin so nothing reaches a command line or a shell.
bool FbServer::runIsql(const QString &sql, QString *error)
{
    QProcess isql;
    isql.setProcessEnvironment(childEnvironment());
    isql.setWorkingDirectory(m_dir->path());
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(isqlBinary, {QStringLiteral("-q"), QStringLiteral("-bail")});
    if (!isql.waitForStarted(5000))
        return fail(error, QStringLiteral("cannot start %1: %2").arg(isqlBinary, isql.errorString()));
    isql.write(sql.toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(15000)) {
        isql.kill();
        isql.waitForFinished();
        return fail(error, QStringLiteral("isql-fb timed out"));
    }
    if (isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        return fail(error, QString::fromUtf8(isql.readAll()).trimmed());
    return true;
}

} // namespace kontavo::testing
