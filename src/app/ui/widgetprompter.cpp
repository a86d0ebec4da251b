/*
 * Shows the session's prompts as toolkit message boxes parented to the window given through
 * setParentWindow. Every box is built by makeBox and held by a unique_ptr, so it is deleted when
 * the call returns. information, error and question block in exec. selfClosingWarning instead
 * shows a non-modal box and pumps events itself in fixed steps, using EscapeWatch to end early.
 */
#include "app/ui/widgetprompter.h"

#include "app/ui/theme.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QThread>
#include <memory>

namespace kontavo {

namespace {

// Remembers an Esc pressed anywhere in the program while the warning is up.
class EscapeWatch : public QObject
{
public:
    // Installed on the application, the filter sees every object's events, so Esc counts whichever
    // widget has focus; the destructor removes it when the watch goes out of scope.
    EscapeWatch() { qApp->installEventFilter(this); }
    ~EscapeWatch() override { qApp->removeEventFilter(this); }
    bool takePressed()
    {
        const bool p = m_pressed;
        m_pressed = false;
        return p;
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            m_pressed = true;
        // Returning false lets the key go on to its target; the filter only records it.
        return false;
    }

private:
    bool m_pressed = false;
};

} // namespace

QMessageBox *WidgetPrompter::makeBox(int icon, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Icon(icon), title, text, QMessageBox::NoButton, m_parent.data());
    // Plain text stops markup-like characters in the message from being rendered as rich text.
    box->setTextFormat(Qt::PlainText);
    return box;
}

void WidgetPrompter::information(const QString &text)
{
    std::unique_ptr<QMessageBox> box(makeBox(QMessageBox::Information, theme::applicationTitle(), text));
    box->addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    box->exec();
}

void WidgetPrompter::error(const QString &text)
{
    std::unique_ptr<QMessageBox> box(makeBox(QMessageBox::Critical, theme::applicationTitle(), text));
    box->addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    box->exec();
}

bool WidgetPrompter::question(const QString &text)
{
    std::unique_ptr<QMessageBox> box(makeBox(QMessageBox::Question, theme::applicationTitle(), text));
    QPushButton *yes = box->addButton(QStringLiteral("Sí"), QMessageBox::YesRole);
    QPushButton *no = box->addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box->setDefaultButton(yes);
    // Esc or closing the box counts as No, so only a click on Sí returns true.
    box->setEscapeButton(no);
    box->exec();
    return box->clickedButton() == yes;
}

void WidgetPrompter::beep()
{
    QApplication::beep();
}

void WidgetPrompter::selfClosingWarning(const QString &text)
{
    beep();
    std::unique_ptr<QMessageBox> box(makeBox(QMessageBox::Critical, QStringLiteral("Advertencia"), text));
    box->setObjectName(QStringLiteral("advertencia"));
    box->addButton(QStringLiteral("Aceptar"), QMessageBox::AcceptRole);
    box->setWindowModality(Qt::NonModal);
    box->show();
    EscapeWatch esc;
    // Ten steps of 500 ms keep the box up for at most about five seconds, less when Esc ends the
    // loop; processEvents between sleeps paints the box and lets the filter see keys.
    for (int i = 0; i < kWarningSteps; ++i) {
        QCoreApplication::processEvents();
        if (esc.takePressed())
            break;
        QThread::msleep(kWarningStepMs);
    }
    box->hide();
}

} // namespace kontavo
