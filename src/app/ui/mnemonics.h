#pragma once

#include <QObject>

class QKeyEvent;
class QMainWindow;
class QMdiArea;
class QWidget;

namespace kontavo {

// Alt+letter in the main window. The left bar's buttons share letters with the menu bar and
// with the launcher windows, and the toolkit treats such a clash as ambiguous and activates
// nobody. The arbiter decides instead: first the document window that has the focus, then the
// left bar; when neither has the letter, the menu bar gets it as usual. A screen's own
// Alt+letter actions and shortcuts count as its mnemonics.
class MnemonicArbiter : public QObject
{
    Q_OBJECT

public:
    MnemonicArbiter(QMainWindow *window, QMdiArea *area, QWidget *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QObject *target(const QKeyEvent *key) const;

    QMainWindow *m_window;
    QMdiArea *m_area;
    QWidget *m_bar;
};

} // namespace kontavo
