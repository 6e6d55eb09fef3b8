#pragma once

#include "request.h"

#include <deque>
#include <functional>
#include <optional>

namespace boxsim {

// One reply waiting to go out, with the faults already applied to its bytes.
struct Reply {
    Bytes bytes;
    Clock::time_point notBefore;
    bool hangupArmed = false; // this reply may end in the hang-up
};

struct Pacing {
    std::chrono::nanoseconds perByte{0}; // 0: as fast as the line takes it
    size_t chunk = 0;                    // 0: no pieces
    std::chrono::milliseconds gap{0};    // pause after each piece
};

// 19200 baud with 8 data bits, 2 stop bits and a start bit: 11 bit times a byte.
constexpr std::chrono::nanoseconds kLineBytePeriod{1'000'000'000LL * 11 / 19200};

// The replies queued for the line, sent in order. Byte i of a reply is due at
// start + i * perByte (+ one gap for every finished piece); due times are fixed when the
// reply starts, so slow wake-ups are caught up and never add up. A reply starts no earlier
// than its notBefore and than the moment the previous one is off the line.
class Outbox
{
public:
    enum class Result { Idle, HangUp, WriteError };
    // Writes bytes and returns how many went out, 0 when the port takes no more now, or
    // a negative number on a failure of the port.
    using Writer = std::function<long(const uint8_t *, size_t)>;

    explicit Outbox(Pacing pacing)
        : pacing_(pacing)
    {
    }

    void push(Reply reply) { queue_.push_back(std::move(reply)); }
    void clear();
    bool empty() const { return queue_.empty(); }

    // Writes everything that is due at `now`.
    Result pump(Clock::time_point now, const Writer &write);
    // When pump() has something to do next; none while idle or while the port is full
    // (then wait until it can take bytes again).
    std::optional<Clock::time_point> nextDue() const;
    bool blocked() const { return blocked_; }

    // Hang up once this many reply bytes have gone out in all, while an armed reply is sent.
    void setHangupAfter(std::optional<size_t> n) { hangupAfter_ = n; }
    size_t totalSent() const { return total_; }

private:
    Clock::time_point due(size_t index) const;

    Pacing pacing_;
    std::deque<Reply> queue_;
    bool started_ = false;
    Clock::time_point start_{};
    size_t sent_ = 0; // bytes of the front reply written
    Clock::time_point lineFree_{};
    size_t total_ = 0;
    std::optional<size_t> hangupAfter_;
    bool blocked_ = false;
};

} // namespace boxsim
