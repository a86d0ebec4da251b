// kontavo-admin stopped by SIGTERM or SIGINT: it ends at once, says so in Spanish, exits with the
// signal's status, and leaves nothing half made.
#include "admin/demo.h"
#include "admin/installer.h"
#include "app/core/stopsignals.h"
#include "testdb.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>

using namespace kontavo;
using namespace kontavo::admin;

class TestSenales : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::shutDownEngineAtExit(); }

    // A real run of `kontavo-admin demo DIR`, stopped while it makes the company (its schema is
    // laid step by step) or while it writes the year of vouchers: the folder it made goes whole.
    void stoppedDemoLeavesNothing_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("during");
        QTest::newRow("SIGTERM writing vouchers") << int(SIGTERM) << QStringLiteral("vouchers");
        QTest::newRow("SIGINT making the company") << int(SIGINT) << QStringLiteral("company");
    }

    void stoppedDemoLeavesNothing()
    {
        QFETCH(int, signal);
        QFETCH(QString, during);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("demo"));
        QProcess admin;
        admin.start(QStringLiteral(KONTAVO_ADMIN), {QStringLiteral("demo"), folder});
        QVERIFY(admin.waitForStarted());

        QByteArray err;
        const auto reached = [&] {
            if (during == QStringLiteral("company"))
                return QFileInfo::exists(folder + QStringLiteral("/datos/DEMO/kontavo.fdb"));
            err += admin.readAllStandardError();
            return err.contains("Comprobantes de demostración");
        };
        // The company alone takes a while with every commit flushed; a busy machine takes longer.
        QVERIFY2(QTest::qWaitFor(reached, 300000), "the demo never got there");
        QVERIFY(admin.state() == QProcess::Running);
        ::kill(pid_t(admin.processId()), signal);

        QElapsedTimer clock;
        clock.start();
        const bool ended = admin.waitForFinished(10000);
        if (!ended) {
            admin.kill();
            admin.waitForFinished();
        }
        QVERIFY2(ended, "kontavo-admin still ran 10 s after the signal");
        qInfo("ended %lld ms after the signal", qint64(clock.elapsed()));
        QCOMPARE(admin.exitStatus(), QProcess::NormalExit);
        QCOMPARE(admin.exitCode(), 128 + signal);
        err += admin.readAllStandardError();
        const QString message = QString::fromUtf8(err);
        QVERIFY2(message.contains(QStringLiteral("kontavo-admin: orden interrumpida por la señal %1")
                                      .arg(signal == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM"))),
                 qPrintable(message));
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(QDir(folder).entryList().join(u' ')));
    }

    // A stop taken between the steps of a company's creation undoes it as a failure does: no
    // database, no folder, no row; the same company can then be made.
    void stoppedCompanyLeavesNothing()
    {
        QTemporaryDir dir;
        Installer installer(dir.filePath(QStringLiteral("inst")));
        installer.setScratch(true);
        installer.createInstallation();
        CompanyInfo c;
        c.code = QStringLiteral("ACME");
        c.name = QStringLiteral("Ferretería Ñandú Ltda.");

        // Pending for this thread: the first check, once the company's database exists, takes it.
        StopSignals::block();
        ::pthread_kill(::pthread_self(), SIGTERM);
        try {
            installer.addCompany(c);
            QFAIL("the company was made despite the signal");
        } catch (const Stopped &e) {
            QCOMPARE(e.signal(), int(SIGTERM));
            QCOMPARE(e.exitStatus(), 143);
        }
        QCOMPARE(StopSignals::take(), 0);
        StopSignals::unblock();

        QVERIFY(installer.companies().isEmpty());
        QVERIFY(!QFileInfo::exists(installer.location().folder() + QStringLiteral("/datos/ACME")));
        installer.addCompany(c);
        QCOMPARE(installer.companies(), QStringList{QStringLiteral("ACME")});
    }
};

QTEST_GUILESS_MAIN(TestSenales)
#include "tst_senales.moc"
