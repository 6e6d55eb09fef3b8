#pragma once

#include "recordingcolumns.h"

#include <QString>

#include <functional>

// A condition over one cycle of the live status, as a recording's row holds it: what the
// monitor's auto-recording watches. It is made from a text the user typed in the
// expression language, which lives above both the status layer that watches it and this
// one; the type stands here, on the row's values, so that neither of those two needs the
// other.
struct TCycleCondition {
    // Whether the condition holds in one cycle: whether the box answered, its values, and
    // the monitor's clock in ms. Empty when the text has a fault.
    std::function<bool(bool answered, const TRecordingValues &values, qint64 ms)> holds;
    // Why the text cannot be watched, with the position of the fault; empty when it can.
    QString fault;
};
