/*
 * Resolves Alt+letter presses in the main window before the toolkit's shortcut map sees them. The
 * arbiter filters every event in the application and considers only ShortcutOverride and KeyPress
 * events aimed at widgets of its own window. target() picks what answers the letter. It first
 * searches the focused document window, looking at control captions and then at actions and
 * shortcuts, and then searches the left bar, looking at captions only. eventFilter claims the
 * override, and when the press arrives activate() performs the mnemonic. When nothing answers,
 * both events pass on untouched.
 */
#include "app/ui/mnemonics.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>

namespace kontavo {

namespace {

// Hidden or disabled controls are skipped, so their letter falls through to the next candidate or
// to the menu bar.
bool usable(const QWidget *w)
{
    return w->isVisible() && w->isEnabled();
}

// What under `root` answers `key`: a control whose caption carries it as its mnemonic, or
// (in a document window) an action or shortcut of the screen bound to it.
QObject *findMnemonic(QWidget *root, const QKeySequence &key, bool withShortcuts)
{
    // The list is kept because the shortcut pass below reuses it, with the root put in front.
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    for (QWidget *w : std::as_const(widgets)) {
        if (!usable(w))
            continue;
        QString text;
        // Buttons, labels with a buddy and group boxes are the only carriers; any other widget
        // leaves text empty and is ignored.
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            text = b->text();
        else if (auto *l = qobject_cast<QLabel *>(w); l && l->buddy())
            text = l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            text = g->title();
        // QKeySequence::mnemonic gives Alt plus the letter after '&', so "&Guardar" yields Alt+G,
        // which equals the pressed key.
        if (!text.isEmpty() && QKeySequence::mnemonic(text) == key)
            return w;
    }
    if (!withShortcuts)
        return nullptr;
    widgets.prepend(root);
    for (QWidget *w : std::as_const(widgets))
        for (QAction *a : w->actions())
            if (a->isEnabled() && a->shortcuts().contains(key))
                return a;
    for (QShortcut *s : root->findChildren<QShortcut *>())
        if (s->isEnabled() && s->key() == key)
            return s;
    return nullptr;
}

// Does what the toolkit would do for the mnemonic: a button takes focus and is clicked, a label
// passes focus to its buddy, and a checkable group box is toggled before it takes focus.
void activate(QObject *o)
{
    if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        b->setFocus(Qt::ShortcutFocusReason);
        b->click();
    } else if (auto *l = qobject_cast<QLabel *>(o)) {
        l->buddy()->setFocus(Qt::ShortcutFocusReason);
    } else if (auto *g = qobject_cast<QGroupBox *>(o)) {
        if (g->isCheckable())
            g->setChecked(!g->isChecked());
        g->setFocus(Qt::ShortcutFocusReason);
    } else if (auto *a = qobject_cast<QAction *>(o)) {
        a->trigger();
    } else if (auto *s = qobject_cast<QShortcut *>(o)) {
        emit s->activated();
    }
}

} // namespace

// Parented to the window, so it is freed with it; the filter is installed application-wide because
// key events go to whichever widget has the focus.
MnemonicArbiter::MnemonicArbiter(QMainWindow *window, QMdiArea *area, QWidget *bar)
    : QObject(window), m_window(window), m_area(area), m_bar(bar)
{
    qApp->installEventFilter(this);
}

QObject *MnemonicArbiter::target(const QKeyEvent *key) const
{
    // Only plain Alt, with the keypad flag tolerated, and a letter A–Z qualify; keys such as
    // Alt+Shift+A or Alt+1 go straight to the toolkit.
    if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || key->key() < Qt::Key_A ||
        key->key() > Qt::Key_Z)
        return nullptr;
    // While a popup, a modal dialog or another window is active, the letter belongs to that
    // window.
    if (QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
        QApplication::activeWindow() != m_window)
        return nullptr;
    const QKeySequence pressed(key->keyCombination());
    // The document window competes only when the focus is inside it; an active subwindow without
    // the focus is passed over.
    if (QMdiSubWindow *sub = m_area->activeSubWindow()) {
        QWidget *focus = QApplication::focusWidget();
        if (focus && (focus == sub || sub->isAncestorOf(focus))) {
            if (QObject *o = findMnemonic(sub, pressed, true))
                return o;
        }
    }
    // A null result here leaves the key to the menu bar.
    return findMnemonic(m_bar, pressed, false);
}

bool MnemonicArbiter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || w->window() != m_window)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // The target is found again on the press rather than stored from the override.
    QObject *t = target(key);
    if (!t)
        return false;
    // Claiming the override keeps the key away from the shortcut map; the press then lands here.
    if (event->type() == QEvent::ShortcutOverride) {
        key->accept();
        return true;
    }
    // Returning true consumes the press, so the focused widget never receives the letter.
    activate(t);
    return true;
}

} // namespace kontavo
