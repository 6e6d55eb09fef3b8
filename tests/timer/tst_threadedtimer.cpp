// The threaded timer with the real hand-over through the event loop: which settings tick,
// how the worker's cycle behaves across interval changes, pauses and slow handlers, and
// that destruction delivers nothing more. Times are measured where the handler runs; lower
// bounds are firm (the worker cannot tick early) and upper bounds are generous.

#include "threadedtimer.h"

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <memory>
#include <sys/resource.h>
#include <time.h>

namespace {

// Counts the ticks that reach FireTick, with or without a handler.
class TCountingTimer : public TThreadedTimer
{
public:
    using TThreadedTimer::TThreadedTimer;
    int fired = 0;

protected:
    void FireTick() override
    {
        ++fired;
        TThreadedTimer::FireTick();
    }
};

// Records when each handler call happened, on a clock that starts with the recorder.
struct TickLog {
    QElapsedTimer clock;
    QList<qint64> times;
    bool onUiThread = true;

    TickLog() { clock.start(); }
    TThreadedTimer::TTimerEvent handler()
    {
        return [this](TThreadedTimer *) {
            times.append(clock.elapsed());
            onUiThread = onUiThread && QThread::currentThread() == qApp->thread();
        };
    }
};

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

} // namespace

class tst_threadedtimer : public QObject
{
    Q_OBJECT

private slots:
    void intervalZeroStopsTicks();
    void handlerStartsTicks();
    void equalValuesChangeNothing();
    void intervalChangeWaitsForCurrentSleep();
    void slowHandlerStretchesPeriod();
    void pauseAndResumeKeepTheCycle();
    void destructionDeliversNothingMore();
    void destructionFromHandlerAndDuringLongSleep();
    void linkFormInstanceNeverTicks();
    void priorityReachesWorker();
};

void tst_threadedtimer::intervalZeroStopsTicks()
{
    TickLog log;
    TThreadedTimer timer;
    timer.SetInterval(0);
    timer.SetOnTimer(log.handler());
    // Past the sleep that began at construction: 0 means stopped, not "as fast as possible".
    QTest::qWait(1600);
    QCOMPARE(log.times.size(), 0);

    timer.SetInterval(100);
    QTRY_VERIFY_WITH_TIMEOUT(log.times.size() >= 3, 5000);
    QVERIFY(log.onUiThread);
}

void tst_threadedtimer::handlerStartsTicks()
{
    TCountingTimer timer;
    timer.SetInterval(100); // the first change applies the rule: no handler, so paused
    QTest::qWait(1600);
    QCOMPARE(timer.fired, 0);

    TickLog log;
    timer.SetOnTimer(log.handler());
    QTRY_VERIFY_WITH_TIMEOUT(log.times.size() >= 3, 5000);
    QVERIFY(log.onUiThread);
}

void tst_threadedtimer::equalValuesChangeNothing()
{
    // A fresh timer ticks without a handler until the first change. Setting the current
    // values is no change, so the ticks keep coming...
    TCountingTimer timer;
    timer.SetEnabled(true);
    timer.SetInterval(1000);
    timer.SetThreadPriority(tpNormal);
    QTRY_VERIFY_WITH_TIMEOUT(timer.fired >= 2, 6000);

    // ...while assigning a handler has no equality test: assigning none pauses the worker.
    timer.SetOnTimer(nullptr);
    const int fired = timer.fired;
    QTest::qWait(1600);
    QCOMPARE(timer.fired, fired);
}

void tst_threadedtimer::intervalChangeWaitsForCurrentSleep()
{
    TickLog log;
    TThreadedTimer timer;
    timer.SetInterval(1500);
    timer.SetOnTimer(log.handler());
    QTRY_VERIFY_WITH_TIMEOUT(log.times.size() >= 1, 5000);

    QTest::qWait(200); // the worker is now in a 1500 ms sleep
    timer.SetInterval(300);
    QTRY_VERIFY_WITH_TIMEOUT(log.times.size() >= 3, 8000);
    const qint64 running = log.times[1] - log.times[0];
    const qint64 next = log.times[2] - log.times[1];
    QVERIFY2(running >= 1450, qPrintable(QString::number(running)));
    QVERIFY2(next >= 290 && next < 1200, qPrintable(QString::number(next)));
}

void tst_threadedtimer::slowHandlerStretchesPeriod()
{
    // Each handler call blocks the user-interface thread for longer than the interval. With
    // one hand-over at a time the next sleep starts only after the call, so no two calls
    // come back to back the way queued ticks would.
    TickLog log;
    TThreadedTimer timer;
    timer.SetInterval(100);
    timer.SetOnTimer([&](TThreadedTimer *sender) {
        log.times.append(log.clock.elapsed());
        QThread::msleep(250);
        if (log.times.size() == 5)
            sender->SetEnabled(false);
    });
    QTRY_VERIFY_WITH_TIMEOUT(log.times.size() >= 5, 10000);
    QTest::qWait(600);
    QCOMPARE(log.times.size(), 5);
    for (int i = 1; i < log.times.size(); ++i) {
        const qint64 gap = log.times[i] - log.times[i - 1];
        QVERIFY2(gap >= 340, qPrintable(QString("tick %1 after %2 ms").arg(i).arg(gap)));
    }
}

void tst_threadedtimer::pauseAndResumeKeepTheCycle()
{
    TickLog log;
    TThreadedTimer timer;
    timer.SetInterval(1500);
    timer.SetOnTimer(log.handler());
    QTRY_VERIFY_WITH_TIMEOUT(log.times.size() >= 1, 5000);

    // A pause inside a sleep: the tick still comes when that sleep ends (a restarted cycle
    // would put it 1500 ms after the resume).
    QTest::qWait(300);
    timer.SetEnabled(false);
    QTest::qWait(300);
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(log.times.size() >= 2, 5000);
    const qint64 across = log.times[1] - log.times[0];
    QVERIFY2(across >= 1450 && across < 1950, qPrintable(QString::number(across)));

    // A pause that outlasts the sleep: nothing while paused, and the tick that fell due
    // comes soon after the resume, well within one interval.
    QTest::qWait(100);
    timer.SetEnabled(false);
    QTest::qWait(2000);
    QCOMPARE(log.times.size(), 2);
    const qint64 resumedAt = log.clock.elapsed();
    timer.SetEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(log.times.size() >= 3, 5000);
    const qint64 afterResume = log.times[2] - resumedAt;
    QVERIFY2(afterResume < 1000, qPrintable(QString::number(afterResume)));
}

void tst_threadedtimer::destructionDeliversNothingMore()
{
    auto gone = std::make_shared<int>(0);
    auto control = std::make_shared<int>(0);
    auto *timer = new TThreadedTimer;
    TThreadedTimer kept;
    for (auto [t, count] : {std::pair{timer, gone}, std::pair{&kept, control}}) {
        t->SetInterval(20);
        t->SetOnTimer([count = count](TThreadedTimer *) { ++*count; });
    }
    QTRY_VERIFY_WITH_TIMEOUT(*gone >= 2 && *control >= 2, 5000);

    // Keep the event loop away while both workers wake and post their hand-overs, then
    // destroy one timer with its hand-over still queued.
    QThread::msleep(300);
    const int goneBefore = *gone;
    const int controlBefore = *control;
    delete timer;
    QTest::qWait(300);
    QCOMPARE(*gone, goneBefore);
    QVERIFY(*control > controlBefore); // the queued hand-over of the kept timer did run
}

void tst_threadedtimer::destructionFromHandlerAndDuringLongSleep()
{
    // A handler may destroy its own timer; that is its last tick.
    int calls = 0;
    auto *selfDeleting = new TThreadedTimer;
    selfDeleting->SetInterval(20);
    selfDeleting->SetOnTimer([&](TThreadedTimer *sender) {
        ++calls;
        delete sender;
    });
    QTRY_VERIFY_WITH_TIMEOUT(calls >= 1, 5000);
    QTest::qWait(200);
    QCOMPARE(calls, 1);

    // Destruction ends a long sleep at once instead of waiting it out.
    int ticks = 0;
    auto *sleeper = new TThreadedTimer;
    sleeper->SetInterval(100);
    sleeper->SetOnTimer([&](TThreadedTimer *sender) {
        ++ticks;
        sender->SetInterval(60000); // from the next sleep on
    });
    QTRY_VERIFY_WITH_TIMEOUT(ticks == 1, 5000);
    QTest::qWait(200);
    QElapsedTimer clock;
    clock.start();
    delete sleeper;
    QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(ticks, 1);
}

void tst_threadedtimer::linkFormInstanceNeverTicks()
{
    // Configured like the instance on the link form. Even ticks without a handler would
    // show in FireTick, and once its first sleep is over the paused worker must not spin.
    TCountingTimer timer;
    timer.SetEnabled(false);
    timer.SetInterval(10);
    timer.SetThreadPriority(tpNormal);
    QTest::qWait(1200);
    // A real event loop here: QTest::qWait naps between rounds and would hide a busy worker.
    const double cpuBefore = processCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double cpu = processCpuSeconds() - cpuBefore;
    QCOMPARE(timer.fired, 0);
    QVERIFY2(cpu < 0.3, qPrintable(QString("%1 s of processor time").arg(cpu)));
}

void tst_threadedtimer::priorityReachesWorker()
{
    TThreadedTimer timer;
    QTRY_VERIFY_WITH_TIMEOUT(timer.Worker().threadId() != 0, 5000);
    const auto tid = static_cast<id_t>(timer.Worker().threadId());
    const int normal = getpriority(PRIO_PROCESS, tid);
    if (normal > 13)
        QSKIP("the program already runs at a priority too low to lower in steps");

    // Lowering a thread's priority needs no privileges, so these always take effect.
    timer.SetThreadPriority(tpLower);
    const int lower = getpriority(PRIO_PROCESS, tid);
    timer.SetThreadPriority(tpIdle);
    const int idle = getpriority(PRIO_PROCESS, tid);
    QVERIFY2(normal < lower && lower < idle, qPrintable(QString("nice %1 %2 %3").arg(normal).arg(lower).arg(idle)));
}

QTEST_GUILESS_MAIN(tst_threadedtimer)
#include "tst_threadedtimer.moc"
