/*
 * Drives the main window through its navigation paths. Alt+letters on the left bar open launcher
 * windows, and menu shortcuts must still work inside document windows. An Alt+letter must go to
 * the focused window first. Launcher buttons must follow the screen registry, and the balancing
 * check must hand its account to the ledger. Tests that only press keys borrow pooled sessions,
 * which cleanup empties after each test. Tests that register screens log in afresh, since pooled
 * runs must keep an empty registry. Each registered screen returns a QLabel and records which id,
 * and which context code, opened it.
 */
#include "app/ui/descuadres.h"
#include "shellfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;

// Getting around the main window: launcher windows, shortcuts and Alt+letters, and the
// balancing-account check.
class TestNavigation : public QObject
{
    Q_OBJECT

    ShellDemo m_demo;

private slots:
    // The demo installation is built once for the whole case.
    void initTestCase() { m_demo.create(); }
    void cleanup() { m_demo.tidyPool(); }
    // Pooled windows are released at the end of the case, before the fixture itself is destroyed.
    void cleanupTestCase() { m_demo.clearPool(); }

    void leftBarOpensLaunchersAboveTheBottom_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // Alt+C and Alt+I are also the mnemonics of the "&Cuentas" and "&Informes" menus.
        QTest::newRow("accounts") << "ADMIN" << int(Qt::Key_C) << "Cuentas"
                                  << "";
        QTest::newRow("reports") << "CONTADOR" << int(Qt::Key_I) << "Informes contables"
                                 << "";
        QTest::newRow("processes") << "CONTADOR" << int(Qt::Key_U) << "Automáticos"
                                   << "";
        // CONTADOR is refused here: an empty title means the only outcome is the refusal message
        // with no window opened.
        QTest::newRow("initial balances refused") << "CONTADOR" << int(Qt::Key_S) << "" << kRefused;
    }

    void leftBarOpensLaunchersAboveTheBottom()
    {
        QFETCH(QString, user);
        QFETCH(int, key);
        QFETCH(QString, title);
        QFETCH(QString, message);
        Shell *s = m_demo.pooled(user);
        QVERIFY(s);

        // Sent to the main window itself, not to a focused child.
        QTest::keyClick(s->window.get(), Qt::Key(key), Qt::AltModifier);
        // The log was emptied by tidyPool, so only this key's messages count.
        QCOMPARE(s->prompter->errors(), message.isEmpty() ? QStringList() : QStringList{message});
        if (title.isEmpty()) {
            QCOMPARE(s->documents().size(), 0);
            return;
        }
        QCOMPARE(s->documents().size(), 1);
        QMdiSubWindow *launcher = s->documents().first();
        QCOMPARE(launcher->windowTitle(), title);
        QCOMPARE(launcher->x(), 0);
        // QRect::bottom() is top + height - 1, hence the + 1: the launcher's lower edge must sit
        // 120 pixels above the viewport's bottom.
        QCOMPARE(launcher->geometry().bottom() + 1, s->mdi()->viewport()->height() - 120);
        // The launcher's background must use the data module's color_modulo.
        QCOMPARE(launcher->widget()->palette().color(QPalette::Window), QColor::fromRgb(s->dm.color_modulo));
        QVERIFY(launcher->widget()->isAncestorOf(QApplication::focusWidget()));

        QPointer<QMdiSubWindow> closing = launcher;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // The QPointer becomes null only when the subwindow is deleted, so QTRY waits for real
        // destruction.
        QTRY_VERIFY(!closing); // destroyed, not just hidden
        QCOMPARE(s->documents().size(), 0);
    }

    void menuShortcutsWorkInsideDocumentWindows_data()
    {
        QTest::addColumn<QKeySequence>("key");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("maximised");
        // A document window's own menu closes it with Ctrl+F4 and Ctrl+W elsewhere.
        QTest::newRow("ctrl+f4") << QKeySequence("Ctrl+F4") << "cuentas" << false;
        QTest::newRow("ctrl+f4 maximised") << QKeySequence("Ctrl+F4") << "cuentas" << true;
        QTest::newRow("ctrl+f6") << QKeySequence("Ctrl+F6") << "terceros" << false;
        QTest::newRow("shift+f9") << QKeySequence("Shift+F9") << "balance_prueba" << false;
        QTest::newRow("ctrl+b") << QKeySequence("Ctrl+B") << "comprobante" << true;
    }

    void menuShortcutsWorkInsideDocumentWindows()
    {
        QFETCH(QKeySequence, key);
        QFETCH(QString, screen);
        QFETCH(bool, maximised);
        // Fresh login: this test registers screens, which a pooled run must not keep.
        auto s = m_demo.loggedIn("ADMIN");
        QVERIFY(s && s->window->hasSession());
        QString opened;
        s->window->screens().registerScreen(screen, [&](ScreenContext &) {
            opened = screen;
            return new QLabel(screen);
        });
        // The processes launcher takes the focus, so the key starts inside a document window; the
        // maximised rows check the same inside a maximised one.
        QMdiSubWindow *launcher = s->window->openLauncher("procesos");
        if (maximised)
            launcher->showMaximized();
        QVERIFY(launcher->isAncestorOf(QApplication::focusWidget()));
        QTest::keySequence(QApplication::focusWidget(), key);
        QCOMPARE(opened, screen);
        // Two documents: the launcher plus the screen the shortcut opened.
        QCOMPARE(s->documents().size(), 2);
    }

    void altLetterGoesToTheFocusedWindowFirst_data()
    {
        QTest::addColumn<bool>("inLauncher");
        QTest::addColumn<QString>("screen");
        // Alt+T is "Cierre de &Terceros" in the processes window, "&Terceros" in the left bar
        // and the "&Terceros" menu.
        QTest::newRow("launcher has the focus") << true << "consulta_cierre_terceros";
        QTest::newRow("left bar has the focus") << false << "terceros";
    }

    void altLetterGoesToTheFocusedWindowFirst()
    {
        QFETCH(bool, inLauncher);
        QFETCH(QString, screen);
        auto s = m_demo.loggedIn("ADMIN");
        QVERIFY(s && s->window->hasSession());
        QStringList opened;
        // Both ids are registered so whichever receives Alt+T records it; comparing the whole list
        // proves only one opened.
        for (const char *id : {"consulta_cierre_terceros", "terceros"})
            s->window->screens().registerScreen(id, [&opened, id](ScreenContext &) {
                opened << id;
                return new QLabel(id);
            });
        s->window->openLauncher("procesos");
        if (!inLauncher)
            findButton(s->window.get(), " &Cuentas")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::AltModifier);
        QCOMPARE(opened, QStringList{screen});
    }

    void launcherEntriesFollowTheRegistry()
    {
        auto s = m_demo.loggedIn("CONTADOR");
        QVERIFY(s && s->window->hasSession());
        QMdiSubWindow *reports = s->window->openLauncher("informes");
        QVERIFY(reports);
        // Entries that open further launcher windows work at once; screens once registered.
        QPushButton *ledgers = findButton(reports, "Auxiliares");
        QPushButton *formats = findButton(reports, "Formatos especiales");
        // Auxiliares opens another launcher, so it is enabled at once; Formatos especiales waits
        // on a screen nobody registered.
        QVERIFY(ledgers && ledgers->isEnabled());
        QVERIFY(formats && !formats->isEnabled());
        ledgers->click();
        QMdiSubWindow *ledgerWindow = s->mdi()->activeSubWindow();
        QCOMPARE(ledgerWindow->windowTitle(), QString("Auxiliares"));
        QPushButton *byAccount = findButton(ledgerWindow, "Aux. por cuenta");
        QVERIFY(!byAccount->isEnabled());
        s->window->screens().registerScreen("auxiliar_cuenta",
                                            [](ScreenContext &) { return new QLabel("auxiliar"); });
        // Registering enables the already-shown button without reopening the window.
        QVERIFY(byAccount->isEnabled());
        byAccount->click();
        // Three documents: Informes, Auxiliares and the new screen.
        QCOMPARE(s->documents().size(), 3);
        QCOMPARE(qobject_cast<QLabel *>(s->mdi()->activeSubWindow()->widget())->text(), QString("auxiliar"));
        // A second request brings the open launcher forward instead of opening another.
        QCOMPARE(s->window->openLauncher("informes"), reports);
        QCOMPARE(s->documents().size(), 3);
    }

    void balancingCheckHandsTheAccountToTheLedger_data()
    {
        QTest::addColumn<bool>("niif");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("key");
        QTest::newRow("statutory") << false << "consulta_auxiliar_cuenta"
                                   << "CUENTA PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ";
        QTest::newRow("niif") << true << "consulta_auxiliar_cuenta_niif"
                              << "CUENTA NIIF PARA CUADRAR COMPROBANTES DESCUADRADOS DE INTERFAZ";
    }

    void balancingCheckHandsTheAccountToTheLedger()
    {
        QFETCH(bool, niif);
        QFETCH(QString, screen);
        QFETCH(QString, key);
        // The value is changed only around the login and restored at once. The session must
        // therefore have taken it at login, since the database already holds the old value when
        // the check runs.
        const QString before = m_demo.config(key);
        m_demo.setConfig(key, niif ? "28150501" : "28150599");
        auto s = m_demo.loggedIn("CONTADOR");
        m_demo.setConfig(key, before);
        QVERIFY(s && s->window->hasSession());
        QAction *a = menuEntry(s->window.get(), "&Herramientas|&Documentos en cuenta descuadres");
        // Disabled before the ledger screens are registered and enabled after, with no new login.
        QVERIFY(!a->isEnabled());
        QString opened, code;
        for (const char *id : {"consulta_auxiliar_cuenta", "consulta_auxiliar_cuenta_niif"}) {
            s->window->screens().registerScreen(id, [&, id](ScreenContext &c) {
                opened = id;
                code = c.code;
                return new QLabel(id);
            });
        }
        QVERIFY(a->isEnabled());
        a->trigger();
        DescuadresPanel *panel = s->window->descuadresPanel();
        QVERIFY(panel->isVisible());
        // The NIIF box chooses which ledger screen opens and which setting supplies the account.
        panel->niifBox()->setChecked(niif);
        QTest::mouseClick(panel->verifyButton(), Qt::LeftButton);
        // Verifying hides the panel before the ledger opens.
        QVERIFY(!panel->isVisible());
        QCOMPARE(opened, screen);
        QCOMPARE(code, QString(niif ? "28150501" : "28150599"));
        // The account reaches the screen through the ScreenContext and is also kept in
        // cnt.cuenta_consulta.
        QCOMPARE(s->cnt.cuenta_consulta, code);
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
