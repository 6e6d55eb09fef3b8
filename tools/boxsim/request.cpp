/*
 * Turns received bytes into requests. Each request is the access code, then a command byte, then
 * either nothing or a sub-command with its fixed fields. matchFront() says whether the front of
 * the buffer is a whole request, a possible start, or neither. It looks only at the bytes that
 * arrived within kMaxRequestSpan of the first one. feed() stores each byte with its arrival time
 * and calls matchFront() repeatedly. Each whole request is consumed, and one byte is dropped on a
 * mismatch or when the span ran out with the request still partial.
 */
#include "request.h"

#include <algorithm>

namespace boxsim {

namespace {
// The info command stands alone; the extended command is followed by one of the sub-commands
// below.
constexpr uint8_t kCmdBoxInfo = 0x32;
constexpr uint8_t kCmdExtended = 0x17;
constexpr uint8_t kSubCheckSums = 0x0D;
constexpr uint8_t kSubLog = 0x0A;
constexpr uint8_t kSubErase = 0x09;
constexpr uint8_t kSubStatus = 0x08;
constexpr uint8_t kSubBlock = 0x0C;
} // namespace

std::string_view kindName(RequestKind kind)
{
    switch (kind) {
    case RequestKind::Info: return "info";
    case RequestKind::CheckSums: return "checksums";
    case RequestKind::Log: return "log";
    case RequestKind::Erase: return "erase";
    case RequestKind::Status: return "status";
    case RequestKind::Block: return "block";
    }
    return "?";
}

RequestParser::RequestParser(Bytes accessCode)
    : code_(std::move(accessCode))
{
}

void RequestParser::reset()
{
    bytes_.clear();
    times_.clear();
}

// Looks at the first `available` bytes only: those that came within the request span of
// the first one.
RequestParser::Match RequestParser::matchFront(size_t available, Request &request, size_t &used) const
{
    const size_t c = code_.size();
    const auto at = [&](size_t i) { return bytes_[i]; };
    // Bytes running out before any differing byte gives Partial, so a code split across reads is
    // still awaited.
    for (size_t i = 0; i < c; ++i) {
        if (i >= available)
            return Match::Partial;
        if (at(i) != code_[i])
            return Match::Mismatch;
    }
    if (available < c + 1)
        return Match::Partial;
    const uint8_t command = at(c);
    if (command == kCmdBoxInfo) {
        request = {RequestKind::Info};
        used = c + 1;
        return Match::Complete;
    }
    if (command != kCmdExtended)
        return Match::Mismatch;
    if (available < c + 2)
        return Match::Partial;
    const uint8_t sub = at(c + 1);
    if (sub == kSubBlock) {
        // 0x0C addrHi addrLo 0x00 0x02 lenHi lenLo
        const size_t end = c + 8;
        // The fixed bytes are checked as soon as they arrive, so a wrong one is rejected without
        // waiting for the rest.
        for (size_t i = c + 2; i < std::min(end, available); ++i) {
            if ((i == c + 4 && at(i) != 0x00) || (i == c + 5 && at(i) != 0x02))
                return Match::Mismatch;
        }
        if (available < end)
            return Match::Partial;
        // Big-endian fields: after 0C, the bytes 12 34 00 02 00 40 give address 0x1234 and length
        // 0x40.
        request = {RequestKind::Block, uint16_t(at(c + 2) << 8 | at(c + 3)), uint16_t(at(c + 6) << 8 | at(c + 7))};
        used = end;
        return Match::Complete;
    }
    RequestKind kind;
    switch (sub) {
    case kSubCheckSums: kind = RequestKind::CheckSums; break;
    case kSubLog: kind = RequestKind::Log; break;
    case kSubErase: kind = RequestKind::Erase; break;
    case kSubStatus: kind = RequestKind::Status; break;
    default: return Match::Mismatch;
    }
    const size_t end = c + 6; // four zero bytes follow the sub-command
    // Only the bytes present so far are checked; a non-zero one ends the match early.
    for (size_t i = c + 2; i < std::min(end, available); ++i)
        if (at(i) != 0x00)
            return Match::Mismatch;
    if (available < end)
        return Match::Partial;
    request = {kind};
    used = end;
    return Match::Complete;
}

std::vector<Request> RequestParser::feed(const uint8_t *data, size_t size, Clock::time_point now)
{
    bytes_.insert(bytes_.end(), data, data + size);
    times_.insert(times_.end(), size, now);

    std::vector<Request> out;
    size_t front = 0;
    while (front < bytes_.size()) {
        // Only bytes that arrived within the span of the front byte can belong to its request.
        const auto deadline = times_[front] + kMaxRequestSpan;
        size_t available = 0;
        while (front + available < bytes_.size() && times_[front + available] <= deadline)
            ++available;
        // The span is over if time has passed the deadline or a later byte already fell outside
        // it. Either way, no more bytes can join this request.
        const bool spanOver = now > deadline || front + available < bytes_.size();

        // matchFront indexes from the start of bytes_, so compact first.
        if (front > 0) {
            bytes_.erase(bytes_.begin(), bytes_.begin() + front);
            times_.erase(times_.begin(), times_.begin() + front);
            front = 0;
        }
        Request request;
        size_t used = 0;
        const Match m = matchFront(available, request, used);
        if (m == Match::Complete) {
            out.push_back(request);
            front = used;
        } else if (m == Match::Mismatch || spanOver) {
            // Dropping one byte and rescanning finds a request that starts inside the rejected
            // bytes.
            front = 1;
        } else {
            break; // a fresh partial request: wait for the rest
        }
    }
    // On a break, front is 0 and the partial request is kept whole for the next read.
    bytes_.erase(bytes_.begin(), bytes_.begin() + front);
    times_.erase(times_.begin(), times_.begin() + front);
    return out;
}

} // namespace boxsim
