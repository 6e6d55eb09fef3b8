/*
 * Sends queued replies one at a time on a fixed schedule. pump() starts the front reply at the
 * later of its notBefore and the moment the previous reply finished on the line. It then writes
 * every byte whose due time has passed, stopping at each piece end and at the hang-up count. A
 * short write sets blocked_, so nextDue() gives no time until the caller sees the port writable
 * again. clear() leaves total_ and lineFree_ alone, so the hang-up count and the line timing carry
 * across it.
 */
#include "outbox.h"

#include <algorithm>

namespace boxsim {

void Outbox::clear()
{
    queue_.clear();
    started_ = false;
    sent_ = 0;
    blocked_ = false;
}

// Example: byte 10, with chunk 4, is due at start + 10 × perByte + 2 gaps, because pieces 0–3 and
// 4–7 have finished before it.
Clock::time_point Outbox::due(size_t index) const
{
    auto t = start_ + pacing_.perByte * index;
    if (pacing_.chunk > 0)
        t += pacing_.gap * (index / pacing_.chunk);
    return t;
}

Outbox::Result Outbox::pump(Clock::time_point now, const Writer &write)
{
    blocked_ = false;
    while (!queue_.empty()) {
        Reply &r = queue_.front();
        if (!started_) {
            if (now < r.notBefore)
                return Result::Idle;
            start_ = std::max(r.notBefore, lineFree_);
            started_ = true;
            sent_ = 0;
        }
        // Reaching this line also means total_ is below the limit, so the subtraction at the cap
        // further down cannot wrap.
        if (r.hangupArmed && hangupAfter_ && total_ >= *hangupAfter_)
            return Result::HangUp;
        const size_t size = r.bytes.size();
        if (sent_ == size) {
            // The nominal end time is used, not now, so a late wake-up does not push back the next
            // reply's start.
            lineFree_ = start_ + pacing_.perByte * size;
            queue_.pop_front();
            started_ = false;
            continue;
        }
        size_t limit = sent_;
        while (limit < size && due(limit) <= now)
            ++limit;
        if (pacing_.chunk > 0)
            limit = std::min(limit, (sent_ / pacing_.chunk + 1) * pacing_.chunk);
        // Writing stops exactly at the hang-up count; the next pass returns HangUp at the check
        // above.
        if (r.hangupArmed && hangupAfter_)
            limit = std::min(limit, sent_ + (*hangupAfter_ - total_));
        if (limit == sent_)
            return Result::Idle;
        const size_t wanted = limit - sent_;
        const long n = write(r.bytes.data() + sent_, wanted);
        if (n < 0)
            return Result::WriteError;
        sent_ += size_t(n);
        total_ += size_t(n);
        if (size_t(n) < wanted) {
            blocked_ = true;
            return Result::Idle;
        }
    }
    return Result::Idle;
}

std::optional<Clock::time_point> Outbox::nextDue() const
{
    if (queue_.empty() || blocked_)
        return std::nullopt;
    const Reply &r = queue_.front();
    if (!started_)
        return r.notBefore;
    // Once every byte is written, start_ is already past, so pump() runs at once to retire the
    // reply.
    return sent_ < r.bytes.size() ? due(sent_) : start_;
}

} // namespace boxsim
