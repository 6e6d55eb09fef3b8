#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

namespace boxsim {

using Clock = std::chrono::steady_clock;
using Bytes = std::vector<uint8_t>;

// The box's commands as they appear on the line after the access code.
enum class RequestKind { Info, CheckSums, Log, Erase, Status, Block };
constexpr int kRequestKinds = 6;

// Name used by --on and in messages: info, checksums, log, erase, status, block.
std::string_view kindName(RequestKind kind);

struct Request {
    RequestKind kind = RequestKind::Info;
    uint16_t address = 0; // ReadMemoryBlock only
    uint16_t length = 0;  // ReadMemoryBlock only
};

// Turns the bytes received from the program into requests. The line has no framing, so the
// parser looks for "access code + command" at the front of what it holds; when the front
// cannot be the start of a request it drops one byte and looks again. A request must be
// complete within kMaxRequestSpan of its first byte, otherwise its first byte is dropped
// too; that way a request cut off half-way never swallows the next one.
class RequestParser
{
public:
    static constexpr auto kMaxRequestSpan = std::chrono::milliseconds(1000);

    explicit RequestParser(Bytes accessCode);

    // Takes the bytes of one read, received at `now`, and returns the requests they complete.
    std::vector<Request> feed(const uint8_t *data, size_t size, Clock::time_point now);
    void reset();
    size_t pending() const { return bytes_.size(); }

private:
    enum class Match { Complete, Partial, Mismatch };
    Match matchFront(size_t available, Request &request, size_t &used) const;

    Bytes code_;
    Bytes bytes_;
    std::vector<Clock::time_point> times_; // arrival time of each byte in bytes_
};

} // namespace boxsim
