#pragma once

#include <QObject>

#include <stdexcept>

class QSocketNotifier;

namespace kontavo {

// SIGINT and SIGTERM (Ctrl+C, a logout, a shutdown) as an orderly stop of the program.
//
// The embedded Firebird engine (3.0) takes both signals for itself at the first attachment,
// not at load: its handler shuts every connection down from a thread of its own and the program
// goes on with dead connections. A handler of ours installed after it would win, but with 3.0.11
// a handled signal that interrupts the main thread's wait (poll, sleep) leaves the engine unable
// to detach: the next detach spins for good on its monitoring file. So no thread runs a handler
// at all: the signals stay blocked in every thread (the engine's threads inherit the block) and
// wait to be taken here, from the event loop (signalfd) or between the steps of a long run.
class StopSignals : public QObject
{
    Q_OBJECT

public:
    // Blocks SIGINT and SIGTERM in the calling thread. First thing in main(): threads inherit
    // the block, so the call must come before Qt or the database engine start one.
    static void block();
    // Undoes block() in the calling thread (a prompt read before any database is open, where
    // the signals' default action is what the user expects).
    static void unblock();

    // The stop signal taken now, without waiting; 0 when none is pending.
    static int take();
    // Throws Stopped when a stop signal is pending: long runs call it between units of work.
    static void check();

    // The status a program stopped by `signal` ends with, as a shell reports it (130, 143).
    static int exitStatus(int signal) { return 128 + signal; }
    // "SIGINT" or "SIGTERM".
    static QString name(int signal);

    // Watches for the signals while the event loop runs (blocked by block() beforehand).
    explicit StopSignals(QObject *parent = nullptr);
    ~StopSignals() override;

signals:
    // A stop signal came; once, for the first one.
    void stopRequested(int signal);

private:
    void readSignal();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
    bool m_stopping = false;
};

// Thrown by check(): what a long run was doing is undone as for any other failure.
class Stopped : public std::runtime_error
{
public:
    explicit Stopped(int signal);
    int signal() const { return m_signal; }
    int exitStatus() const { return StopSignals::exitStatus(m_signal); }

private:
    int m_signal;
};

} // namespace kontavo
