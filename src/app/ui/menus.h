#pragma once

#include "app/ui/destinations.h"
#include "app/ui/theme.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QAction;
class QMenu;
class QMenuBar;

namespace kontavo {

// One entry of the main menu: the menu it hangs from (levels separated by '|'), its caption
// (null for a separator), its shortcut in portable text and what it opens.
struct MenuItem
{
    const char *menu;
    const char *caption;
    const char *shortcut;
    Destination to;
};

// The main menu, top to bottom; a menu appears where its first entry does.
const QList<MenuItem> &mainMenu();

struct MenuAction
{
    QAction *action;
    Destination to;
};

struct BuiltMenus
{
    QHash<QString, QMenu *> menus; // by path, e.g. "&Informes|Estados &Financieros|&Generales"
    QList<MenuAction> actions;
};

// A button of the top panel or of the left bar (with its Alt+letter in the caption).
struct ButtonItem
{
    const char *caption;
    theme::Glyph glyph;
    Destination to;
};
const QList<ButtonItem> &topPanelButtons();
const QList<ButtonItem> &leftBarButtons();

// Fills the menu bar from the table; triggering an entry calls `go` with its destination.
BuiltMenus buildMenus(QMenuBar *bar, const std::function<void(const Destination &)> &go);

} // namespace kontavo
