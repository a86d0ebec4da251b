/*
 * Runs the main window. It builds the menus, the top panel, the left bar and the document area,
 * then drives login and dispatches menu entries, buttons and commands. Login starts on the first
 * window activation, or on a reactivation after a failed try, and goes through startSession, which
 * fills the panels once a session exists. go() runs Destinations. It asks available(), the same
 * test refreshAvailability uses to enable actions and buttons, and guarded() hands any
 * std::exception to the data module's handler. Colours come from the data module, and applyColours
 * pushes them to each panel.
 */
#include "app/ui/principal.h"

#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/ui/acercade.h"
#include "app/ui/descuadres.h"
#include "app/ui/launchers.h"
#include "app/ui/mnemonics.h"
#include "app/ui/panels.h"
#include "app/ui/windowcommands.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kontavo {

namespace {

// Section under which the module's general settings are read.
const QString kGeneral = QStringLiteral("GENERAL");

// The statement menus that login disables for a user refused their option.
struct GuardedMenu
{
    const char *path;
    int option;
};
// Each path must match a key of m_menus.menus, which holds menus by their path; a path not found
// is skipped.
const GuardedMenu kStatementMenus[] = {
    {"&Informes|Estados &Financieros|&Generales", 120},
    {"&Informes|Estados &Financieros|&Detallados", 121},
    {"&Informes|Estados &Financieros|&Comparativos", 122},
};

} // namespace

// A failing step does not escape into the event loop; exceptions not derived from std::exception
// still propagate.
template <typename F> void Tfprincipal::guarded(F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        m_dm.ENoManejada(e);
    }
}

Tfprincipal::Tfprincipal(Tfdm &dm, Tfdmcnt &cnt, const LaunchArguments &args, QWidget *parent)
    : QMainWindow(parent), m_dm(dm), m_cnt(cnt), m_args(args)
{
    setObjectName(QStringLiteral("Tfprincipal"));
    setWindowTitle(caption());
    setWindowState(Qt::WindowMaximized);
    // The data module's prompts get this window as their parent; the destructor clears it so they
    // never refer to a destroyed window.
    m_dm.prompter().setParentWindow(this);
    buildWindow();

    connect(&m_dm.notices(), &StatusNotices::changed, this, &Tfprincipal::showNotice);
    connect(&m_cnt, &Tfdmcnt::periodChanged, this, &Tfprincipal::showPeriod);
    // An account typed in a screen and not yet in the chart: created there and then.
    connect(&m_cnt, &Tfdmcnt::crearCuentaSolicitada, this, [this] { createModally(screens::NuevaCuenta); });
    connect(&m_cnt, &Tfdmcnt::crearCuentaNiifSolicitada, this, [this] { createModally(screens::NuevaCuentaNiif); });
    connect(&m_screens, &ScreenRegistry::changed, this, &Tfprincipal::refreshAvailability);
    // Before login, available() is false for every screen and launcher, so those entries start
    // disabled.
    showNotice();
    refreshAvailability();
}

Tfprincipal::~Tfprincipal()
{
    m_dm.prompter().setParentWindow(nullptr);
}

QMdiArea *Tfprincipal::mdiArea() const
{
    return m_mdi;
}

void Tfprincipal::buildWindow()
{
    const auto goTo = [this](const Destination &d) { go(d); };
    m_menus = buildMenus(menuBar(), goTo);

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_top = new TopPanel(central);
    m_top->setRevision(revisionPrefix());
    column->addWidget(m_top);
    auto *row = new QHBoxLayout;
    row->setSpacing(0);
    m_left = new LeftBar(central);
    m_mdi = new ClientArea(central);
    row->addWidget(m_left);
    row->addWidget(m_mdi, 1);
    column->addLayout(row, 1);
    setCentralWidget(central);

    for (const ButtonItem &item : topPanelButtons()) {
        QPushButton *b = m_top->addButton(QString::fromUtf8(item.caption), item.glyph);
        const Destination to = item.to;
        connect(b, &QPushButton::clicked, this, [this, to] { go(to); });
        m_buttons.append({b, to});
    }
    for (const ButtonItem &item : leftBarButtons()) {
        QPushButton *b = m_left->addButton(QString::fromUtf8(item.caption), item.glyph);
        const Destination to = item.to;
        connect(b, &QPushButton::clicked, this, [this, to] { go(to); });
        m_buttons.append({b, to});
    }
    // The arbiter is parented to this window by its constructor, so no pointer to it is kept.
    new MnemonicArbiter(this, m_mdi, m_left);
    // Every main-menu shortcut is reserved so that a document window's system menu cannot take it.
    QList<QKeySequence> reserved;
    for (const MenuAction &a : std::as_const(m_menus.actions))
        if (!a.action->shortcut().isEmpty())
            reserved << a.action->shortcut();
    m_mdi->reserveShortcuts(reserved);

    m_descuadres = new DescuadresPanel(central);
    connect(m_descuadres, &DescuadresPanel::verify, this, &Tfprincipal::verifyBalancingAccount);

    // Ctrl+F1 has no menu entry: it reloads the configuration cache.
    m_reload = new QAction(this);
    m_reload->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F1));
    // Goes through go(), so available() applies and the reload needs a session.
    connect(m_reload, &QAction::triggered, this, [this] { go(run(Command::ReloadConfiguration)); });
    addAction(m_reload);

    m_notice = new QLabel(this);
    m_notice->setObjectName(QStringLiteral("avisos"));
    m_notice->setContentsMargins(6, 0, 6, 0);
    m_period = new QLabel(this);
    m_period->setObjectName(QStringLiteral("periodo"));
    m_period->setContentsMargins(10, 0, 10, 0);
    QFont bold = m_period->font();
    bold.setBold(true);
    m_period->setFont(bold);
    // The notice stretches across the bar, while the period stays at the right as a permanent
    // widget.
    statusBar()->addWidget(m_notice, 1);
    statusBar()->addPermanentWidget(m_period);
    // Autofill lets the Window colour that showNotice sets paint the bar's background.
    statusBar()->setAutoFillBackground(true);
    statusBar()->setSizeGripEnabled(false);
    // Runs only after m_descuadres exists, because applyColours colours it too.
    applyColours();
}

// --- session ----------------------------------------------------------------------------

bool Tfprincipal::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowActivate:
        // A try starts only on the first activation, or when a deactivation after a failed try has
        // armed a retry; m_loginRunning blocks a second start while one runs.
        if (m_loginPending && !m_loginRunning && (m_firstActivation || m_retryArmed)) {
            m_firstActivation = false;
            m_retryArmed = false;
            m_loginRunning = true;
            // Queued, so that the window is painted before the first message box can show.
            QMetaObject::invokeMethod(this, &Tfprincipal::startSession, Qt::QueuedConnection);
        }
        break;
    case QEvent::WindowDeactivate:
        // Our own boxes of a failed try come and go while the try runs; only a window
        // that takes the focus afterwards arms the next try.
        if (m_loginPending && !m_loginRunning && !m_firstActivation)
            m_retryArmed = true;
        break;
    default:
        break;
    }
    return QMainWindow::event(event);
}

void Tfprincipal::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Without a window manager (a bare X server) nobody would hand us the focus, and the
    // first activation is what starts the session.
    if (m_firstActivation)
        QTimer::singleShot(0, this, [this] { activateWindow(); });
}

void Tfprincipal::startSession()
{
    if (m_stopping)
        return; // the stop came before the first activation was served
    m_loginRunning = true;
    Startup startup(m_dm, m_cnt, m_args);
    // Login runs only when the connection step reports LoggedIn; Exit or Retry from connect skip
    // it.
    Startup::Outcome outcome = startup.connect();
    if (outcome == Startup::Outcome::LoggedIn)
        outcome = startup.login();
    m_loginRunning = false;
    if (outcome == Startup::Outcome::Exit) {
        // The window closes with status 1.
        finish(1);
        return;
    }
    if (outcome == Startup::Outcome::Retry) {
        // m_loginPending stays set, so the next armed activation starts another try.
        emit loginFailed();
        return;
    }

    m_loginPending = false;
    m_session = true;
    showSession(startup);
    bool carryOn = true;
    // If afterLogin throws, carryOn stays true and sessionStarted is still emitted.
    guarded([&] { carryOn = afterLogin(); });
    if (carryOn)
        emit sessionStarted();
}

void Tfprincipal::showSession(const Startup &startup)
{
    const CompanyInfo &c = m_dm.compania;
    QStringList detail;
    // Blank or space-only parts are dropped, so an address on its own shows with no separator.
    for (const QString &part : {c.address, c.phones})
        if (!part.trimmed().isEmpty())
            detail << part.trimmed();
    m_top->setCompany(startup.companyNameForDisplay(), detail.join(QStringLiteral("  ·  ")), c.logo);
    m_top->setUser(m_dm.nombre_usuario, m_dm.usuario);
    m_top->setRevision(revisionPrefix() + startup.revision());
    applyColours();
    showPeriod();
    refreshAvailability();
}

// Login steps after the session values are read: the windows opened at entry and the
// statement menus (the automatic run "110" never reaches the window: the program runs it
// before any window exists). False when the program ends here.
bool Tfprincipal::afterLogin()
{
    // The screen opens only when the setting is exactly "SI"; any other value skips it.
    if (m_dm.configuracion(Tfdm::kModule, kGeneral,
                           QStringLiteral("MOSTRAR COMPROBANTES SIN CONTABILIZAR AL ENTRAR AL MODULO")) ==
        QStringLiteral("SI"))
        openScreen(toScreen(screens::SinContabilizar));

    // Marked stale before any screen opened at entry can read the balance.
    m_cnt.balance_desactualizado = true;
    if (m_dm.configuracion(Tfdm::kModule, kGeneral,
                           QStringLiteral("MOSTRAR EL BALANCE DE PRUEBA AL ENTRAR AL MODULO")) ==
        QStringLiteral("SI")) {
        // This opening bypasses go(), so the access check is made here; a refused user is told
        // instead.
        if (m_dm.valide_acceso(Tfdm::kModule, 150))
            openScreen(toScreen(screens::BalancePrueba));
        else
            m_dm.acceso_denegado();
    }

    // Disabling the submenu's own action greys out the whole branch.
    for (const GuardedMenu &g : kStatementMenus) {
        if (QMenu *menu = m_menus.menus.value(QString::fromUtf8(g.path));
            menu && !m_dm.valide_acceso(Tfdm::kModule, g.option))
            menu->menuAction()->setEnabled(false);
    }
    return true;
}

void Tfprincipal::finish(int status)
{
    // Stored before close(), so it is set even when a screen refuses to close.
    m_exitStatus = status;
    // A screen with unsaved work may keep the window open; then the program goes on.
    if (close() && m_endsApplication)
        QMetaObject::invokeMethod(
            qApp, [status] { QCoreApplication::exit(status); }, Qt::QueuedConnection);
}

void Tfprincipal::stop()
{
    m_stopping = true;
    // m_stopping makes closeEvent accept even while document windows remain open.
    finish(0);
}

void Tfprincipal::closeEvent(QCloseEvent *event)
{
    // Each window is asked to close; one that refuses stays visible and cancels the whole close
    // unless a stop is in progress.
    m_mdi->closeAllSubWindows();
    for (QMdiSubWindow *w : m_mdi->subWindowList()) {
        if (w->isVisible() && !m_stopping) {
            event->ignore();
            return;
        }
    }
    // Guarded, so that an error while clearing the stamp still lets the window close.
    guarded([this] { Startup::clearConnectionStamp(m_dm); });
    event->accept();
}

// --- dispatch ---------------------------------------------------------------------------

bool Tfprincipal::available(const Destination &to) const
{
    // A screen needs a session and a registered id; a launcher needs only a session.
    if (to.screen)
        return m_session && m_screens.has(to.screen);
    if (to.launcher)
        return m_session;
    switch (to.command) {
    case Command::Messages:
        return false;
    case Command::BalancingCheck:
        return m_session && m_screens.has(screens::ConsultaAuxiliarCuenta);
    case Command::ReloadConfiguration:
        return m_session;
    default:
        // Commands not listed, such as Quit or About, are available even before login.
        return true;
    }
}

void Tfprincipal::go(const Destination &to)
{
    // Unavailable destinations are ignored without a message.
    if (!available(to))
        return;
    guarded([&] {
        if (!to.screen && !to.launcher) {
            runCommand(to.command);
            return;
        }
        // A negative option skips the access check.
        if (to.option >= 0 && !m_dm.valide_acceso(Tfdm::kModule, to.option)) {
            m_dm.acceso_denegado(to.capital);
            return;
        }
        if (to.launcher)
            openLauncher(QString::fromLatin1(to.launcher));
        else
            openScreen(to);
    });
}

QMdiSubWindow *Tfprincipal::openScreen(const Destination &to, const QString &code)
{
    const QString id = QString::fromLatin1(to.screen);
    if (!m_screens.has(id))
        return nullptr;
    // A zero kind leaves the previous report type in place.
    if (to.kind)
        m_cnt.tipo_informe = QChar::fromLatin1(to.kind);
    if (to.staleBalance)
        m_cnt.balance_desactualizado = true;
    // One-shot: lowered again even when the screen did not take it.
    struct Lower
    {
        bool &flag;
        // Runs when openScreen returns, after m_screens.open has read the flag.
        ~Lower() { flag = false; }
    } lower{m_dm.abierto_desde_menu};
    m_dm.abierto_desde_menu = to.fromMenu;
    // A list opened from the menus maintains its catalogue; the list copies the flag.
    struct LowerMode
    {
        bool &flag;
        ~LowerMode() { flag = false; }
    } lowerMode{m_dm.modo_mantenimiento};
    m_dm.modo_mantenimiento = to.fromMenu;
    ScreenContext context{m_dm, m_cnt, m_ter, *m_mdi, m_screens, code};
    return m_screens.open(id, context);
}

void Tfprincipal::createModally(const char *screen)
{
    const QString id = QString::fromLatin1(screen);
    if (!m_screens.has(id))
        return;
    ScreenContext context{m_dm, m_cnt, m_ter, *m_mdi, m_screens, QString()};
    m_screens.exec(id, context, this);
}

QMdiSubWindow *Tfprincipal::openLauncher(const QString &id)
{
    // A closed launcher lingers hidden until it is freed; that one does not count.
    if (QMdiSubWindow *open = m_launchers.value(id); open && !open->isHidden()) {
        // A visible launcher is raised and activated instead of being duplicated.
        open->showNormal();
        m_mdi->setActiveSubWindow(open);
        return open;
    }
    const LauncherDescription *description = launcherDescription(id);
    if (!description)
        return nullptr;
    // The launcher gets go and available as callbacks, so its buttons dispatch and grey out by the
    // same rules as the menu.
    auto *launcher = new LauncherWindow(
        *description, m_dm.color_modulo, m_dm.color_ventana, [this](const Destination &d) { go(d); },
        [this](const Destination &d) { return available(d); });
    QMdiSubWindow *sub = m_mdi->addSubWindow(
        launcher, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Once closed and deleted, the subwindow leaves a null QPointer behind in m_launchers.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    sub->setWindowIcon(theme::glyph(theme::Glyph::Folder, theme::colour(m_dm.color_ventana), 16));
    sub->adjustSize();
    // At the left edge, its foot 120 pixels above the bottom of the client area.
    sub->move(0, qMax(0, m_mdi->viewport()->height() - 120 - sub->height()));
    sub->show();
    m_mdi->setActiveSubWindow(sub);
    QWidget *focus = launcher;
    // Focus goes to the first enabled button, or to the launcher itself when every button is
    // disabled.
    for (QPushButton *b : launcher->buttons()) {
        if (b->isEnabled()) {
            focus = b;
            break;
        }
    }
    focus->setFocus(Qt::OtherFocusReason);
    // Replaces any hidden or stale entry stored under the same id.
    m_launchers.insert(id, sub);
    return sub;
}

void Tfprincipal::runCommand(Command command)
{
    switch (command) {
    case Command::None:
    case Command::Messages:
        break;
    case Command::PrinterSetup: {
        // Created on first use and kept, so choices made in the dialog carry over to later
        // openings.
        if (!m_printer)
            m_printer = std::make_unique<QPrinter>();
        QPrintDialog dialog(m_printer.get(), this);
        dialog.setWindowTitle(QStringLiteral("Configurar impresora"));
        dialog.exec();
        break;
    }
    case Command::Quit:
        finish(0);
        break;
    case Command::About: {
        // Shown without blocking, parented to this window and centred over it.
        auto *about = new Tfacercade(m_dm.color_modulo, m_dm.color_ventana, this);
        about->move(geometry().center() - about->rect().center());
        about->show();
        break;
    }
    case Command::ArrangeIcons:
        windows::arrangeIcons(m_mdi);
        break;
    case Command::CloseWindow:
        m_mdi->closeActiveSubWindow();
        break;
    case Command::Cascade:
        m_mdi->cascadeSubWindows();
        break;
    case Command::TileHorizontal:
        windows::tileHorizontally(m_mdi);
        break;
    case Command::TileVertical:
        windows::tileVertically(m_mdi);
        break;
    case Command::MinimizeAll:
        windows::minimizeAll(m_mdi);
        break;
    case Command::BalancingCheck:
        // Placed against the document area's geometry; resizeEvent repeats this while the panel is
        // visible.
        m_descuadres->popUp(m_mdi->geometry());
        break;
    case Command::ReloadConfiguration:
        m_dm.cargue_configuracion();
        break;
    }
}

void Tfprincipal::verifyBalancingAccount(bool niif)
{
    guarded([&] {
        // The account is read from the setting whose key DescuadresPanel gives for the niif flag.
        const QString account =
            m_dm.configuracion(Tfdm::kModule, kGeneral, DescuadresPanel::accountKey(niif));
        m_cnt.cuenta_consulta = account; // the ledger inquiry reads its account from this slot
        openScreen(toScreen(niif ? screens::ConsultaAuxiliarCuentaNiif : screens::ConsultaAuxiliarCuenta),
                   account);
    });
}

// --- looks ------------------------------------------------------------------------------

void Tfprincipal::refreshAvailability()
{
    for (const MenuAction &a : std::as_const(m_menus.actions))
        a.action->setEnabled(available(a.to));
    for (const auto &[button, to] : std::as_const(m_buttons))
        button->setEnabled(available(to));
    m_reload->setEnabled(m_session);
    // A null pointer is a launcher that has already been deleted.
    for (const QPointer<QMdiSubWindow> &sub : std::as_const(m_launchers))
        if (sub)
            if (auto *launcher = qobject_cast<LauncherWindow *>(sub->widget()))
                launcher->refresh();
}

void Tfprincipal::applyColours()
{
    // Each panel takes the two colours in its own order; the left bar takes the window colour
    // first because its gradient starts from it.
    m_top->setColours(m_dm.color_modulo, m_dm.color_ventana);
    m_left->setColours(m_dm.color_ventana, m_dm.color_modulo);
    m_mdi->setColours(m_dm.color_modulo, m_dm.color_ventana);
    m_descuadres->setColours(m_dm.color_modulo, m_dm.color_ventana);
}

void Tfprincipal::showNotice()
{
    const QColor c = theme::colour(m_dm.notices().colour());
    QPalette pal = statusBar()->palette();
    pal.setColor(QPalette::Window, c);
    pal.setColor(QPalette::WindowText, theme::textOn(c));
    statusBar()->setPalette(pal);
    m_notice->setText(m_dm.notices().text());
    // At once: a fetch notice must be seen before the fetch blocks the loop.
    statusBar()->repaint();
}

void Tfprincipal::showPeriod()
{
    if (!m_session) {
        m_period->clear();
        return;
    }
    // periodName is given periodo + 1, followed by a space and the year.
    m_period->setText(Tfdm::periodName(m_cnt.periodo + 1) + u' ' + m_cnt.ano);
}

void Tfprincipal::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The popup follows the document area when the window is resized; the null check covers
    // resizes before it exists.
    if (m_descuadres && m_descuadres->isVisible())
        m_descuadres->popUp(m_mdi->geometry());
}

} // namespace kontavo
