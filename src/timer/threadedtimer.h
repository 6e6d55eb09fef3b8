#pragma once

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

// A timer whose period is measured by a worker thread of its own rather than by the event
// loop's timers. The worker sleeps its interval, hands the tick to the user-interface thread
// and waits there until the tick has been handled, so ticks never pile up.
//
// The worker (TTimerThread) and the hand-over (TTickSink) use no Qt: tests drive them with a
// plain thread standing in for the user-interface thread, which is how the race check under
// ThreadSanitizer runs them. Only TThreadedTimer and its production sink use Qt.

// Scheduling priority of the worker thread, lowest to highest.
enum TThreadPriority { tpIdle, tpLowest, tpLower, tpNormal, tpHigher, tpHighest, tpTimeCritical };

// Carries one tick at a time from the worker to the user-interface thread.
class TTickSink
{
public:
    virtual ~TTickSink() = default;
    // Worker thread: has `tick` run on the user-interface thread and returns once it has run
    // there or has been withdrawn. `tick` stays valid until then.
    virtual void deliver(const std::function<void()> &tick) = 0;
    // User-interface thread: withdraws a hand-over that has not run yet and ends the wait of
    // `deliver`; every later `deliver` returns at once without running anything.
    virtual void withdraw() = 0;
};

// A sink that queues a job on the user-interface thread through `post` and waits for it.
// Withdrawal works in two layers: `withdraw` marks the hand-over void, so a job that is still
// queued finds nothing to run and the waiting worker is released; and a subclass removes its
// queued jobs when it is destroyed (Qt does so for the posted events of a deleted QObject),
// so no job can reach a sink that is gone. A tick may destroy the sink (a handler that
// deletes its timer); the job then touches nothing of it afterwards.
class TQueuedTickSink : public TTickSink
{
public:
    ~TQueuedTickSink() override;
    void deliver(const std::function<void()> &tick) override;
    void withdraw() override;

protected:
    // Arranges for runPosted() to be called once on the user-interface thread. Called by the
    // worker thread without any lock held.
    virtual void post() = 0;
    // The queued job: runs the pending tick if it still stands. User-interface thread only.
    void runPosted();

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    const std::function<void()> *m_pending = nullptr; // the tick waiting to run, if any
    bool m_withdrawn = false;
    bool *m_aliveFlag = nullptr; // set while runPosted runs a tick; cleared by the destructor
};

// The worker: sleeps its interval, then hands the tick over and waits until it has run.
// While paused it stops at the next point where it would start a sleep or hand a tick over;
// a sleep under way is neither cut short nor restarted by a pause, a resume or a new
// interval, so a resume goes on with the cycle where it was. A tick that reaches the
// user-interface thread while the worker is paused does not run; it is handed over again on
// resume. Only `stop` ends a sleep early.
// No lock is held while it sleeps, waits in a pause or waits for a hand-over.
class TTimerThread
{
public:
    // Starts the worker at once; its first sleep begins when the new thread gets going, with
    // the interval in force then. `onTick` runs on the user-interface thread for every tick
    // that arrives while the worker is not paused.
    TTimerThread(TTickSink &sink, std::function<void()> onTick, std::uint32_t intervalMs, TThreadPriority priority);
    ~TTimerThread();
    TTimerThread(const TTimerThread &) = delete;
    TTimerThread &operator=(const TTimerThread &) = delete;

    // The interval of the next sleep; a sleep under way keeps the one it started with.
    void setInterval(std::uint32_t ms) { m_interval.store(ms, std::memory_order_relaxed); }
    std::uint32_t interval() const { return m_interval.load(std::memory_order_relaxed); }

    // User-interface thread only, like stop().
    void pause();
    void resume();
    bool isPaused() const;
    void setPriority(TThreadPriority priority);

    // Ends the worker promptly, whatever it is doing, withdraws a pending hand-over and joins
    // the thread. No tick runs after it has begun. Safe to call more than once.
    void stop();

    // The worker's kernel thread id once it has started (0 before), for checking its priority.
    long threadId() const;

private:
    void run();
    void runTick();             // user-interface thread
    void applyPriority() const; // with m_mutex held

    TTickSink &m_sink;
    std::function<void()> m_onTick;
    std::function<void()> m_tick; // what the sink runs: runTick() of this worker
    std::atomic<std::uint32_t> m_interval;
    int m_baseNice = 0;

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_terminate = false;
    bool m_paused = false;
    bool m_refused = false; // the last tick arrived while paused and must be handed over again
    TThreadPriority m_priority;
    long m_tid = 0;
    std::thread m_thread;
};

// The timer component. Its handler and all its properties belong to the user-interface
// thread (the thread that creates it); the worker only sleeps and hands ticks over.
class TThreadedTimer : public QObject
{
    Q_OBJECT
public:
    using TTimerEvent = std::function<void(TThreadedTimer *sender)>;

    // Enabled, interval 1000 ms, normal priority and no handler; the worker starts at once.
    // An interval set right after construction usually reaches the worker before its first
    // sleep begins, but may first apply to the second sleep.
    explicit TThreadedTimer(QObject *owner = nullptr);
    // The same with ticks handed over through `sink` instead of the creating thread's event
    // loop.
    TThreadedTimer(QObject *owner, std::unique_ptr<TTickSink> sink);
    ~TThreadedTimer() override;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool value);
    // Milliseconds between ticks; 0 stops the timer.
    quint16 Interval() const { return m_interval; }
    void SetInterval(quint16 value);
    const TTimerEvent &OnTimer() const { return m_onTimer; }
    void SetOnTimer(TTimerEvent handler);
    TThreadPriority ThreadPriority() const { return m_priority; }
    void SetThreadPriority(TThreadPriority value);

    const TTimerThread &Worker() const { return *m_worker; }

protected:
    // Runs on the user-interface thread at each tick: calls OnTimer if there is one. A
    // subclass may act on ticks without a handler.
    virtual void FireTick();

private:
    void DeliverTick();
    // The worker runs while the interval is not 0, the timer is enabled and has a handler.
    void UpdateWorker();

    bool m_enabled = true;
    quint16 m_interval = 1000;
    TThreadPriority m_priority = tpNormal;
    TTimerEvent m_onTimer;
    std::unique_ptr<TTickSink> m_sink;
    std::unique_ptr<TTimerThread> m_worker;
};
