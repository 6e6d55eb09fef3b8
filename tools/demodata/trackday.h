#pragma once

// The demo's drives: the box's track day and the reference's base run on the same track, as
// log bytes (whole 32-byte records), the same on every run.

#include <QByteArray>

namespace demodata {

constexpr int kBoxRecords = 240;
constexpr int kRefRecords = 170;

// The box's log: a cold start, warm-up in the pits, an out lap, four flying laps, a
// cool-down lap and idling in the pits.
QByteArray trackDayLog();
// The reference log: the base run the tuner made earlier on the same track, engine already
// warm, three flying laps.
QByteArray baseRunLog();

} // namespace demodata
