#include "threadedtimer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>

#ifdef __linux__
#include <sys/resource.h>
#include <unistd.h>
#endif

// --- the hand-over -----------------------------------------------------------------------

TQueuedTickSink::~TQueuedTickSink()
{
    withdraw();
    if (m_aliveFlag)
        *m_aliveFlag = false;
}

void TQueuedTickSink::deliver(const std::function<void()> &tick)
{
    {
        std::lock_guard lock(m_mutex);
        if (m_withdrawn)
            return;
        m_pending = &tick;
    }
    post();
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [this] { return m_pending == nullptr || m_withdrawn; });
}

void TQueuedTickSink::withdraw()
{
    {
        std::lock_guard lock(m_mutex);
        m_withdrawn = true;
    }
    m_done.notify_all();
}

void TQueuedTickSink::runPosted()
{
    const std::function<void()> *tick = nullptr;
    {
        std::lock_guard lock(m_mutex);
        if (m_withdrawn || !m_pending)
            return;
        tick = m_pending;
    }
    // The worker waits in deliver() until m_pending is cleared, so `tick` stays valid here.
    bool alive = true;
    m_aliveFlag = &alive;
    (*tick)();
    if (!alive)
        return; // the tick destroyed this sink together with its timer
    m_aliveFlag = nullptr;
    {
        std::lock_guard lock(m_mutex);
        m_pending = nullptr;
    }
    m_done.notify_all();
}

// --- the worker --------------------------------------------------------------------------

TTimerThread::TTimerThread(TTickSink &sink, std::function<void()> onTick, std::uint32_t intervalMs, TThreadPriority priority)
    : m_sink(sink)
    , m_onTick(std::move(onTick))
    , m_tick([this] { runTick(); })
    , m_interval(intervalMs)
    , m_priority(priority)
{
#ifdef __linux__
    // Priorities are set relative to the creating thread's niceness, so tpNormal is whatever
    // the program itself runs at.
    errno = 0;
    const int nice = ::getpriority(PRIO_PROCESS, 0); // on Linux: the calling thread
    if (errno == 0)
        m_baseNice = nice;
#endif
    m_thread = std::thread([this] { run(); });
}

TTimerThread::~TTimerThread()
{
    stop();
}

void TTimerThread::run()
{
    std::unique_lock lock(m_mutex);
#ifdef __linux__
    m_tid = static_cast<long>(::gettid());
#endif
    if (m_priority != tpNormal)
        applyPriority();

    const auto goOn = [this] { return m_terminate || !m_paused; };
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(interval());
    for (;;) {
        // Pausing, resuming and new intervals wake this wait too, but only termination ends
        // it before the deadline.
        if (m_wake.wait_until(lock, deadline, [this] { return m_terminate; }))
            return;
        do {
            m_wake.wait(lock, goOn);
            if (m_terminate)
                return;
            m_refused = false;
            lock.unlock();
            m_sink.deliver(m_tick);
            lock.lock();
            if (m_terminate)
                return;
        } while (m_refused); // paused before the tick ran: hand it over again on resume
        m_wake.wait(lock, goOn);
        if (m_terminate)
            return;
        deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(interval());
    }
}

void TTimerThread::runTick()
{
    {
        std::lock_guard lock(m_mutex);
        m_refused = m_paused || m_terminate;
        if (m_refused)
            return;
    }
    m_onTick(); // may destroy this worker (a handler that deletes its timer): touch nothing after
}

void TTimerThread::pause()
{
    std::lock_guard lock(m_mutex);
    m_paused = true;
}

void TTimerThread::resume()
{
    {
        std::lock_guard lock(m_mutex);
        m_paused = false;
    }
    m_wake.notify_all();
}

bool TTimerThread::isPaused() const
{
    std::lock_guard lock(m_mutex);
    return m_paused;
}

void TTimerThread::setPriority(TThreadPriority priority)
{
    std::lock_guard lock(m_mutex);
    m_priority = priority;
    applyPriority();
}

long TTimerThread::threadId() const
{
    std::lock_guard lock(m_mutex);
    return m_tid;
}

void TTimerThread::applyPriority() const
{
#ifdef __linux__
    if (m_tid == 0)
        return; // the worker applies it itself when it starts
    // Linux schedules ordinary threads by niceness alone, so the seven ranks map onto nice
    // offsets. Raising a thread above the program's own priority needs privileges; without
    // them the request is refused and the worker keeps the priority it had.
    static constexpr int offsets[] = {19, 10, 5, 0, -5, -10, -20};
    const int nice = std::clamp(m_baseNice + offsets[m_priority], -20, 19);
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(m_tid), nice);
#endif
}

void TTimerThread::stop()
{
    {
        std::lock_guard lock(m_mutex);
        m_terminate = true;
    }
    m_wake.notify_all();
    m_sink.withdraw();
    if (m_thread.joinable())
        m_thread.join();
}

// --- the component -----------------------------------------------------------------------

namespace {

// Hands ticks to the event loop of the thread that created the timer.
class TUiTickSink final : public TQueuedTickSink
{
protected:
    void post() override
    {
        QMetaObject::invokeMethod(
            &m_receiver, [this] { runPosted(); }, Qt::QueuedConnection);
    }

private:
    // Lives in the creating thread. Deleting it removes the jobs it still has queued there;
    // the timer stops the worker first, so nothing posts to it while it goes.
    QObject m_receiver;
};

} // namespace

TThreadedTimer::TThreadedTimer(QObject *owner)
    : TThreadedTimer(owner, std::make_unique<TUiTickSink>())
{
}

TThreadedTimer::TThreadedTimer(QObject *owner, std::unique_ptr<TTickSink> sink)
    : QObject(owner)
    , m_sink(std::move(sink))
{
    m_worker = std::make_unique<TTimerThread>(
        *m_sink, [this] { DeliverTick(); }, m_interval, m_priority);
}

TThreadedTimer::~TThreadedTimer()
{
    // Pausing first makes a tick that is already on its way find the worker paused, so none
    // runs from here on; stop() then withdraws the hand-over and joins the worker before the
    // sink that carries it goes.
    m_enabled = false;
    UpdateWorker();
    m_worker->stop();
    m_worker.reset();
    m_sink.reset();
}

void TThreadedTimer::SetEnabled(bool value)
{
    if (value == m_enabled)
        return;
    m_enabled = value;
    UpdateWorker();
}

void TThreadedTimer::SetInterval(quint16 value)
{
    if (value == m_interval)
        return;
    m_interval = value;
    m_worker->setInterval(value);
    UpdateWorker();
}

void TThreadedTimer::SetOnTimer(TTimerEvent handler)
{
    m_onTimer = std::move(handler);
    UpdateWorker();
}

void TThreadedTimer::SetThreadPriority(TThreadPriority value)
{
    if (value == m_priority)
        return;
    m_priority = value;
    m_worker->setPriority(value);
    UpdateWorker();
}

void TThreadedTimer::FireTick()
{
    if (m_onTimer)
        m_onTimer(this);
}

void TThreadedTimer::DeliverTick()
{
    FireTick();
}

void TThreadedTimer::UpdateWorker()
{
    m_worker->pause();
    if (m_interval != 0 && m_enabled && m_onTimer)
        m_worker->resume();
}
