/*
 * Collects SIGINT and SIGTERM without any handler once block() has run in main. Long runs poll
 * with take() or check(). The event loop instead reads a signalfd watched by a QSocketNotifier,
 * and readSignal emits stopRequested only for the first signal.
 */
#include "app/core/stopsignals.h"

#include <QSocketNotifier>

#include <csignal>
#include <ctime>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kontavo {

namespace {

sigset_t stopSet()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGTERM);
    return set;
}

} // namespace

void StopSignals::block()
{
    const sigset_t set = stopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void StopSignals::unblock()
{
    const sigset_t set = stopSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

int StopSignals::take()
{
    const sigset_t set = stopSet();
    const timespec now{0, 0};
    // A zero timeout makes this a poll: with nothing pending it returns -1, reported as 0. A
    // signal taken here is consumed, so the signalfd no longer sees it.
    const int signal = sigtimedwait(&set, nullptr, &now);
    return signal > 0 ? signal : 0;
}

void StopSignals::check()
{
    if (const int signal = take())
        throw Stopped(signal);
}

QString StopSignals::name(int signal)
{
    // Any number other than SIGINT is named SIGTERM.
    return signal == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM");
}

StopSignals::StopSignals(QObject *parent) : QObject(parent)
{
    const sigset_t set = stopSet();
    // signalfd only reports blocked signals, so block() must already have run. Nonblocking lets
    // readSignal drain it until read fails.
    m_fd = signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0) {
        qWarning("No se pueden atender las señales de terminación: signalfd falló.");
        // Without the descriptor stopRequested is never emitted; take() and check() still work.
        return;
    }
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readSignal);
}

StopSignals::~StopSignals()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void StopSignals::readSignal()
{
    signalfd_siginfo info;
    int signal = 0;
    // Drains every queued record so the notifier does not fire again for them; only the last
    // signal number is kept.
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        signal = int(info.ssi_signo);
    // Later signals find the stop under way: it is not started twice.
    if (signal != 0 && !m_stopping) {
        m_stopping = true;
        emit stopRequested(signal);
    }
}

Stopped::Stopped(int signal)
    : std::runtime_error(QStringLiteral("orden interrumpida por la señal %1; se deshizo lo que estaba a medio hacer.")
                             .arg(StopSignals::name(signal))
                             .toStdString()),
      m_signal(signal)
{
}

} // namespace kontavo
