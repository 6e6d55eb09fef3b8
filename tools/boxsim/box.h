#pragma once

#include "car.h"
#include "content.h"
#include "options.h"
#include "outbox.h"

#include <array>
#include <optional>

namespace boxsim {

// The box's side of the protocol: turns each request into its reply, with the faults of
// the options applied, and keeps what requests change (the log, the simulated engine).
class Box
{
public:
    explicit Box(const Options &options);

    // The reply to `request`, received at `now`. Also counts the request for --on K.
    Reply answer(const Request &request, Clock::time_point now);

    // The reply's bytes as a well-behaved box sends them.
    Bytes content(const Request &request);

    unsigned count(RequestKind kind) const { return counts_[size_t(kind)]; }

private:
    // The car's speed and RPM at `seconds` into the status record.
    void driveCar(Bytes &status, double seconds, bool pedal);

    const Options &options_;
    Bytes log_;
    StatusEngine engine_;
    std::optional<Clock::time_point> firstStatus_; // for --pedal
    std::optional<CarModel> car_;                  // for --car
    std::array<unsigned, kRequestKinds> counts_{};
};

} // namespace boxsim
