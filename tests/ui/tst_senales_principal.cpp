// The real `contabilidad` stopped by SIGTERM (a logout, a shutdown) or SIGINT (Ctrl+C): it ends
// as closing its main window does, within seconds, and clears the user's connection stamp.
#include "shellfixture.h"
#include "vouchers/screens.h"
#include "vouchers/screens/movimiento.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>

#include <csignal>

using namespace kontavo;
using namespace kontavo::testing;

namespace {

// Whether the process holds a file of that name open (the embedded engine opens the databases
// in the program's own process).
bool holdsOpen(qint64 pid, const QString &name)
{
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        if (QFile::symLinkTarget(fds.filePath(fd)).endsWith(name))
            return true;
    return false;
}

} // namespace

class TestSenalesPrincipal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_demo.create(); }

    void endsAsClosingTheWindow_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void endsAsClosingTheWindow()
    {
        QFETCH(int, signal);
        QProcess program;
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QStringLiteral(KONTAVO_CONTABILIDAD),
                      m_demo.argsFor(QStringLiteral("ADMIN"), ShellDemo::passwordOf(QStringLiteral("ADMIN"))));
        QVERIFY(program.waitForStarted());
        // Up: the connection step opens the general database and stamps the user in it (the
        // database stays the program's while it runs, so the stamp is read after the end).
        QVERIFY2(QTest::qWaitFor([&] { return holdsOpen(program.processId(), QStringLiteral("/general.fdb")); },
                                 60000),
                 "the program never connected");
        QTest::qWait(1500); // the login's last steps, and the window waiting for the user
        QVERIFY(program.state() == QProcess::Running);
        ::kill(pid_t(program.processId()), signal);

        QElapsedTimer clock;
        clock.start();
        const bool ended = program.waitForFinished(10000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, "contabilidad still ran 10 s after the signal");
        qInfo("ended %lld ms after the signal", qint64(clock.elapsed()));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(db::isNull(m_demo.connectionStamp(QStringLiteral("ADMIN"))));
    }

    // What the program does on the signal, in this process: a voucher with a line typed and not
    // saved makes its window ask before closing; the answer nobody gives is No (the program's
    // unattended prompter gives it too), and still the main window closes and the stamp goes.
    void aVoucherBeingTypedDoesNotHoldTheStop()
    {
        auto s = m_demo.loggedIn(QStringLiteral("ADMIN"));
        QVERIFY(s);
        vouchers::registerScreens(s->window->screens());
        s->cnt.setPeriod(QStringLiteral("2024"), 3);
        QTest::keyClick(s->window.get(), Qt::Key_B, Qt::ControlModifier);
        QMdiSubWindow *sub = s->mdi()->activeSubWindow();
        auto *entry = sub ? qobject_cast<vouchers::Tfmovimiento *>(sub->widget()) : nullptr;
        QVERIFY(entry);
        QVERIFY(entry->comprobante().agregueLinea(vouchers::Juego::Dec2649) >= 0);
        QVERIFY(!db::isNull(m_demo.connectionStamp(QStringLiteral("ADMIN")))); // one engine in this process

        s->prompter->log.clear();
        s->window->stop();
        QVERIFY(!s->window->isVisible());
        QCOMPARE(s->prompter->log,
                 QStringList{QStringLiteral("question: Desea salir del comprobante y perder los movimientos que no ha "
                                            "grabado?")});
        QCOMPARE(entry->comprobante().lineas(vouchers::Juego::Dec2649), 1); // not discarded by a Yes
        QVERIFY(db::isNull(m_demo.connectionStamp(QStringLiteral("ADMIN"))));
    }

private:
    ShellDemo m_demo;
};

QTEST_MAIN(TestSenalesPrincipal)
#include "tst_senales_principal.moc"
