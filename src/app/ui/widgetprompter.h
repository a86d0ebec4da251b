#pragma once

#include "app/session/prompter.h"

#include <QPointer>
#include <QWidget>

class QMessageBox;

namespace kontavo {

// The prompt service on screen: the toolkit's message boxes with Spanish buttons.
class WidgetPrompter : public Prompter
{
public:
    void information(const QString &text) override;
    void error(const QString &text) override;
    bool question(const QString &text) override;
    void beep() override;
    void selfClosingWarning(const QString &text) override;
    void setParentWindow(void *window) override { m_parent = static_cast<QWidget *>(window); }

    // Half-second steps of the self-closing warning (ten: at most five seconds).
    static constexpr int kWarningSteps = 10;
    static constexpr int kWarningStepMs = 500;

private:
    QMessageBox *makeBox(int icon, const QString &title, const QString &text);
    QPointer<QWidget> m_parent;
};

} // namespace kontavo
