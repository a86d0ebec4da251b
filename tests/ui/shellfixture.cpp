/*
 * Runs the whole program in-process for UI tests. Shell wires a data module, a scripted prompter
 * and the main window, built from launcher-style arguments. ShellDemo builds the demo installation
 * once, adds two restricted users, and hands out either fresh logged-in Shells or pooled ones
 * shared across tests. It also reads and writes company settings and connection stamps directly
 * through its Installer. create() must run before any other ShellDemo call, since they all use
 * m_folder and m_installer. The free helpers find menu actions, buttons and labels by exact
 * caption, mnemonic ampersands included.
 */
#include "shellfixture.h"

#include "admin/demo.h"
#include "app/core/installation.h"
#include "app/core/password.h"
#include "testdb.h"

#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

namespace kontavo::testing {

// With no custom prompter the Shell uses its own member, which is declared before prompter and so
// already exists.
Shell::Shell(const QString &folder, const QStringList &args, ScriptedPrompter *custom)
    : prompter(custom ? custom : &own)
{
    dm.setInstallation(Installation(folder));
    dm.setPrompter(prompter);
    // The window comes last: it is built on dm and cnt, which must already hold the installation
    // and prompter.
    window = std::make_unique<Tfprincipal>(dm, cnt, LaunchArguments{args});
    window->setEndsApplication(false);
}

Shell::~Shell()
{
    // The window goes before the prompter is detached, so anything it asks while closing still
    // reaches the prompter.
    window.reset();
    dm.setPrompter(nullptr);
}

bool Shell::start()
{
    window->showMaximized();
    // False when the window is not active within the default wait; activation is what connects and
    // logs in.
    return QTest::qWaitForWindowActive(window.get());
}

QList<QMdiSubWindow *> Shell::documents() const
{
    QList<QMdiSubWindow *> shown;
    // Hidden subwindows in the list are skipped, so only windows the user would see are counted.
    for (QMdiSubWindow *w : mdi()->subWindowList())
        if (w->isVisible())
            shown << w;
    return shown;
}

QAction *menuEntry(QMainWindow *window, const QString &path)
{
    QList<QAction *> actions = window->menuBar()->actions();
    QAction *found = nullptr;
    // Example "&Herramientas|&Documentos en cuenta descuadres": the first caption is matched in
    // the menu bar and the second inside that menu. If a match has no submenu, the next caption is
    // searched in the same list. On duplicate captions the last one wins.
    for (const QString &caption : path.split(u'|')) {
        found = nullptr;
        for (QAction *a : actions)
            if (a->text() == caption)
                found = a;
        // A caption that matches nothing at its level makes the whole path unknown.
        if (!found)
            return nullptr;
        if (found->menu())
            actions = found->menu()->actions();
    }
    return found;
}

QPushButton *findButton(QWidget *root, const QString &caption)
{
    // Returns the first button in findChildren order whose text matches exactly, leading spaces
    // included, or null.
    for (QPushButton *b : root->findChildren<QPushButton *>())
        if (b->text() == caption)
            return b;
    return nullptr;
}

QString labelText(QWidget *root, const char *name)
{
    auto *l = root->findChild<QLabel *>(QString::fromLatin1(name));
    // A missing label yields a readable placeholder naming it, so a comparison fails with the name
    // shown instead of crashing.
    return l ? l->text() : QStringLiteral("<sin etiqueta %1>").arg(QString::fromLatin1(name));
}

void ShellDemo::create()
{
    shutDownEngineAtExit();
    m_folder = m_dir.filePath(QStringLiteral("demo"));
    admin::DemoOptions empty; // no year of vouchers: screens' tests post what they need
    empty.vouchers = 0;
    empty.scratch = true;
    admin::createDemo(m_folder, empty);
    m_installer = std::make_unique<admin::Installer>(m_folder);
    // Both extra users get the password passwordOf returns for anyone but ADMIN and CONTADOR.
    m_installer->setUser({QStringLiteral("LIMITADO"),
                          QStringLiteral("Luisa Limitada"),
                          QStringLiteral("Clave.2024"),
                          false,
                          {},
                          {0, 30}});
    m_installer->setUser({QStringLiteral("PARCIAL"),
                          QStringLiteral("Pedro Parcial"),
                          QStringLiteral("Clave.2024"),
                          false,
                          {},
                          {121}});
}

QStringList ShellDemo::argsFor(const QString &user, const QString &password, const QStringList &more) const
{
    // Scrambles with the installation's own table, as the launcher would. An unencodable password
    // is passed as an empty argument. Arguments go in this order: ENTRADA, user, company DEMO,
    // password, folder, then any extras.
    const auto scrambled = scramblePassword(password, Installation(m_folder).scrambleTable());
    return QStringList{QStringLiteral("ENTRADA"), user, QStringLiteral("DEMO"), scrambled.value_or(QString()),
                       m_folder} +
           more;
}

QString ShellDemo::passwordOf(const QString &user)
{
    if (user == QStringLiteral("ADMIN"))
        return QStringLiteral("Demo.2024");
    if (user == QStringLiteral("CONTADOR"))
        return QStringLiteral("Cuentas.2024");
    return QStringLiteral("Clave.2024");
}

std::unique_ptr<Shell> ShellDemo::loggedIn(const QString &user, const QStringList &more)
{
    auto s = std::make_unique<Shell>(m_folder, argsFor(user, passwordOf(user), more));
    // The wait ends on either a session or a hidden window, so a non-null result can still lack a
    // session. It is null only when the window never activated or neither outcome came within 10
    // s.
    if (!s->start() ||
        !QTest::qWaitFor([&] { return s->window->hasSession() || !s->window->isVisible(); }, 10000))
        return nullptr;
    return s;
}

Shell *ShellDemo::pooled(const QString &user)
{
    // operator[] creates an empty entry on first use; a failed login leaves it null, so a later
    // call tries to log in again.
    std::shared_ptr<Shell> &s = m_pool[user];
    if (!s)
        s = loggedIn(user);
    if (!s || !s->window->hasSession())
        return nullptr;
    // Several pooled windows are open: keys go to the active one.
    s->window->activateWindow();
    // Null if this window cannot be made the active one.
    return QTest::qWaitForWindowActive(s->window.get()) ? s.get() : nullptr;
}

void ShellDemo::tidyPool()
{
    // as_const keeps the loop from detaching the shared QHash.
    for (const std::shared_ptr<Shell> &s : std::as_const(m_pool)) {
        if (!s)
            continue;
        // Leaves each pooled run with no document window and an empty prompter log, so the next
        // test's errors() shows only its own messages.
        s->mdi()->closeAllSubWindows();
        s->prompter->log.clear();
    }
}

void ShellDemo::setConfig(const QString &property, const QString &value)
{
    // Writes straight to DEMO's database, bypassing any running Shell.
    m_installer->openCompany(QStringLiteral("DEMO"))
        ->exec(QStringLiteral("update CONFIGURACION set CONF_VALOR = :V where CONF_PROPIEDAD = :P"),
               {{QStringLiteral("V"), value}, {QStringLiteral("P"), property}});
}

QString ShellDemo::config(const QString &property)
{
    return m_installer->openCompany(QStringLiteral("DEMO"))
        ->scalar(QStringLiteral("select CONF_VALOR from CONFIGURACION where CONF_PROPIEDAD = :P"),
                 {{QStringLiteral("P"), property}})
        .toString();
}

db::Value ShellDemo::connectionStamp(const QString &user)
{
    // Reads the user's FECCON column from the general database, not the company's.
    return m_installer->openGeneral()->scalar(
        QStringLiteral("select FECCON from USUARIO where USUA_COD = :U"), {{QStringLiteral("U"), user}});
}

} // namespace kontavo::testing
