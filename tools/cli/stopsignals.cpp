/*
 * Turns SIGINT, SIGTERM and SIGHUP into bytes on a non-blocking pipe whose read end a socket
 * notifier watches. The stop callback therefore runs in the event loop rather than in the signal
 * handler. The pipe and the saved earlier actions are file-level globals shared by every instance.
 */
#include "stopsignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int g_pipe[2] = {-1, -1};
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_before[std::size(kSignals)];

void noteSignal(int signal)
{
    // The write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    const char c = char(signal);
    // A full pipe already holds a request to stop.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &c, 1);
    errno = saved;
}

} // namespace

TStopSignals::TStopSignals(std::function<void(int)> onStop)
    : m_onStop(std::move(onStop))
{
    // Non-blocking, so the handler never stalls on a full pipe; close-on-exec keeps both ends out
    // of any program started later.
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return; // the signals keep acting as before
    }
    m_notifier = std::make_unique<QSocketNotifier>(g_pipe[0], QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, m_notifier.get(), [this] {
        char c = 0;
        if (::read(g_pipe[0], &c, 1) == 1 && m_onStop)
            m_onStop(int(c));
    });
    struct sigaction sa { };
    sa.sa_handler = noteSignal;
    sigemptyset(&sa.sa_mask);
    // Calls the signal interrupts go on where they were.
    sa.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &sa, &g_before[i]);
}

int TStopSignals::descriptor() const
{
    return g_pipe[0];
}

TStopSignals::~TStopSignals()
{
    if (g_pipe[0] < 0)
        return;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        ::sigaction(kSignals[i], &g_before[i], nullptr);
    m_notifier.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}
