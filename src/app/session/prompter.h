#pragma once

#include <QString>
#include <QStringList>

#include <deque>

namespace kontavo {

// Every message box, question and beep of the program goes through one prompter, so that
// the screens never call the toolkit's boxes themselves and tests can answer for the user.
class Prompter
{
public:
    virtual ~Prompter() = default;
    virtual void information(const QString &text) = 0;
    virtual void error(const QString &text) = 0;     // modal error box with an OK button
    virtual bool question(const QString &text) = 0;  // Yes / No
    virtual void beep() = 0;
    // Non-modal "Advertencia" box that closes itself after five seconds or on Esc.
    virtual void selfClosingWarning(const QString &text) = 0;
    // Lets the modal boxes know which window they belong to (null when none).
    virtual void setParentWindow(void *window) { (void)window; }
};

// For tests: records what would have been shown and answers questions from a script.
class ScriptedPrompter : public Prompter
{
public:
    void information(const QString &text) override { log << QStringLiteral("info: ") + text; }
    void error(const QString &text) override { log << QStringLiteral("error: ") + text; }
    bool question(const QString &text) override
    {
        log << QStringLiteral("question: ") + text;
        if (answers.empty())
            return false;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
    void beep() override { ++beeps; }
    void selfClosingWarning(const QString &text) override { log << QStringLiteral("warning: ") + text; }

    // The texts of the error boxes shown, in order.
    QStringList errors() const
    {
        QStringList out;
        for (const QString &line : log) {
            if (line.startsWith(QStringLiteral("error: ")))
                out << line.mid(7);
        }
        return out;
    }

    QStringList log;
    std::deque<bool> answers;
    int beeps = 0;
};

} // namespace kontavo
