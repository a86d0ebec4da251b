#pragma once

#include "app/session/dmter.h"
#include "app/session/startup.h"
#include "app/ui/destinations.h"
#include "app/ui/menus.h"
#include "app/ui/screens.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <memory>

class QLabel;
class QMdiSubWindow;
class QPrinter;
class QPushButton;

namespace kontavo {

class ClientArea;
class DescuadresPanel;
class LeftBar;
class Tfdm;
class Tfdmcnt;
class TopPanel;

// The main window: menus, top panel, left bar and the document area in which every screen
// opens. Its first activation connects and logs in; it then dispatches every entry to the
// screen that does the work, after the access check.
class Tfprincipal : public QMainWindow
{
    Q_OBJECT

public:
    Tfprincipal(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args, QWidget *parent = nullptr);
    ~Tfprincipal() override;

    static QString caption() { return QStringLiteral("Contabilidad - Kontavo 2024 Rev2"); }
    static QString revisionPrefix() { return QStringLiteral("Rev: 2024/10/31 BD: "); }

    // 0 normally; 1 when the start was refused; 2 when an automatic run could not be done.
    int exitStatus() const { return m_exitStatus; }
    bool hasSession() const { return m_session; }
    // Ends the program on a stop signal: the windows' close handling runs, but one that stays
    // open does not keep the main window open; the connection stamp is cleared as at any close.
    void stop();
    // Whether ending the program also ends the event loop (tests keep theirs running).
    void setEndsApplication(bool ends) { m_endsApplication = ends; }

    ScreenRegistry &screens() { return m_screens; }
    Tfdmter &ter() { return m_ter; }
    QMdiArea *mdiArea() const;
    DescuadresPanel *descuadresPanel() const { return m_descuadres; }

    // Opens what an entry points at, after its access check.
    void go(const Destination &to);
    // Whether an entry can be used now (session, registered screen, available command).
    bool available(const Destination &to) const;
    // The launcher window `id`, opened (or brought forward) at its place.
    QMdiSubWindow *openLauncher(const QString &id);

signals:
    // The login finished and the session is open (the screenshot hook waits for it).
    void sessionStarted();
    // A connection step failed; the window waits for its next activation to try again.
    void loginFailed();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildWindow();
    void startSession();
    void showSession(const Startup &startup);
    bool afterLogin();
    void finish(int status);
    void runCommand(Command command);
    QMdiSubWindow *openScreen(const Destination &to, const QString &code = QString());
    void verifyBalancingAccount(bool niif);
    void createModally(const char *screen);
    void refreshAvailability();
    void showNotice();
    void showPeriod();
    void applyColours();
    template <typename F> void guarded(F &&f);

    Tfdm &m_dm;
    Tfdmcnt &m_cnt;
    LaunchArguments m_args;
    Tfdmter m_ter{m_dm};
    ScreenRegistry m_screens;

    TopPanel *m_top = nullptr;
    LeftBar *m_left = nullptr;
    ClientArea *m_mdi = nullptr;
    DescuadresPanel *m_descuadres = nullptr;
    QLabel *m_notice = nullptr;
    QLabel *m_period = nullptr;
    QAction *m_reload = nullptr;
    BuiltMenus m_menus;
    QList<QPair<QPushButton *, Destination>> m_buttons;
    QHash<QString, QPointer<QMdiSubWindow>> m_launchers;
    std::unique_ptr<QPrinter> m_printer;

    bool m_loginPending = true; // one-shot: cleared when the session opens
    bool m_loginRunning = false;
    bool m_firstActivation = true;
    bool m_retryArmed = false; // another window took the focus since the failed try
    bool m_session = false;
    bool m_endsApplication = true;
    bool m_stopping = false; // a stop signal came: the close cannot be refused
    int m_exitStatus = 0;
};

} // namespace kontavo
