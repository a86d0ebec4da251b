// The accounting module: started by the family's launcher with the user, the company and the
// scrambled password on the command line.
#include "app/core/installation.h"
#include "app/core/stopsignals.h"
#include "assets/screens.h"
#include "tax/screens.h"
#include "catalog/screens.h"
#include "inventory/screens.h"
#include "vouchers/screens.h"
#include "reports/screens.h"
#include "reports/screens/automatico.h"
#include "app/session/startup.h"
#include "posting/screens.h"
#include "templates/screens.h"
#include "app/db/connection.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/ui/acercade.h"
#include "app/ui/application.h"
#include "app/ui/principal.h"
#include "app/ui/theme.h"
#include "app/ui/widgetprompter.h"

#include <QPointer>
#include <QScreen>
#include <QTimer>

using namespace kontavo;

namespace {

// The unattended capture run has nobody to press a box's button: messages go to stderr.
class UnattendedPrompter : public Prompter
{
public:
    void information(const QString &text) override { qWarning("%s", qUtf8Printable(text)); }
    void error(const QString &text) override { qWarning("%s", qUtf8Printable(text)); }
    bool question(const QString &text) override
    {
        qWarning("%s (No)", qUtf8Printable(text));
        return false;
    }
    void beep() override {}
    void selfClosingWarning(const QString &text) override { error(text); }
};

// The unattended exports (position 7 = "110" the account ledger, "150" the trial balance): no
// window and no display; the exit status tells the scheduler what happened (docs/configuration.md).
int exportUnattended(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    UnattendedPrompter prompter;
    int status = 0;
    {
        Tfdm dm;
        dm.setInstallation(Installation(Installation::locate(QCoreApplication::applicationDirPath())));
        dm.setPrompter(&prompter);
        Tfdmcnt cnt(dm);
        const LaunchArguments args{app.arguments().mid(1)};
        status = args.autoRun() == QStringLiteral("150") ? int(reports::exporte_balance_automatico(dm, cnt, args))
                                                         : int(reports::exporte_auxiliar_automatico(dm, cnt, args));
        dm.setPrompter(nullptr);
        try {
            dm.kontavo().close();
            dm.conGeneral().close();
        } catch (const std::exception &) {
            // The process ends anyway.
        }
    }
    db::Connection::shutdownEngine();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    StopSignals::block(); // before Qt or the database engine start a thread
    if (argc > 7 && (qstrcmp(argv[7], "110") == 0 || qstrcmp(argv[7], "150") == 0))
        return exportUnattended(argc, argv);
    Application app(argc, argv);
    QApplication::setApplicationName(theme::applicationTitle());

    const QString capture = qEnvironmentVariable("KONTAVO_CAPTURA");
    WidgetPrompter boxes;
    UnattendedPrompter unattended;
    Prompter &prompter = capture.isEmpty() ? static_cast<Prompter &>(boxes) : unattended;
    int status = 0;
    {
        Tfdm dm;
        dm.setInstallation(Installation(Installation::locate(QCoreApplication::applicationDirPath())));
        dm.setPrompter(&prompter);
        app.setDataModule(&dm);

        QPointer<Tfacercade> splash = new Tfacercade(dm.color_modulo, dm.color_ventana);
        splash->show();
        QCoreApplication::processEvents();
        splash->repaint();

        Tfdmcnt cnt(dm);
        Tfprincipal window(dm, cnt, LaunchArguments{app.arguments().mid(1)});
        catalog::registerScreens(window.screens());
        vouchers::registerScreens(window.screens());
        reports::registerScreens(window.screens());
        posting::registerScreens(window.screens());
        assets::registerScreens(window.screens());
        tax::registerScreens(window.screens());
        templates::registerScreens(window.screens());
        inventory::registerScreens(window.screens());

        // For the documentation and reviews: KONTAVO_CAPTURA names a PNG of the main window,
        // taken once the session is open and the splash is gone; then the program ends.
        if (!capture.isEmpty()) {
            // KONTAVO_CAPTURA_PANTALLAS: screen ids (comma-separated) opened before the photo.
            const QStringList shown = qEnvironmentVariable("KONTAVO_CAPTURA_PANTALLAS").split(u',', Qt::SkipEmptyParts);
            QObject::connect(&window, &Tfprincipal::sessionStarted, &window, [&window, &dm, &cnt, capture, shown] {
                // A bare X server has no window manager to maximise the window.
                const QRect screen = window.screen() ? window.screen()->availableGeometry() : QRect();
                if (window.frameGeometry().width() < screen.width() * 9 / 10) {
                    window.setWindowState(Qt::WindowNoState);
                    window.setGeometry(screen);
                }
                // Once the window has its size, so the screens place themselves in it.
                QTimer::singleShot(700, &window, [&window, &dm, &cnt, shown] {
                    for (const QString &id : shown) {
                        dm.modo_mantenimiento = true;
                        ScreenContext context{dm, cnt, window.ter(), *window.mdiArea(), window.screens(), QString()};
                        window.screens().open(id.trimmed(), context);
                        dm.modo_mantenimiento = false;
                    }
                });
                QTimer::singleShot(1500, &window, [&window, capture] {
                    window.grab().save(capture, "PNG");
                    window.close();
                });
            });

            // Unattended: a failed login ends the run instead of waiting for another try.
            QObject::connect(
                &window, &Tfprincipal::loginFailed, &app, [] { QCoreApplication::exit(1); },
                Qt::QueuedConnection);
        }

        // Ctrl+C, a logout or a shutdown ends the program as closing the main window does, with
        // nobody to answer: questions get the safe answer (No), messages go to stderr, and a
        // window that would stay open (an unsaved voucher) does not keep the program alive.
        StopSignals stop;
        QObject::connect(&stop, &StopSignals::stopRequested, &window, [&dm, &unattended, &window] {
            dm.setPrompter(&unattended);
            window.stop();
        });

        window.showMaximized();
        const int loop = QApplication::exec();
        status = window.exitStatus() != 0 ? window.exitStatus() : loop;
        delete splash; // still up when the program ended within its second
        app.setDataModule(nullptr);
        dm.setPrompter(nullptr);
        try {
            dm.kontavo().close();
            dm.conGeneral().close();
        } catch (const std::exception &) {
            // The process ends anyway; the engine's shutdown below releases what is left.
        }
    }
    db::Connection::shutdownEngine();
    return status;
}
