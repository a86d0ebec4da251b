#pragma once

#include <QObject>
#include <QTimer>

namespace kontavo {

class Prompter;

// The status bar's notices: a small state machine told by colour. Warnings and reminders
// expire on a timer; the fetching notice shows only once they have expired.
class StatusNotices : public QObject
{
    Q_OBJECT

public:
    enum class State { Ready, Warning, Reminder, Expired, Fetching };

    explicit StatusNotices(QObject *parent = nullptr);

    void setPrompter(Prompter *prompter) { m_prompter = prompter; }
    // Seconds a warning stays ("DURACION DE LAS ADVERTENCIAS"); a reminder stays a tenth.
    void setWarningSeconds(int seconds) { m_warningSeconds = seconds; }

    void warning(const QString &text);  // mostrar_advertencia
    void reminder(const QString &text); // mostrar_alerta
    void fetchStarted();                // mostrar_mensaje
    void fetchFinished();               // quitar_mensaje
    // The error path's raw message for the status bar; the state is left as it is.
    void rawMessage(const QString &text);

    State state() const { return m_state; }
    QString text() const { return m_text; }
    quint32 colour() const; // 0xRRGGBB
    bool timerActive() const { return m_timer.isActive(); }
    int timerInterval() const { return m_timer.interval(); }

signals:
    void changed(); // repaint at once

private:
    void go(State state, const QString &text);
    void expire();

    Prompter *m_prompter = nullptr;
    QTimer m_timer;
    State m_state = State::Ready;
    QString m_text;
    int m_warningSeconds = 5;
};

} // namespace kontavo
