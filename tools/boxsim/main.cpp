// vindra-boxsim: plays the engine control box on a serial line for the end-to-end tests,
// the benchmarks and the demo. One thread, one poll loop.

#include "box.h"
#include "options.h"
#include "outbox.h"
#include "port.h"
#include "request.h"
#include "vindraversion.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

using namespace boxsim;

namespace {

volatile sig_atomic_t g_stop = 0;

void onSignal(int)
{
    g_stop = 1;
}

void announce(const std::string &path)
{
    std::printf("%s\n", path.c_str());
    std::fflush(stdout);
}

class Emulator
{
public:
    explicit Emulator(const Options &o)
        : o_(o)
        , box_(o)
        , parser_(o.accessCode)
        , outbox_(Pacing{o.pace ? kLineBytePeriod : std::chrono::nanoseconds(0), o.chunk, std::chrono::milliseconds(o.gapMs)})
    {
        outbox_.setHangupAfter(o.faults.hangupAfter);
    }

    ~Emulator()
    {
        if (rxLog_ >= 0)
            ::close(rxLog_);
        if (!o_.link.empty() && !linked_.empty())
            removeLink(o_.link, linked_);
    }

    bool start()
    {
        if (!o_.rxLog.empty()) {
            rxLog_ = ::open(o_.rxLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
            if (rxLog_ < 0) {
                std::fprintf(stderr, "vindra-boxsim: %s: %s\n", escapedText(o_.rxLog).c_str(), std::strerror(errno));
                return false;
            }
        }
        return connect();
    }

    int run()
    {
        sigset_t blocked, waiting;
        sigemptyset(&blocked);
        sigaddset(&blocked, SIGTERM);
        sigaddset(&blocked, SIGINT);
        sigprocmask(SIG_BLOCK, &blocked, &waiting);
        sigdelset(&waiting, SIGTERM);
        sigdelset(&waiting, SIGINT);

        while (!g_stop) {
            auto now = Clock::now();
            if (!port_.isOpen() && reconnectAt_ && now >= *reconnectAt_) {
                reconnectAt_.reset();
                if (!connect())
                    return 1;
            }
            if (closing_ && (now >= closing_->deadline || (now >= closing_->earliest && port_.unreadByPeer() == 0)))
                finishHangUp();
            else if (port_.isOpen() && !closing_)
                pump(now);

            std::optional<Clock::time_point> wake;
            if (closing_)
                wake = now + kHangUpPoll;
            else if (port_.isOpen())
                wake = outbox_.nextDue();
            if (!port_.isOpen() && reconnectAt_)
                wake = reconnectAt_;
            timespec ts{};
            timespec *timeout = nullptr;
            if (wake) {
                const auto left = std::max(Clock::duration::zero(), *wake - Clock::now());
                const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
                ts.tv_sec = time_t(ns / 1'000'000'000);
                ts.tv_nsec = long(ns % 1'000'000'000);
                timeout = &ts;
            }
            pollfd pfd{port_.fd(), short(POLLIN | (outbox_.blocked() ? POLLOUT : 0)), 0};
            const int n = ppoll(&pfd, port_.isOpen() ? 1 : 0, timeout, &waiting);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                std::perror("vindra-boxsim: ppoll");
                return 1;
            }
            if (n > 0 && (pfd.revents & (POLLIN | POLLHUP | POLLERR)))
                receive();
        }
        return 0;
    }

private:
    bool connect()
    {
        std::string error;
        const bool ok = o_.device.empty() ? port_.openPseudoTerminal(error) : port_.openDevice(o_.device, error);
        if (!ok) {
            std::fprintf(stderr, "vindra-boxsim: %s\n", escapedText(error).c_str());
            return false;
        }
        parser_.reset();
        outbox_.clear();
        if (!o_.link.empty()) {
            if (!pointLink(o_.link, port_.path(), error)) {
                std::fprintf(stderr, "vindra-boxsim: --link: %s\n", escapedText(error).c_str());
                return false;
            }
            linked_ = port_.path();
        }
        announce(port_.path());
        return true;
    }

    // Closing the port throws away what the program has not read yet, so a planned hang-up
    // first lets the bytes sent so far arrive (up to a second), as they would have on a
    // real line before the plug was pulled. Nothing is answered meanwhile.
    void hangUp(const char *why, bool planned)
    {
        if (o_.verbose)
            std::fprintf(stderr, "vindra-boxsim: hang-up (%s) after %zu reply bytes\n", why, outbox_.totalSent());
        parser_.reset();
        outbox_.clear();
        outbox_.setHangupAfter(std::nullopt); // once per run
        const auto now = Clock::now();
        closing_ = Closing{now + kHangUpSettle, now + kHangUpDrainLimit};
        if (!planned)
            finishHangUp();
    }

    void finishHangUp()
    {
        closing_.reset();
        port_.close();
        if (o_.faults.reconnectAfterMs)
            reconnectAt_ = Clock::now() + std::chrono::milliseconds(*o_.faults.reconnectAfterMs);
    }

    void receive()
    {
        uint8_t buf[4096];
        const ssize_t n = ::read(port_.fd(), buf, sizeof buf);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return;
        if (n <= 0) {
            // Only a device can go away under us; our own pseudo-terminal keeps its slave.
            hangUp("the device went away", false);
            return;
        }
        const auto now = Clock::now();
        if (rxLog_ >= 0 && ::write(rxLog_, buf, size_t(n)) != n)
            std::perror("vindra-boxsim: --rx-log");
        if (closing_)
            return;
        for (const Request &r : parser_.feed(buf, size_t(n), now)) {
            const unsigned index = box_.count(r.kind);
            Reply reply = box_.answer(r, now);
            if (o_.verbose) {
                std::fprintf(stderr, "vindra-boxsim: %s #%u", std::string(kindName(r.kind)).c_str(), index);
                if (r.kind == RequestKind::Block)
                    std::fprintf(stderr, " address 0x%04X length %u", r.address, r.length);
                std::fprintf(stderr, " -> %zu bytes\n", reply.bytes.size());
            }
            outbox_.push(std::move(reply));
        }
        pump(now);
    }

    void pump(Clock::time_point now)
    {
        const int fd = port_.fd();
        const auto result = outbox_.pump(now, [fd](const uint8_t *data, size_t size) -> long {
            const ssize_t w = ::write(fd, data, size);
            if (w >= 0)
                return long(w);
            return (errno == EAGAIN || errno == EINTR) ? 0 : -1;
        });
        if (result == Outbox::Result::HangUp)
            hangUp("--hangup-after", true);
        else if (result == Outbox::Result::WriteError)
            hangUp("write failed", false);
    }

    const Options &o_;
    Box box_;
    RequestParser parser_;
    Outbox outbox_;
    Port port_;
    int rxLog_ = -1;
    std::string linked_;
    std::optional<Clock::time_point> reconnectAt_;

    struct Closing {
        Clock::time_point earliest, deadline;
    };
    std::optional<Closing> closing_;
    static constexpr auto kHangUpSettle = std::chrono::milliseconds(30);
    static constexpr auto kHangUpDrainLimit = std::chrono::milliseconds(1000);
    static constexpr auto kHangUpPoll = std::chrono::milliseconds(5);
};

// Help or the version on standard output: 0, or 1 with one line on standard error when it
// could not be written (a full disk, a closed output), never a silent 0.
int answer(const std::string &text)
{
    errno = 0;
    const bool written = std::fputs(text.c_str(), stdout) >= 0;
    if (std::fflush(stdout) == 0 && written && !std::ferror(stdout))
        return 0;
    std::fprintf(stderr, "vindra-boxsim: Cannot write to standard output: %s\n",
                 errno ? std::strerror(errno) : "nothing was written");
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    std::string error;
    const std::optional<Options> options = parseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "vindra-boxsim: %s (see --help)\n", error.c_str());
        return 2;
    }
    if (options->help)
        return answer(helpText());
    if (options->version)
        return answer("vindra-boxsim " VINDRA_VERSION "\n");

    struct sigaction sa { };
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    Emulator emulator(*options);
    if (!emulator.start())
        return 1;
    return emulator.run();
}
