/*
 * Tests the main accounting window end to end through the shared ShellDemo fixture, which builds
 * the demo databases once, hands out logged-in sessions and reads and writes configuration and
 * connection stamps. Each test logs in a user (or borrows a pooled session), drives the window
 * through menus, keys or signals, and checks the panels, menu state, prompter messages, documents
 * opened and the user's stamp. Tests that change configuration restore it before their first check
 * can fail, so a failure never leaks a setting into later tests. The failed-login test uses
 * FocusTakingPrompter to reproduce the focus changes a real modal error box causes.
 */
#include "app/core/installation.h"
#include "app/ui/acercade.h"
#include "shellfixture.h"

#include <QApplication>
#include <QBuffer>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

using namespace kontavo;
using namespace kontavo::testing;

namespace {

// A scripted prompter whose error box takes the focus from the main window while it is up,
// as a real modal box does.
class FocusTakingPrompter : public ScriptedPrompter
{
public:
    void error(const QString &text) override
    {
        // The base class records the text first, so errors() counts this message even though no
        // real box is shown.
        ScriptedPrompter::error(text);
        QWidget box;
        box.setWindowTitle("caja");
        box.show();
        box.activateWindow();
        // A box that never becomes active only warns, so a slow window manager does not fail the
        // test here; the test's own focus checks decide.
        if (!QTest::qWaitForWindowActive(&box))
            qWarning("la caja no tomó el foco");
    }
};

// Distance between two colours, channel by channel.
int distance(QColor a, QColor b)
{
    // Sum of the absolute channel differences, from 0 to 765; for example red (255,0,0) against
    // (230,10,0) gives 25 + 10 + 0 = 35, which passes the checks' "< 40" bound for gradient
    // pixels.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

} // namespace

// The main window's session: login, panels, menus and access, status bar, closing, and the
// ways a start can end.
class TestPrincipal : public QObject
{
    Q_OBJECT

    ShellDemo m_demo;

private slots:
    // Runs once before the first test; every test depends on the demo built here.
    void initTestCase() { m_demo.create(); }
    // Runs after each test function, including each data row.
    void cleanup() { m_demo.tidyPool(); }
    void cleanupTestCase() { m_demo.clearPool(); }

    void loginFillsPanelsStatusBarAndStamp()
    {
        // Year 2023 with period 12 is what the status bar must later show as "Ajustes 2023".
        m_demo.installer().openCompany("DEMO")->exec(
            "update USUARIO set USER_ANOCNT = '2023', USER_PERCNT = 12 where USER_COD = 'ADMIN'");
        // The revision label shows the database's REVI_FECHA as text, so the expected value is
        // read back rather than written out.
        const QString revision =
            m_demo.installer().openCompany("DEMO")->scalar("select REVI_FECHA from REVISION").toString();

        // The company's logo: a plain orange square.
        QImage logo(64, 64, QImage::Format_RGB32);
        // A single solid colour makes the centre pixel of the shown logo comparable exactly,
        // whatever scaling the label applies.
        logo.fill(QColor(255, 128, 0));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logo.save(&buffer, "PNG");
        // The logo is stored as PNG bytes in the general database, so the window must load and
        // decode it at login.
        m_demo.installer().openGeneral()->exec("update COMPANIA set COMP_LOGO = :L where COMP_COD = 'DEMO'",
                                               {{"L", png}});

        auto s = m_demo.loggedIn("ADMIN");
        QVERIFY(s && s->window->hasSession());
        // An empty error list shows the login, logo and panel filling raised no message.
        QCOMPARE(s->prompter->errors(), QStringList());
        const QPixmap shown = s->window->findChild<QLabel *>("logo")->pixmap();
        QCOMPARE(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2), QColor(255, 128, 0));
        QCOMPARE(s->window->windowTitle(), QString("Contabilidad - Kontavo 2024 Rev2"));
        QVERIFY(s->window->isMaximized());
        QCOMPARE(labelText(s->window.get(), "empresa"), QString("Comercializadora Andina de Café S.A.S."));
        QCOMPARE(labelText(s->window.get(), "usuario"), QString("Administradora Demo"));
        QCOMPARE(labelText(s->window.get(), "revision"), "Rev: 2024/10/31 BD: " + revision);
        QCOMPARE(labelText(s->window->statusBar(), "periodo"), QString("Ajustes 2023"));
        // A fresh login marks the balance as out of date.
        QVERIFY(s->cnt.balance_desactualizado);
        // Login stamps the user's connection with today's date.
        QCOMPARE(m_demo.connectionStamp("ADMIN").toDate(), QDate::currentDate());
        QVERIFY(s->window->exitStatus() == 0);
    }

    void configuredColoursPaintPanelsAndBar()
    {
        // Decimal colours laid out 0x00BBGGRR: 255 is red, 65280 green.
        const QString window = m_demo.config("COLOR VENTANA PRINCIPAL"),
                      final = m_demo.config("COLOR FINAL VENTANA PRINCIPAL");
        // 255 is 0x0000FF, red in the 0x00BBGGRR layout; 65280 is 0x00FF00, green in either
        // layout.
        m_demo.setConfig("COLOR VENTANA PRINCIPAL", "255");
        m_demo.setConfig("COLOR FINAL VENTANA PRINCIPAL", "65280");
        auto s = m_demo.loggedIn("ADMIN");
        // Restored right after login and before any check, so a failing QVERIFY cannot leave the
        // demo with these colours.
        m_demo.setConfig("COLOR VENTANA PRINCIPAL", window);
        m_demo.setConfig("COLOR FINAL VENTANA PRINCIPAL", final);
        QVERIFY(s && s->window->hasSession());

        // Grabbing renders the widgets as shown, so the gradients are checked in actual pixels,
        // not in stylesheet text.
        const QImage top = s->window->findChild<QWidget *>("panel_superior")->grab().toImage();
        const QImage bar = s->window->findChild<QWidget *>("barra_izquierda")->grab().toImage();
        const QColor red(Qt::red), green(Qt::green);
        // The top panel runs from the final colour to the window colour; the bar the other way.
        QVERIFY(distance(top.pixelColor(1, top.height() / 2), green) < 40);
        QVERIFY(distance(top.pixelColor(top.width() - 2, 2), red) < 40);
        QVERIFY(distance(bar.pixelColor(2, 1), red) < 40);
        QVERIFY(distance(bar.pixelColor(2, bar.height() - 2), green) < 40);
        // The module colour takes the final colour's value, 65280.
        QCOMPARE(s->dm.color_modulo, 0x00FF00u);
    }

    void menuTreeHasEveryMenuAndItsShortcuts_data()
    {
        // Path levels are menu texts with their '&' mnemonics, joined by '|'; the shortcut is in
        // PortableText form, and an empty string means none.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<bool>("enabled");
        // Nothing is registered: every entry that opens a screen is present but disabled.
        QTest::newRow("salir") << "&Archivo|&Salir"
                               << "Ctrl+S" << true;
        // Entries that need no screen (printer, edit, window and help commands) stay enabled with
        // no screen registered.
        QTest::newRow("impresora") << "&Archivo|Configurar &Impresora..."
                                   << "" << true;
        QTest::newRow("cortar") << "&Edición|Cor&tar"
                                << "" << true;
        QTest::newRow("nueva cuenta") << "&Cuentas|&Nueva cuenta"
                                      << "Ctrl+T" << false;
        QTest::newRow("mantenimiento") << "&Cuentas|Manteni&miento de cuentas"
                                       << "Ctrl+F4" << false;
        QTest::newRow("balance") << "&Cuentas|&Ver balance de prueba"
                                 << "Shift+F9" << false;
        QTest::newRow("nuevo tercero") << "&Terceros|&Nuevo tercero"
                                       << "Ctrl+R" << false;
        QTest::newRow("registro") << "&Terceros|Re&gitro de terceros"
                                  << "Ctrl+F6" << false;
        QTest::newRow("comprobante") << "Compro&bantes|&Nuevo comprobante contable"
                                     << "Ctrl+B" << false;
        QTest::newRow("busqueda") << "Compro&bantes|&Busqueda de comprobantes"
                                  << "Shift+F1" << false;
        QTest::newRow("ajustes") << "&Automáticos|Ajustes por in&flación|&Consulta ajustes"
                                 << "Shift+F2" << false;
        QTest::newRow("cierre terceros") << "&Automáticos|&Cierre de terceros|&Consultar el cierre"
                                         << "Shift+F3" << false;
        QTest::newRow("cierre anual") << "&Automáticos|Cierre de &resultados|&Consultar cierre anual"
                                      << "Shift+F4" << false;
        QTest::newRow("sin contabilizar") << "&Herramientas|Docu&mentos sin contabilizar"
                                          << "Shift+F10" << false;
        QTest::newRow("descuadres") << "&Herramientas|&Documentos en cuenta descuadres"
                                    << "" << false;
        QTest::newRow("plantillas") << "&Herramientas|P&lantillas|&Buscar plantillas"
                                    << "Shift+F6" << false;
        QTest::newRow("detallados") << "&Informes|Estados &Financieros|&Detallados|B. prueba por te&rceros"
                                    << "" << false;
        // This entry is enabled and its text has no mnemonic.
        QTest::newRow("dinamicos") << "&Informes|dinamicos"
                                   << "" << true;
        QTest::newRow("importar") << "&Mantenimiento|&Importar datos"
                                  << "" << false;
        QTest::newRow("mensaje") << "Ventana|Mensaje"
                                 << "Ctrl+M" << false;
        QTest::newRow("cascada") << "Ventana|Ca&scada"
                                 << "" << true;
        QTest::newRow("contenido") << "Ayuda|&Contenido"
                                   << "" << true;
        QTest::newRow("acerca") << "Ayuda|&Acerca de"
                                << "" << true;
    }

    void menuTreeHasEveryMenuAndItsShortcuts()
    {
        QFETCH(QString, path);
        QFETCH(QString, shortcut);
        QFETCH(bool, enabled);
        // A pooled session is reused instead of logging in again for each data row.
        Shell *s = m_demo.pooled("ADMIN");
        QVERIFY(s);

        QStringList titles;
        for (QAction *a : s->window->menuBar()->actions())
            titles << a->text();
        // The top-level order is checked on every row, so any moved or renamed menu fails
        // whichever row runs first.
        QCOMPARE(titles, QStringList({"&Archivo", "&Edición", "&Cuentas", "&Terceros", "Compro&bantes",
                                      "&Automáticos", "&Herramientas", "&Informes", "&Mantenimiento",
                                      "Ventana", "Ayuda"}));
        QAction *a = menuEntry(s->window.get(), path);
        QVERIFY2(a, qPrintable(path));
        // PortableText gives the same text on every platform, e.g. "Ctrl+F4".
        QCOMPARE(a->shortcut().toString(QKeySequence::PortableText), shortcut);
        QCOMPARE(a->isEnabled(), enabled);
    }

    void entryChecksItsOptionBeforeOpening_data()
    {
        // Each row names the user, the menu path, the screen key registered for it, whether a
        // document opens, the expected error, the report kind the entry sets, and whether the
        // screen sees the from-menu flag.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<bool>("opens");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("refused import") << "CONTADOR"
                                        << "&Mantenimiento|&Importar datos"
                                        << "importar" << false << kRefused << "" << false;
        QTest::newRow("administrator passes") << "ADMIN"
                                              << "&Mantenimiento|&Importar datos"
                                              << "importar" << true << ""
                                              << "" << false;
        QTest::newRow("granted ledger") << "CONTADOR"
                                        << "&Informes|&Auxiliares|Por &cuenta"
                                        << "auxiliar_cuenta" << true << ""
                                        << "" << false;
        // A refusal on the third-party register gives a different message from the other refusals.
        QTest::newRow("register refused, capital") << "LIMITADO"
                                                   << "&Terceros|Re&gitro de terceros"
                                                   << "terceros" << false << kRefusedCapital << "" << false;
        QTest::newRow("register from the menu") << "CONTADOR"
                                                << "&Terceros|Re&gitro de terceros"
                                                << "terceros" << true << ""
                                                << "" << true;
        // This statement entry sets the report kind to "S" before its screen opens.
        QTest::newRow("statement kind")
            << "CONTADOR"
            << "&Informes|Estados &Financieros|&Generales|Cambios situación &financiera"
            << "estados_generales" << true << ""
            << "S" << false;
        QTest::newRow("book refused") << "CONTADOR"
                                      << "&Informes|&Libros oficiales|&Inventario y balance"
                                      << "libros_oficiales" << false << kRefused << "" << false;
    }

    void entryChecksItsOptionBeforeOpening()
    {
        QFETCH(QString, user);
        QFETCH(QString, path);
        QFETCH(QString, screen);
        QFETCH(bool, opens);
        QFETCH(QString, message);
        QFETCH(QString, kind);
        QFETCH(bool, fromMenu);

        // A fresh login per row keeps documents, errors and flags from earlier rows out of the
        // counts.
        auto s = m_demo.loggedIn(user);
        QVERIFY(s && s->window->hasSession());
        QAction *a = menuEntry(s->window.get(), path);
        QVERIFY(a);
        // With no screen registered under its key, the entry must be disabled even when the user
        // has the option.
        QVERIFY(!a->isEnabled());
        bool flagAtCreation = false;
        // Reset to a null character so that "no kind set" compares as an empty string below.
        s->cnt.tipo_informe = QChar();
        s->window->screens().registerScreen(screen, [&](ScreenContext &c) {
            // Captured while the screen is being built, the only moment the flag has to be set.
            flagAtCreation = c.dm.abierto_desde_menu;
            return new QLabel("pantalla de prueba");
        });
        // Registering the screen enables the entry while the session is running.
        QVERIFY(a->isEnabled());
        a->trigger();

        // A refused option must not build the screen at all.
        QCOMPARE(s->documents().size(), opens ? 1 : 0);
        QCOMPARE(s->prompter->errors(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(s->cnt.tipo_informe.isNull() ? QString() : QString(s->cnt.tipo_informe), kind);
        QCOMPARE(flagAtCreation, fromMenu);
        // Whatever the outcome, the from-menu flag is cleared once the entry has run.
        QVERIFY(!s->dm.abierto_desde_menu);
    }

    void statementMenusFollowTheUsersOptions_data()
    {
        QTest::addColumn<QString>("user");
        // The list order matches the three menu paths built in the test: Generales, Detallados,
        // Comparativos.
        QTest::addColumn<QList<bool>>("enabled"); // generales, detallados, comparativos
        QTest::newRow("all three") << "CONTADOR" << QList<bool>{true, true, true};
        QTest::newRow("none") << "LIMITADO" << QList<bool>{false, false, false};
        QTest::newRow("detailed only") << "PARCIAL" << QList<bool>{false, true, false};
    }

    void statementMenusFollowTheUsersOptions()
    {
        QFETCH(QString, user);
        QFETCH(QList<bool>, enabled);
        Shell *s = m_demo.pooled(user);
        QVERIFY(s);
        const QString base = "&Informes|Estados &Financieros|";
        // Only the submenu entries are checked, not the items under them.
        const QList<bool> got{menuEntry(s->window.get(), base + "&Generales")->isEnabled(),
                              menuEntry(s->window.get(), base + "&Detallados")->isEnabled(),
                              menuEntry(s->window.get(), base + "&Comparativos")->isEnabled()};
        QCOMPARE(got, enabled);
    }

    void statusBarFollowsTheNotices()
    {
        Shell *s = m_demo.pooled("ADMIN");
        QVERIFY(s);
        QStatusBar *bar = s->window->statusBar();
        auto colour = [bar] { return bar->palette().color(QPalette::Window); };
        auto text = [&] { return labelText(bar, "avisos"); };
        StatusNotices &n = s->dm.notices();
        // Zero seconds lets a warning expire at the next timer turn, so the expiry step below does
        // not wait.
        n.setWarningSeconds(0);

        QCOMPARE(colour(), QColor(0x87CEEB)); // sky blue at start
        QCOMPARE(text(), QString());
        n.warning("Cuenta sin tercero");
        QCOMPARE(colour(), QColor(Qt::red));
        QCOMPARE(text(), QString("Advertencia: Cuenta sin tercero"));
        // A reminder raised while a warning is showing leaves the warning's red colour in place.
        n.reminder("Cierre pendiente"); // not over a warning
        QCOMPARE(colour(), QColor(Qt::red));
        // QTRY_COMPARE polls while running the event loop, which lets the zero-second timer fire.
        QTRY_COMPARE(n.state(), StatusNotices::State::Expired);
        // After expiry the bar takes 0xF0F0F0 rather than the starting sky blue, and the text is
        // cleared.
        QCOMPARE(colour(), QColor(0xF0F0F0));
        QCOMPARE(text(), QString());
        n.fetchStarted();
        QCOMPARE(colour(), QColor(Qt::blue));
        QCOMPARE(text(), QString("Solicitando información. Espere un momento..."));
        // Finishing a fetch returns the bar to sky blue.
        n.fetchFinished();
        QCOMPARE(colour(), QColor(0x87CEEB));
    }

    void closingClearsTheConnectionStamp_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("window closed") << false;
        QTest::newRow("Archivo, Salir (Ctrl+S)") << true;
    }

    void closingClearsTheConnectionStamp()
    {
        QFETCH(bool, fromMenu);
        auto s = m_demo.loggedIn("CONTADOR");
        QVERIFY(s && s->window->hasSession());
        QCOMPARE(m_demo.connectionStamp("CONTADOR").toDate(), QDate::currentDate());
        // With the launcher open, Ctrl+S goes to whatever widget holds the focus, so the shortcut
        // has to reach Archivo, Salir from there.
        s->window->openLauncher("procesos");
        if (fromMenu)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
        else
            QVERIFY(s->window->close());
        QVERIFY(!s->window->isVisible());
        // Either way of closing must clear the stamp that login set.
        QVERIFY(db::isNull(m_demo.connectionStamp("CONTADOR")));
        QCOMPARE(s->window->exitStatus(), 0);
    }

    void invalidCommandLineEndsWithStatusOne_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("no arguments") << QStringList();
        QTest::newRow("not ENTRADA") << QStringList{"SALIDA", "ADMIN", "DEMO", "x"};
        QTest::newRow("no password") << QStringList{"ENTRADA", "ADMIN", "DEMO", ""};
    }

    void invalidCommandLineEndsWithStatusOne()
    {
        QFETCH(QStringList, args);
        // Built directly rather than through loggedIn, so invalid argument lists reach the window
        // unchanged.
        Shell s(m_demo.folder(), args);
        // start() succeeds even when the command line is refused; the refusal shows up afterwards.
        QVERIFY(s.start());
        // The window hides after start() returns, so this polls until it does.
        QTRY_VERIFY(!s.window->isVisible());
        QCOMPARE(s.window->exitStatus(), 1);
        QCOMPARE(
            s.prompter->errors(),
            QStringList{"Acceso no permitido. Ingrese al módulo principal especificando un usuario válido."});
        QVERIFY(!s.window->hasSession());
    }

    void failedConnectionRetriesOnlyAfterAnotherWindow()
    {
        FocusTakingPrompter prompter;
        // A wrong password makes the first connection attempt fail.
        Shell s(m_demo.folder(), m_demo.argsFor("ADMIN", "equivocada"), &prompter);
        QVERIFY(s.start());
        QTRY_COMPARE(prompter.errors().size(), 1);
        QCOMPARE(prompter.errors().first(), QString("El nombre de Usuario o la clave son incorrectas."));
        QVERIFY(!s.window->hasSession());
        // Without a session the left bar's buttons stay disabled; the button text has a leading
        // space.
        QVERIFY(!findButton(s.window.get(), " &Cuentas")->isEnabled());

        // Coming back from our own error box is no reason to try again.
        s.window->activateWindow();
        // Reactivation that follows only the error box's own focus change must not start a new
        // attempt.
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        // Gives a wrongly triggered retry time to raise its error before the count is checked.
        QTest::qWait(50);
        QCOMPARE(prompter.errors().size(), 1);

        // After another window had the focus, the next activation tries again.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        s.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.window.get()));
        // Another window held the focus in between, so this activation retries and fails again
        // with the same wrong password.
        QTRY_COMPARE(prompter.errors().size(), 2);
        // Failed attempts keep the window open for a later retry.
        QVERIFY(s.window->isVisible());
    }

    // The automatic run "110" is the program's, before any window exists (tests/reports/screens,
    // tst_automatico); a main window given that command line opens a normal session.
    void automaticLedgerRunNeverReachesTheWindow_data()
    {
        QTest::addColumn<QString>("user");
        QTest::newRow("granted") << "CONTADOR";
        QTest::newRow("refused") << "LIMITADO";
    }

    void automaticLedgerRunNeverReachesTheWindow()
    {
        QFETCH(QString, user);
        // The list carries the "110" command and its arguments; the test checks that a session
        // still opens with them.
        auto s = m_demo.loggedIn(user, {"", "110", "/tmp/auxiliar", "1105", "1110", "20240101"});
        QVERIFY(s);
        QCOMPARE(s->window->exitStatus(), 0);
        QVERIFY(s->window->isVisible());
        QVERIFY(s->prompter->errors().isEmpty());
        // The run writes no output file.
        QVERIFY(!QFile::exists("/tmp/auxiliar.xlsx"));
    }

    void trialBalanceAtEntry_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("documents");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("granted opens it") << "CONTADOR" << 1 << QStringList();
        QTest::newRow("refused says so") << "LIMITADO" << 0 << QStringList{kRefused};
    }

    void trialBalanceAtEntry()
    {
        QFETCH(QString, user);
        QFETCH(int, documents);
        QFETCH(QStringList, errors);
        // The setting is read when the window starts, so it is set before the Shell is built.
        const QString key = "MOSTRAR EL BALANCE DE PRUEBA AL ENTRAR AL MODULO";
        const QString before = m_demo.config(key);
        m_demo.setConfig(key, "SI");
        Shell s(m_demo.folder(), m_demo.argsFor(user, ShellDemo::passwordOf(user)));
        bool stale = false;
        // Registered before start() so the login can open it; the factory records the balance flag
        // it sees.
        s.window->screens().registerScreen("balance_prueba", [&](ScreenContext &c) {
            stale = c.cnt.balance_desactualizado;
            return new QLabel("balance");
        });
        const bool started = s.start();
        // Waiting only when start() succeeded avoids a long timeout on a failed start.
        if (started)
            QTRY_VERIFY(s.window->hasSession());
        // Restored before the first QVERIFY, which would return early and leave the setting
        // switched on.
        m_demo.setConfig(key, before);
        QVERIFY(started);
        QCOMPARE(s.documents().size(), documents);
        QCOMPARE(s.prompter->errors(), errors);
        // The opened balance sees the out-of-date flag that login sets.
        QCOMPARE(stale, documents == 1);
    }

    void controlF1ReloadsTheConfiguration()
    {
        Shell *s = m_demo.pooled("ADMIN");
        QVERIFY(s);
        const QString key = "DURACION DE LAS BUSQUEDAS";
        const QString before = m_demo.config(key);
        m_demo.setConfig(key, "7");
        // Changing the database alone does not reach the running session, which still holds the
        // old value.
        QCOMPARE(s->dm.configValue("GENERAL", "GENERAL", key), before);
        // Ctrl+F1 rereads the configuration into the data module.
        QTest::keyClick(s->window.get(), Qt::Key_F1, Qt::ControlModifier);
        // Restored before the checks so a failure cannot leave 7 in place; the session keeps the
        // value it reloaded.
        m_demo.setConfig(key, before);
        QCOMPARE(s->dm.configValue("GENERAL", "GENERAL", key), QString("7"));
        // The setting is taken as seconds: 7 becomes 7000 ms.
        QCOMPARE(s->dm.searchTimeoutMs(), 7000);
    }

    void aboutShowsTheSplashAgain()
    {
        Shell *s = m_demo.pooled("ADMIN");
        QVERIFY(s);
        menuEntry(s->window.get(), "Ayuda|&Acerca de")->trigger();
        // QPointer goes null when the splash deletes itself, which the final wait relies on.
        QPointer<Tfacercade> about = s->window->findChild<Tfacercade *>();
        QVERIFY(about && about->isVisible());
        // The splash must close and free itself within three seconds, with no action from the
        // test.
        QTRY_VERIFY_WITH_TIMEOUT(!about, 3000);
    }
};

QTEST_MAIN(TestPrincipal)
#include "tst_principal.moc"
