/*
 * Builds each reply the box sends. `answer` counts the request and takes its well-behaved bytes
 * from `content`. While a pedal schedule is given, it also writes the pedal state and the
 * simulated car into a status record. It then applies any fault the options select for that count.
 * `options_` is held by reference, so the options must outlive the box. `log_` persists between
 * requests until an Erase clears it.
 */
#include "box.h"

#include <algorithm>
#include <cmath>

namespace boxsim {

Box::Box(const Options &options)
    : options_(options)
    , log_(options.log)
{
    // The car model gets its own copy of the setup, so later `advanceTo` calls change only this
    // box's car.
    if (options.car)
        car_.emplace(*options.car);
}

Bytes Box::content(const Request &request)
{
    switch (request.kind) {
    case RequestKind::Info: {
        Bytes b(options_.identity.begin(), options_.identity.end());
        b.push_back(0); // the program reads up to the first NUL and ends on silence
        return b;
    }
    case RequestKind::CheckSums: {
        Bytes b;
        // Each sum goes out low byte first: 0x12345678 becomes 78 56 34 12, table sum before
        // program sum.
        for (uint32_t v : {options_.tableSum, options_.programSum})
            for (int i = 0; i < 4; ++i)
                b.push_back(uint8_t(v >> (8 * i)));
        return b;
    }
    case RequestKind::Log: return log_;
    case RequestKind::Erase: log_.clear(); return Bytes{0x00};
    // A fixed status from the options is sent unchanged every time; only without one does the
    // engine advance.
    case RequestKind::Status: return options_.status ? *options_.status : engine_.next();
    case RequestKind::Block: return readMemory(options_.tables, request.address, request.length);
    }
    return {};
}

void Box::driveCar(Bytes &status, double seconds, bool pedal)
{
    // The air temperature as the record gives it, so the car drives in the air a recording shows.
    const double air = 120.0 - ((status[48] << 8) | status[49]) * 150.0 / 3840.0;
    car_->advanceTo(seconds, pedal, air);
    // Writes the value high byte first, rounded and clamped to 0..65535, so negative speeds become
    // 0.
    const auto put = [&status](size_t offset, double value) {
        const long raw = std::clamp<long>(std::lround(value), 0, 65535);
        status[offset] = uint8_t(raw >> 8);
        status[offset + 1] = uint8_t(raw & 0xFF);
    };
    put(54, car_->rpm() / 0.9408); // RPM
    put(62, car_->kmh() * 100);    // road speed
    put(42, car_->kmh() * 100);    // the undriven wheels, both
    put(44, car_->kmh() * 100);
    if (pedal)
        put(74, 98 * 38.4); // load
}

Reply Box::answer(const Request &request, Clock::time_point now)
{
    // The count is taken before the increment, so the first request of a kind has index 0.
    const unsigned index = counts_[size_t(request.kind)]++;
    const Faults &f = options_.faults;
    const bool selected = f.selects(request.kind, index);

    Reply r;
    r.bytes = content(request);
    if (request.kind == RequestKind::Status && !options_.status && options_.pedal) {
        // Pedal time starts at the first status request, not at box creation.
        if (!firstStatus_)
            firstStatus_ = now;
        const double t = std::chrono::duration<double>(now - *firstStatus_).count();
        bool down = false;
        // Spans are half-open, [from, to), and any matching span presses the pedal.
        for (const PedalSpan &span : *options_.pedal)
            down = down || (t >= span.from && t < span.to);
        r.bytes[kStatusWotOffset] = down ? 1 : 0;
        if (car_)
            driveCar(r.bytes, t, down);
    }
    r.notBefore = now + std::chrono::milliseconds(options_.latencyMs);
    if (!selected)
        return r;
    if (f.silent) {
        r.bytes.clear();
    } else {
        // Truncation only ever shortens, and the surplus bytes are appended after it.
        if (f.shortTo && *f.shortTo < r.bytes.size())
            r.bytes.resize(*f.shortTo);
        r.bytes.insert(r.bytes.end(), f.surplus, 0xEE);
    }
    // Lateness adds to the normal latency rather than replacing it.
    r.notBefore += std::chrono::milliseconds(f.lateMs);
    r.hangupArmed = f.hangupAfter.has_value();
    return r;
}

} // namespace boxsim
