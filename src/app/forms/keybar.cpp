/*
 * Lays out a row of captioned buttons and ties each button's optional key to it through a shortcut
 * on the scope widget, so the key and a click run the same action. Buttons go in at a moving
 * insertion point that starts before the layout's trailing stretch; addStretch moves that point
 * past a new stretch, and insertKey borrows it to place a button beside an existing one.
 */
#include "app/forms/keybar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

namespace kontavo::forms {

KeyBar::KeyBar(QWidget *scope, QWidget *parent) : QWidget(parent), m_scope(scope), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch(1); // the buttons keep their size, packed to the left
}

QPushButton *KeyBar::addKey(int key, const QString &caption, std::function<void()> action)
{
    auto *button = new QPushButton(caption, this);
    // The keys do the work; the buttons never take the focus from the fields.
    button->setFocusPolicy(Qt::NoFocus);
    // m_insertAt counts the items placed so far; each button goes in at it and moves it on, so the
    // stretch from the constructor stays last.
    m_layout->insertWidget(m_insertAt++, button);
    connect(button, &QPushButton::clicked, this, std::move(action));
    if (key != 0) {
        auto *shortcut = new QShortcut(QKeySequence(key), m_scope);
        // The key fires only while the focus is inside the scope, so each screen answers only its
        // own keys.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, button, [button] {
            // Going through the button keeps a disabled or hidden button's key quiet and runs the
            // action from one place.
            if (button->isEnabled() && button->isVisible())
                button->click();
        });
        // Only keyed buttons are registered; a second button with the same key replaces the first
        // in the hash.
        m_buttons.insert(key, button);
    }
    return button;
}

QPushButton *KeyBar::insertKey(int before, int key, const QString &caption, std::function<void()> action)
{
    const int saved = m_insertAt;
    const int at = m_buttons.contains(before) ? m_layout->indexOf(m_buttons.value(before)) : -1;
    if (at >= 0)
        m_insertAt = at;
    QPushButton *button = addKey(key, caption, std::move(action));
    if (at >= 0)
        m_insertAt = at < saved ? saved + 1 : saved;
    return button;
}

void KeyBar::addStretch()
{
    m_layout->insertStretch(m_insertAt++, 1);
}

void KeyBar::setKeyEnabled(int key, bool enabled)
{
    // An unknown key finds no button and does nothing.
    if (QPushButton *b = m_buttons.value(key))
        b->setEnabled(enabled);
}

} // namespace kontavo::forms
