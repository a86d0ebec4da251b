/*
 * Tests the shell's standalone pieces without a logged-in session: the splash, the message-box
 * prompter, the screen registry, MDI tiling and the application's handler for exceptions thrown
 * from event handlers. Prompter tests queue a timer before the blocking call, so the timer's
 * callback runs inside the box's own event loop, inspects the visible QMessageBox and presses one
 * of its buttons. The registry and exception tests build local data modules and detach them before
 * they go out of scope.
 */
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/ui/acercade.h"
#include "app/ui/application.h"
#include "app/session/dmter.h"
#include "app/ui/screens.h"
#include "app/ui/widgetprompter.h"
#include "app/ui/windowcommands.h"
#include "testdb.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace kontavo;

namespace {

// An object whose handler fails the way a screen's handler can.
class Failing : public QObject
{
public:
    bool event(QEvent *e) override
    {
        // Throwing from event() makes the exception leave the event dispatch, so only the
        // application's handler can catch it.
        if (e->type() == QEvent::User)
            throw std::runtime_error("fallo en un manejador");
        return QObject::event(e);
    }
};

QMessageBox *shownBox()
{
    // Returns the first visible message box among the top-level windows, or null when none is up.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            return box;
    return nullptr;
}

QStringList buttonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *b : box->buttons())
        texts << b->text();
    return texts;
}

} // namespace

// The shell's pieces that stand alone: splash, prompt service, registry, window commands and
// the application's last-resort error handler.
class TestShellWidgets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { testing::shutDownEngineAtExit(); }

    void splashClosesItselfAfterASecond()
    {
        // The two numbers are colours passed to the splash.
        QPointer<Tfacercade> splash = new Tfacercade(0xDCE6F0, 0x003366);
        QElapsedTimer clock;
        clock.start();
        splash->show();
        QCOMPARE(splash->size(), QSize(320, 250));
        QVERIFY(splash->windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash->windowFlags() & Qt::WindowStaysOnTopHint);
        QStringList texts;
        for (QLabel *l : splash->findChildren<QLabel *>())
            texts << l->text();
        QVERIFY(texts.contains("Versión 2024"));
        QVERIFY(texts.contains("Revisión: 2024.10.31"));
        // Deleting itself is what makes the QPointer go null.
        QTRY_VERIFY_WITH_TIMEOUT(!splash, 3000);
        // The elapsed time must reach about a second, so closing at once also fails.
        QVERIFY(clock.elapsed() >= 900);
    }

    void questionAnswersWithSpanishButtons_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << "Sí" << true;
        QTest::newRow("no") << "No" << false;
    }

    void questionAnswersWithSpanishButtons()
    {
        QFETCH(QString, press);
        QFETCH(bool, answer);
        WidgetPrompter prompter;
        QStringList seen;
        QString text;
        // A zero-delay timer fires only once question() is running the box's event loop.
        QTimer::singleShot(0, [&] {
            QMessageBox *box = shownBox();
            if (!box)
                return;
            seen = buttonTexts(box);
            text = box->text();
            // Exactly the button whose text matches is clicked; a misspelt label leaves the box
            // open and the test hangs.
            for (QAbstractButton *b : box->buttons())
                if (b->text() == press)
                    b->click();
        });
        QCOMPARE(prompter.question("¿Borrar el comprobante?"), answer);
        QCOMPARE(text, QString("¿Borrar el comprobante?"));
        QCOMPARE(seen, QStringList({"Sí", "No"}));
    }

    void errorBoxHasAnAcceptButton()
    {
        WidgetPrompter prompter;
        QStringList seen;
        QTimer::singleShot(0, [&] {
            if (QMessageBox *box = shownBox()) {
                seen = buttonTexts(box);
                // Clicking the only button closes the box so error() can return.
                box->buttons().first()->click();
            }
        });
        prompter.error("Nombre de usuario incorrecto");
        QCOMPARE(seen, QStringList{"Aceptar"});
    }

    void selfClosingWarningStopsOnEscape()
    {
        WidgetPrompter prompter;
        QString caption, text;
        bool modal = true;
        // Esc arrives a moment after the box is up, from the event loop the warning runs.
        QTimer::singleShot(100, [&] {
            if (QMessageBox *box = shownBox()) {
                caption = box->windowTitle();
                text = box->text();
                // Starts as true so that a box that never appears fails the non-modal check.
                modal = box->isModal();
                QTest::keyClick(box, Qt::Key_Escape);
            }
        });
        QElapsedTimer clock;
        clock.start();
        prompter.selfClosingWarning("El período está bloqueado");
        // Two seconds is the bound for a warning that Esc did not stop.
        QVERIFY2(clock.elapsed() < 2000, "the warning did not stop on Esc");
        QCOMPARE(caption, QString("Advertencia"));
        QCOMPARE(text, QString("El período está bloqueado"));
        QVERIFY(!modal);
        QVERIFY(!shownBox());
    }

    void registryOpensOnlyRegisteredScreens()
    {
        Tfdm dm;
        Tfdmcnt cnt(dm);
        Tfdmter ter(dm);
        QMdiArea area;
        area.resize(800, 600);
        area.show();
        ScreenRegistry registry;
        ScreenContext context{dm, cnt, ter, area, registry, QString()};
        int changes = 0;
        // Counts changed signals, one for each registration.
        connect(&registry, &ScreenRegistry::changed, [&] { ++changes; });

        // An unregistered key opens nothing and returns null.
        QVERIFY(!registry.open("cuentas", context));
        registry.registerScreen("cuentas", [](ScreenContext &c) { return new QLabel(c.code); });
        // A screen that does its work at once (a printed catalogue) opens no window.
        registry.registerScreen("catalogo_centros", [](ScreenContext &) { return nullptr; });
        QCOMPARE(changes, 2);
        // A factory returning null opens no subwindow, and open() returns null for it too.
        QVERIFY(!registry.open("catalogo_centros", context));
        QCOMPARE(area.subWindowList().size(), 0);

        // The context's code reaches the factory, which puts it in the label.
        context.code = "110505";
        QMdiSubWindow *sub = registry.open("cuentas", context);
        QVERIFY(sub && sub->isVisible());
        QCOMPARE(area.activeSubWindow(), sub);
        QCOMPARE(qobject_cast<QLabel *>(sub->widget())->text(), QString("110505"));
        QPointer<QMdiSubWindow> watch = sub;
        sub->close();
        // Closing deletes the subwindow; the deletion is deferred, hence the polling.
        QTRY_VERIFY(!watch); // freed when closed
    }

    void tilingSharesTheArea_data()
    {
        QTest::addColumn<bool>("stacked");
        QTest::newRow("horizontally") << true;
        QTest::newRow("vertically") << false;
    }

    void tilingSharesTheArea()
    {
        QFETCH(bool, stacked);
        QMdiArea area;
        area.resize(900, 600);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        for (int i = 0; i < 3; ++i) {
            QMdiSubWindow *w = area.addSubWindow(new QLabel(QString::number(i)));
            w->resize(200, 150);
            w->show();
        }
        // A minimised window is excluded from the layout and left out of the sums below.
        area.subWindowList().first()->showMinimized(); // minimised windows keep their place
        stacked ? windows::tileHorizontally(&area) : windows::tileVertically(&area);

        const QRect client = area.viewport()->rect();
        int covered = 0;
        for (QMdiSubWindow *w : area.subWindowList()) {
            if (w->isMinimized())
                continue;
            const QRect g = w->geometry();
            if (stacked) {
                QCOMPARE(g.width(), client.width());
                covered += g.height();
            } else {
                QCOMPARE(g.height(), client.height());
                covered += g.width();
            }
        }
        // Summed heights (or widths) of the tiled windows must equal the viewport's, so they fill
        // it with no gap or overlap.
        QCOMPARE(covered, stacked ? client.height() : client.width());
    }

    void unhandledExceptionGoesToTheErrorPath()
    {
        // The cast works because main() builds an Application instead of the plain application
        // QTEST_MAIN would create.
        auto *app = qobject_cast<Application *>(qApp);
        QVERIFY(app);
        ScriptedPrompter prompter;
        Tfdm dm;
        dm.setPrompter(&prompter);
        // The handler reports through the data module's prompter, so one is attached for the test.
        app->setDataModule(&dm);
        Failing failing;
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        QCoreApplication::processEvents();
        // Detached before dm and prompter go out of scope, so the application holds no dangling
        // pointers.
        app->setDataModule(nullptr);
        dm.setPrompter(nullptr);
        // The handler adds its Spanish prefix in front of the exception's message.
        QCOMPARE(prompter.errors(), QStringList{"Se presento el siguiente error: fallo en un manejador"});
    }
};

int main(int argc, char **argv)
{
    // An Application must exist before qExec so the exception test can reach it through qApp.
    Application app(argc, argv);
    TestShellWidgets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shellwidgets.moc"
