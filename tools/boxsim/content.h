#pragma once

#include "request.h"

#include <cstdint>

namespace boxsim {

constexpr size_t kLogRecordSize = 32;
constexpr size_t kMaxLogSize = 8192;
constexpr size_t kStatusSize = 114;
constexpr size_t kStatusWotOffset = 110; // the wide-open-throttle switch, 0 or 1
constexpr size_t kTablesSize = 6144;
constexpr size_t kLogIntervalOffset = 0x0E9C; // 16-bit little-endian word in the tables
constexpr uint16_t kDefaultLogInterval = 20;

// The default log: an engine run of kDefaultLogRecords records. A cold start and idle, town
// driving, then a series of full-load pulls through the RPM range with coasting and cruising
// in between, and idle at the end. The last record holds two empty samples, as a log that
// stopped in the middle of a record does. Always the same bytes.
constexpr size_t kDefaultLogRecords = 200;
Bytes defaultLog();

// The default table area: a smooth map-like pattern with the logging interval word set.
Bytes defaultTables();

// `length` bytes of the table area from `address`; addresses past its end read as 0xFF,
// as unprogrammed memory does.
Bytes readMemory(const Bytes &tables, uint16_t address, uint16_t length);

// A simulated running engine for the status record. Every call of next() moves it on by one
// poll of the monitor (200 ms): the RPM sweeps up and down between idle and 6500, the water
// warms up, the lambda probe switches and the switches follow what the engine does. 16-bit
// fields go most significant byte first.
class StatusEngine
{
public:
    Bytes next();

private:
    unsigned step_ = 0;
    unsigned knock1_ = 0, knock2_ = 0, otErrors_ = 0;
};

} // namespace boxsim
