#pragma once

#include "admin/installer.h"
#include "app/session/dm.h"
#include "app/session/dmcnt.h"
#include "app/session/prompter.h"
#include "app/ui/principal.h"

#include <QHash>
#include <QTemporaryDir>
#include <memory>

class QMdiSubWindow;
class QPushButton;

namespace kontavo::testing {

inline const QString kRefused =
    QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema.");
inline const QString kRefusedCapital =
    QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema.");

// One run of the program: data modules, prompter and main window (its end leaves the test's
// event loop alone).
struct Shell
{
    Shell(const QString &folder, const QStringList &args, ScriptedPrompter *custom = nullptr);
    ~Shell();
    // Shows the window; its first activation connects and logs in.
    bool start();
    QMdiArea *mdi() const { return window->mdiArea(); }
    QList<QMdiSubWindow *> documents() const; // the visible document windows

    ScriptedPrompter own;
    ScriptedPrompter *prompter;
    Tfdm dm;
    Tfdmcnt cnt{dm};
    std::unique_ptr<Tfprincipal> window;
};

// The main menu's entry reached by captions separated by '|'.
QAction *menuEntry(QMainWindow *window, const QString &path);
QPushButton *findButton(QWidget *root, const QString &caption);
QString labelText(QWidget *root, const char *name);

// The demo installation (company DEMO, ADMIN and CONTADOR) in a temporary folder, with two
// more users: LIMITADO (options 0 and 30) and PARCIAL (option 121), password "Clave.2024".
class ShellDemo
{
public:
    void create();
    QString folder() const { return m_folder; }
    admin::Installer &installer() { return *m_installer; }

    QStringList argsFor(const QString &user, const QString &password, const QStringList &more = {}) const;
    static QString passwordOf(const QString &user);
    // A fresh run logged in as `user` (null when the window never got a session or closed).
    std::unique_ptr<Shell> loggedIn(const QString &user, const QStringList &more = {});
    // A run shared by the tests that open no screen, active and with no document window left.
    Shell *pooled(const QString &user);
    void tidyPool();
    void clearPool() { m_pool.clear(); }

    void setConfig(const QString &property, const QString &value);
    QString config(const QString &property);
    db::Value connectionStamp(const QString &user);

private:
    QTemporaryDir m_dir;
    QString m_folder;
    std::unique_ptr<admin::Installer> m_installer;
    // Pooled runs keep an empty screen registry: a test that registers one logs in afresh.
    QHash<QString, std::shared_ptr<Shell>> m_pool;
};

} // namespace kontavo::testing
