#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

// Ctrl+C (SIGINT), SIGTERM and SIGHUP as a request to stop, heard in the event loop: the
// handler only writes the signal's number into a pipe, and the loop calls `onStop` between
// two of its events. So a run that is stopped ends between two cycles, its last row whole
// and its file closed. While an object lives it holds the three signals; afterwards they
// act as before.
class TStopSignals
{
public:
    explicit TStopSignals(std::function<void(int signal)> onStop);
    ~TStopSignals();
    TStopSignals(const TStopSignals &) = delete;
    TStopSignals &operator=(const TStopSignals &) = delete;

    // Turns readable once a stop is asked for, until the event loop has taken it: for a
    // wait outside the event loop (a write to a full pipe) to give up on. -1 when the
    // signals could not be taken.
    int descriptor() const;

private:
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::function<void(int)> m_onStop;
};
