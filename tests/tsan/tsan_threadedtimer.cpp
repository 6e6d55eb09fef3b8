// Drives the threaded timer's worker and hand-over from many angles so that ThreadSanitizer
// sees every meeting of the two threads: sleeping, pausing and resuming, interval changes,
// ticks handed over and refused, and destruction at any moment, also from inside a handler
// and with a hand-over still queued. A plain thread with a job queue stands in for the
// user-interface thread, so no Qt event loop takes part in what races. Besides the races it
// checks the rules a user relies on: ticks run on the user-interface thread, never while the
// timer is paused or inactive, and never once destruction has begun.

#include "threadedtimer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <random>
#include <thread>

namespace {

using namespace std::chrono_literals;

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "tsan_threadedtimer: %s\n", what);
    std::fflush(stderr);
    std::_Exit(1);
}

void expect(bool ok, const char *what)
{
    if (!ok)
        fail(what);
}

// Runs posted jobs one after another on its own thread, like an event loop.
class UiThread
{
public:
    UiThread()
        : m_thread([this] { loop(); })
    {
    }
    ~UiThread()
    {
        {
            std::lock_guard lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void post(const void *owner, std::function<void()> job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back({owner, std::move(job)});
        }
        m_wake.notify_all();
    }

    // Drops the queued jobs of `owner`, as Qt does with the posted events of a deleted object.
    int removeFor(const void *owner)
    {
        std::lock_guard lock(m_mutex);
        const auto removed = std::erase_if(m_jobs, [owner](const Job &j) { return j.owner == owner; });
        return static_cast<int>(removed);
    }

    // Runs `fn` on the thread, behind the jobs already queued, and waits for it.
    void call(const std::function<void()> &fn)
    {
        std::mutex mutex;
        std::condition_variable cv;
        bool done = false;
        post(nullptr, [&] {
            fn();
            std::lock_guard lock(mutex);
            done = true;
            cv.notify_all();
        });
        std::unique_lock lock(mutex);
        cv.wait(lock, [&] { return done; });
    }

    bool isCurrent() const { return std::this_thread::get_id() == m_thread.get_id(); }

private:
    struct Job {
        const void *owner;
        std::function<void()> run;
    };

    void loop()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job.run();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    bool m_quit = false;
    std::thread m_thread;
};

int g_removedHandOvers = 0; // touched on the stand-in user-interface thread only

// The hand-over of the production code with the posting done through UiThread.
class TestSink final : public TQueuedTickSink
{
public:
    explicit TestSink(UiThread &ui)
        : m_ui(ui)
    {
    }
    ~TestSink() override { g_removedHandOvers += m_ui.removeFor(this); }

protected:
    void post() override
    {
        m_ui.post(this, [this] { runPosted(); });
    }

private:
    UiThread &m_ui;
};

void pauseBriefly(std::mt19937 &rng, int maxMicroseconds)
{
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % (maxMicroseconds + 1)));
}

// The worker on its own: pause, resume and new intervals at random moments (interval 0 while
// running hands ticks over as fast as they are taken), then destruction at a random moment.
int workerUnderRandomChanges(UiThread &ui, std::mt19937 &rng)
{
    int total = 0;
    for (int round = 0; round < 40; ++round) {
        struct {
            bool paused = false;
            bool gone = false;
            int ticks = 0;
        } probe; // user-interface thread only
        TestSink *sink = nullptr;
        TTimerThread *worker = nullptr;
        ui.call([&] {
            sink = new TestSink(ui);
            worker = new TTimerThread(
                *sink,
                [&] {
                    expect(ui.isCurrent(), "tick off the user-interface thread");
                    expect(!probe.paused, "tick while paused");
                    expect(!probe.gone, "tick after destruction began");
                    ++probe.ticks;
                },
                rng() % 3, tpNormal);
        });
        const int steps = int(rng() % 30);
        for (int step = 0; step < steps; ++step) {
            pauseBriefly(rng, 1500);
            const unsigned what = rng() % 4;
            const unsigned interval = rng() % 4;
            ui.call([&] {
                switch (what) {
                case 0:
                    worker->pause();
                    probe.paused = true;
                    break;
                case 1:
                    worker->resume();
                    probe.paused = false;
                    break;
                case 2: worker->setInterval(interval); break;
                default:
                    worker->pause();
                    worker->resume();
                    probe.paused = false;
                    break;
                }
            });
        }
        pauseBriefly(rng, 1000);
        ui.call([&] {
            probe.gone = true;
            delete worker;
            delete sink;
            total += probe.ticks;
        });
    }
    return total;
}

// Runs `ready` on the user-interface thread until it holds, for at most a few seconds.
void waitOnUi(UiThread &ui, const std::function<bool()> &ready, const char *what)
{
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    for (;;) {
        bool ok = false;
        ui.call([&] { ok = ready(); });
        if (ok)
            return;
        expect(std::chrono::steady_clock::now() < deadline, what);
        std::this_thread::sleep_for(20ms);
    }
}

// A fresh component's first sleep may still be its default second, so the component runs
// below use a set of timers that live side by side and are first brought up to speed.
struct TimerSlot {
    TThreadedTimer *timer = nullptr;
    int ticks = 0;
    bool gone = false;
    bool disableInHandler = false;
    bool deleteInHandler = false;
};

template <std::size_t N> bool allTicked(const std::array<TimerSlot, N> &timers)
{
    return std::all_of(timers.begin(), timers.end(), [](const TimerSlot &t) { return t.ticks > 0; });
}

// The component through its setters: every property at random, handlers that change their
// timer or destroy it, and destruction from outside at random moments.
int componentUnderRandomChanges(UiThread &ui, std::mt19937 &rng)
{
    std::array<TimerSlot, 24> timers; // user-interface thread only
    std::array<TThreadedTimer::TTimerEvent, timers.size()> handlers;
    for (std::size_t i = 0; i < timers.size(); ++i) {
        handlers[i] = [&, i](TThreadedTimer *sender) {
            TimerSlot &slot = timers[i];
            expect(ui.isCurrent(), "tick off the user-interface thread");
            expect(!slot.gone && sender == slot.timer, "tick for a timer that is gone");
            expect(sender->Enabled() && sender->Interval() != 0, "tick of an inactive timer");
            ++slot.ticks;
            if (slot.disableInHandler)
                sender->SetEnabled(false);
            if (slot.deleteInHandler) {
                slot.gone = true;
                delete sender;
            }
        };
    }
    ui.call([&] {
        for (std::size_t i = 0; i < timers.size(); ++i) {
            timers[i].timer = new TThreadedTimer(nullptr, std::make_unique<TestSink>(ui));
            timers[i].timer->SetInterval(quint16(1 + i % 2));
            timers[i].timer->SetOnTimer(handlers[i]);
        }
    });
    waitOnUi(
        ui, [&] { return allTicked(timers); }, "the timers did not start ticking");

    for (int step = 0; step < 1500; ++step) {
        pauseBriefly(rng, 600);
        const std::size_t i = rng() % timers.size();
        const unsigned what = rng() % 10;
        const unsigned value = rng();
        ui.call([&] {
            TimerSlot &slot = timers[i];
            if (slot.gone)
                return;
            TThreadedTimer &t = *slot.timer;
            switch (what) {
            case 0: t.SetEnabled(value % 2); break;
            case 1: t.SetEnabled(true); break;
            case 2: t.SetInterval(quint16(value % 4)); break;
            case 3: t.SetInterval(quint16(1 + value % 2)); break;
            case 4: t.SetOnTimer(value % 3 ? handlers[i] : nullptr); break;
            case 5: t.SetThreadPriority(TThreadPriority(value % 7)); break;
            case 6: slot.disableInHandler = value % 2; break;
            case 7: slot.deleteInHandler = value % 16 == 0; break;
            case 8:
                if (value % 16 == 0) {
                    slot.gone = true;
                    delete slot.timer;
                }
                break;
            default: t.SetOnTimer(handlers[i]); break;
            }
        });
    }
    int total = 0;
    ui.call([&] {
        for (TimerSlot &slot : timers) {
            if (!slot.gone) {
                slot.gone = true;
                delete slot.timer;
            }
            total += slot.ticks;
        }
    });
    return total;
}

// Destruction while hand-overs wait in the queue behind a busy user-interface thread.
int destructionWithHandOverQueued(UiThread &ui)
{
    std::array<TimerSlot, 30> timers; // user-interface thread only
    ui.call([&] {
        for (TimerSlot &slot : timers) {
            slot.timer = new TThreadedTimer(nullptr, std::make_unique<TestSink>(ui));
            slot.timer->SetInterval(1);
            slot.timer->SetOnTimer([&slot](TThreadedTimer *) {
                expect(!slot.gone, "tick after destruction began");
                ++slot.ticks;
            });
        }
    });
    waitOnUi(
        ui, [&] { return allTicked(timers); }, "the timers did not start ticking");
    int total = 0;
    for (TimerSlot &slot : timers) {
        ui.call([&] {
            std::this_thread::sleep_for(3ms); // the live workers wake and queue their hand-overs
            slot.gone = true;
            delete slot.timer;
            total += slot.ticks;
        });
    }
    ui.call([] {}); // anything left in the queue has run by now
    return total;
}

// Destruction ends a sleep, a pause or a wait for the hand-over at once.
void destructionIsPrompt(UiThread &ui)
{
    const auto started = std::chrono::steady_clock::now();
    ui.call([&] {
        TestSink sink(ui);
        TTimerThread sleeping(
            sink, [] {}, 60000, tpNormal);
    });
    ui.call([&] {
        TestSink sink(ui);
        TTimerThread paused(
            sink, [] {}, 0, tpNormal);
        paused.pause();
    });
    ui.call([&] {
        TestSink sink(ui);
        TTimerThread waiting(
            sink, [] {}, 0, tpNormal);
        std::this_thread::sleep_for(5ms); // its hand-over is queued behind this job
    });
    expect(std::chrono::steady_clock::now() - started < 5s, "destruction waited for the worker");
}

} // namespace

int main()
{
    std::mt19937 rng(20240611);
    UiThread ui;
    const int workerTicks = workerUnderRandomChanges(ui, rng);
    const int componentTicks = componentUnderRandomChanges(ui, rng);
    const int queuedTicks = destructionWithHandOverQueued(ui);
    destructionIsPrompt(ui);
    int removed = 0;
    ui.call([&] { removed = g_removedHandOvers; });

    std::fflush(stdout);
    std::printf("ticks: worker %d, component %d, before queued destruction %d; "
                "hand-overs withdrawn from the queue: %d\n",
                workerTicks, componentTicks, queuedTicks, removed);
    std::fflush(stdout);
    // Without ticks or withdrawn hand-overs the runs above would have proved nothing.
    expect(workerTicks > 0 && componentTicks > 0 && queuedTicks > 0, "no ticks were delivered");
    expect(removed > 0, "no destruction met a queued hand-over");
    return 0;
}
