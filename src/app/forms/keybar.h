#pragma once

#include <QHash>
#include <QWidget>
#include <functional>

class QHBoxLayout;
class QPushButton;

namespace kontavo::forms {

// The row of buttons at the foot of a screen, each captioned with its key ("F2:Grabar") and
// answering that key anywhere in the screen. A disabled button's key stays quiet.
class KeyBar : public QWidget
{
    Q_OBJECT

public:
    // `scope` is the screen whose keys these are.
    KeyBar(QWidget *scope, QWidget *parent = nullptr);

    // `key` may be 0 (a button without a key) or a combination such as Qt::SHIFT | Qt::Key_F12.
    QPushButton *addKey(int key, const QString &caption, std::function<void()> action);
    // A button placed just before the button of `before` (at the end when it has none).
    QPushButton *insertKey(int before, int key, const QString &caption, std::function<void()> action);
    // Buttons added after this go to the right-hand side.
    void addStretch();
    QPushButton *button(int key) const { return m_buttons.value(key); }
    void setKeyEnabled(int key, bool enabled);

private:
    QWidget *m_scope;
    QHBoxLayout *m_layout;
    int m_insertAt = 0;
    QHash<int, QPushButton *> m_buttons;
};

} // namespace kontavo::forms
