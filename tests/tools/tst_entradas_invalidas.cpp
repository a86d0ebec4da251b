// What the admin command refuses, and what it leaves behind when it does: nothing.
#include "admin/installer.h"
#include "testinstallation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace kontavo;
using namespace kontavo::admin;

namespace {

// Result of one admin command run. status stays -1 when the run timed out, in which case output
// and errors also stay empty, or when the process did not exit normally.
struct Run
{
    int status = -1;
    QString output;
    QString errors;
};

Run runAdmin(const QStringList &arguments)
{
    QProcess p;
    // KONTAVO_ADMIN is a compile-time definition giving the path of the admin executable.
    p.start(QStringLiteral(KONTAVO_ADMIN), arguments);
    // Closing stdin at once makes any prompt read end of input instead of waiting forever.
    p.closeWriteChannel();
    Run r;
    // Two minutes at most; a hung command is killed and reported with status -1.
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    // A crash also yields -1, so the tests' check of status > 0 accepts only a normal nonzero
    // exit.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.output = QString::fromLocal8Bit(p.readAllStandardOutput());
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

// Runs a count query with its :U parameter bound to the given user code.
int rows(db::Connection &c, const QString &sql, const QString &user)
{
    return c.scalar(sql, {{QStringLiteral("U"), user}}).toInt();
}

} // namespace

class TestEntradasInvalidas : public QObject
{
    Q_OBJECT

private slots:
    void folderWithoutInstallationIsLeftUntouched_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("actualizar") << QStringList{"actualizar"};
        QTest::newRow("usuario") << QStringList{"usuario",  "CONTADOR", "--nombre",
                                                "Contador", "--clave",  "x1"};
    }
    void folderWithoutInstallationIsLeftUntouched()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        // Inserts the folder just after the subcommand, giving for example usuario <folder>
        // CONTADOR --nombre Contador --clave x1.
        arguments.insert(1, dir.path());
        const Run r = runAdmin(arguments);
        QVERIFY2(r.status > 0, qPrintable(r.errors));
        QVERIFY2(r.errors.contains("no es una instalación"), qPrintable(r.errors));
        // Hidden entries are listed too, so even a stray lock or config file left behind would
        // fail the test.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

    // Refused by its own message before any database is opened: the folder holds no installation,
    // so a refusal that came later would say that instead.
    void badUserNameIsRefusedBeforeAnyDatabase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("longer than its column") << QString(61, 'N');
        QTest::newRow("outside the character set") << "Contador €";
    }
    void badUserNameIsRefusedBeforeAnyDatabase()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        UserInfo user;
        user.code = "CONTADOR";
        user.name = name;
        user.password = "clave1";
        try {
            Installer(dir.path()).setUser(user);
            QFAIL("the user was accepted");
        } catch (const db::DbError &e) {
            // The message must begin with the offending name in quotes; anything after it is not
            // checked.
            QVERIFY2(e.message().startsWith(QStringLiteral("Nombre de usuario no válido: \"%1\"").arg(name)),
                     qPrintable(e.message()));
        }
    }

    // A second company that does not open stops the user before the first company or the
    // general database gets any trace of it.
    void userIsWrittenEverywhereOrNowhere()
    {
        testing::TestInstallation inst;
        if (inst.mode() != testing::Mode::Embedded)
            QSKIP("the damaged file is made on this machine");
        Installer &installer = inst.installer();
        // Adds SEGUNDA beside the installation's EMPRESA, then overwrites its file with 65536
        // bytes of 'x' so it no longer opens as a database.
        installer.addCompany({"SEGUNDA", "Segunda S.A.S.", "900100200", "1", "", "", "", ""});
        QFile company(installer.companyDatabase("SEGUNDA"));
        QVERIFY(company.open(QIODevice::WriteOnly | QIODevice::Truncate));
        company.write(QByteArray(65536, 'x'));
        company.close();

        UserInfo user;
        user.code = "CONTADOR";
        user.name = "Contador";
        user.password = "clave1";
        user.options = {30, 31};
        QString refusal;
        // If setUser does not throw, refusal stays empty and the final check fails.
        try {
            installer.setUser(user);
        } catch (const db::DbError &e) {
            refusal = e.message();
        }

        auto general = installer.openGeneral();
        // The general database counts by USUA_COD and the company by USER_COD; both the user rows
        // and the server privileges must be absent.
        QCOMPARE(rows(*general, "select count(*) from USUARIO where USUA_COD = :U", "CONTADOR"), 0);
        QCOMPARE(rows(*general, "select count(*) from RDB$USER_PRIVILEGES where RDB$USER = :U", "CONTADOR"),
                 0);
        auto first = installer.openCompany("EMPRESA");
        QCOMPARE(rows(*first, "select count(*) from USUARIO where USER_COD = :U", "CONTADOR"), 0);
        QCOMPARE(rows(*first, "select count(*) from ACCESO_USUARIO where USER_COD = :U", "CONTADOR"), 0);
        QCOMPARE(rows(*first, "select count(*) from RDB$USER_PRIVILEGES where RDB$USER = :U", "CONTADOR"), 0);
        // The message names the damaged file's path, so the user can tell which company stopped
        // the change.
        QVERIFY2(refusal.contains(QStringLiteral("El archivo %1 no es una base de datos válida")
                                      .arg(installer.companyDatabase("SEGUNDA"))),
                 qPrintable(refusal));
    }

    // Without a server only one program may hold a company; the second is told so, and where to go.
    void secondProgramIsToldTheCompanyIsInUse()
    {
        testing::TestInstallation inst;
        if (inst.mode() != testing::Mode::Embedded)
            QSKIP("a server shares the databases");
        // This embedded connection holds EMPRESA open for the whole run of the admin command.
        auto held = inst.installer().openCompany("EMPRESA");
        const Run r = runAdmin({"actualizar", inst.folder()});
        QVERIFY2(r.status > 0, qPrintable(r.errors));
        QVERIFY2(r.errors.contains(QStringLiteral("La base de datos %1 está en uso por otro programa")
                                       .arg(inst.installer().companyDatabase("EMPRESA"))),
                 qPrintable(r.errors));
        // Besides the refusal, the message points to a Firebird server, and no upgrade summary may
        // have been printed.
        QVERIFY2(r.errors.contains("servidor Firebird"), qPrintable(r.errors));
        QVERIFY2(!r.output.contains("pasos aplicados"), qPrintable(r.output));
    }
};

QTEST_GUILESS_MAIN(TestEntradasInvalidas)
#include "tst_entradas_invalidas.moc"
