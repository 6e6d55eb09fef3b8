#pragma once

#include "statuslimits.h"
#include "statusvalues.h"

#include <QStringList>

#include <optional>

// The notes a recording writes by itself, decided cycle by cycle where a cycle becomes a
// row, so the monitor's recordings and `vindra-cli status` mark alike:
// - "Knock 1" / "Knock 2" when that knock sensor's count is higher than in the last cycle
//   the box answered (never in the first answered cycle: there is nothing to rise from; a
//   cycle without an answer in between changes nothing);
// - "Grænse: <caption>" when a value leaves its band: once at the crossing, not in every
//   cycle it stays outside; coming back in and leaving again is a new crossing. A value
//   outside its band in the first answered cycle has left it there.
class TAutoMarkers
{
public:
    void setLimits(const TStatusLimits &limits) { m_limits = limits; }
    const TStatusLimits &limits() const { return m_limits; }
    // Forgets the cycles seen, for a new recording.
    void reset();
    // The notes of one cycle, knocks first, then the values that left their band in the
    // order of the columns.
    QStringList next(bool answered, const TStatusValues &values);

private:
    TStatusLimits m_limits{};
    std::optional<TStatusValues> m_lastAnswered;
    std::array<bool, kStatusColumnCount> m_outside{};
};
