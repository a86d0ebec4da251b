/*
 * Drives the status-bar notice through five states shown as colours. A warning may interrupt any
 * state, but a reminder only Ready. Either one expires on the timer into Expired; a fetch notice
 * shows only from Expired, and its end returns to Ready.
 */
#include "app/session/statusnotices.h"

#include "app/session/prompter.h"

namespace kontavo {

StatusNotices::StatusNotices(QObject *parent) : QObject(parent)
{
    m_timer.setSingleShot(false);
    connect(&m_timer, &QTimer::timeout, this, &StatusNotices::expire);
}

quint32 StatusNotices::colour() const
{
    switch (m_state) {
    case State::Ready:
        return 0x87CEEB; // sky blue
    case State::Warning:
        return 0xFF0000;
    case State::Reminder:
        return 0xFFFF00;
    case State::Expired:
        return 0xF0F0F0; // button face
    case State::Fetching:
        return 0x0000FF;
    }
    return 0x87CEEB;
}

void StatusNotices::go(State state, const QString &text)
{
    m_state = state;
    m_text = text;
    emit changed();
}

void StatusNotices::warning(const QString &text)
{
    if (m_prompter)
        m_prompter->beep();
    go(State::Warning, QStringLiteral("Advertencia: ") + text);
    // Each warning restarts the timer: 5000 ms with the default 5 seconds.
    m_timer.start(m_warningSeconds * 1000);
}

void StatusNotices::reminder(const QString &text)
{
    // The beep comes before the state test, so it sounds even when the reminder is not shown.
    if (m_prompter)
        m_prompter->beep();
    if (m_state != State::Ready)
        return;
    go(State::Reminder, QStringLiteral("RECORDAR: ") + text);
    // A tenth of the warning time: 500 ms with the default 5 seconds.
    m_timer.start(m_warningSeconds * 100);
}

void StatusNotices::expire()
{
    // The timer repeats, so it is stopped here to make each notice expire once.
    m_timer.stop();
    go(State::Expired, QString());
}

void StatusNotices::rawMessage(const QString &text)
{
    // State and colour stay as they are; only the text changes.
    m_text = text;
    emit changed();
}

void StatusNotices::fetchStarted()
{
    if (m_state == State::Expired)
        go(State::Fetching, QStringLiteral("Solicitando información. Espere un momento..."));
}

void StatusNotices::fetchFinished()
{
    if (m_state == State::Fetching)
        go(State::Ready, QString());
}

} // namespace kontavo
