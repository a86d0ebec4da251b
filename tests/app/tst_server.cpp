/*
 * Creates a server user, then logs into a freshly created database through the shared server,
 * first as that user and then with a wrong password, so that the server itself does the
 * authenticating. The database is created over an administrator connection whose object goes out
 * of scope before any user login.
 */
#include "app/db/connection.h"
#include "fbserver.h"
#include "testdb.h"

#include <QTest>

using namespace kontavo::db;
using kontavo::testing::FbServer;

// Through a server, the server checks the user's password: the right one logs in, a wrong
// one is refused with the server's own message.
class TestServer : public QObject
{
    Q_OBJECT

private slots:
    void serverChecksThePassword()
    {
        FbServer &server = kontavo::testing::sharedServer();
        QString error;
        // The password holds an apostrophe and a space, so it must reach the server unaltered for
        // the later login to succeed.
        const QString password = QStringLiteral("Cl@ve'segura 1");
        QVERIFY2(server.createUser(QStringLiteral("CONTADOR"), password, &error), qPrintable(error));

        const QString file = server.dataDir() + QStringLiteral("/login.fdb");
        // The path is built from server.location(), so the database is reached through the server
        // rather than as a local file. The user settings below copy it and change only the
        // credentials.
        ConnectionSettings admin{server.location(server.dataDir()) + QStringLiteral("/login.fdb"),
                                 server.adminUser(), server.adminPassword(), false};
        {
            Connection c;
            c.create(admin);
            c.exec(QStringLiteral("create table T (A integer)"));
        }

        ConnectionSettings user = admin;
        user.user = QStringLiteral("CONTADOR");
        user.password = password;
        Connection ok;
        ok.open(user);
        // current_user shows that the session belongs to CONTADOR, not to the administrator who
        // created the database.
        QCOMPARE(ok.scalar(QStringLiteral("select current_user from RDB$DATABASE")).toString(),
                 QStringLiteral("CONTADOR"));
        ok.close();

        user.password = QStringLiteral("otra");
        Connection refused;
        try {
            // open must throw DbError; reaching QFAIL means the server accepted the wrong
            // password.
            refused.open(user);
            QFAIL("a wrong password logged in");
        } catch (const DbError &e) {
            QVERIFY2(e.message().contains(QStringLiteral("Your user name and password are not defined")),
                     qPrintable(e.message()));
        }
        // A refused open must leave the connection closed.
        QVERIFY(!refused.isOpen());
        Q_UNUSED(file);
    }
};

QTEST_GUILESS_MAIN(TestServer)
#include "tst_server.moc"
