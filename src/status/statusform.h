#pragma once

#include "statustable.h"

#include <array>

// The status monitor's form: the two group boxes and, for each row of statusRows(), the
// names of its caption and value labels and where the row sits.

// Captions of the two group boxes, indexed by TStatusRowPlace::group; shown through the
// translation of the monitor, TStat, as the rows' captions are.
inline constexpr std::array<const char *, 2> kStatusGroupCaptions = {QT_TRANSLATE_NOOP("TStat", "Input StatusData"),
                                                                     QT_TRANSLATE_NOOP("TStat", "Output StatusData")};

struct TStatusRowPlace {
    const char *captionLabel;
    const char *valueLabel;
    int group; // 0 for "Input StatusData", 1 for "Output StatusData"
    int top;   // the row's top inside its group box
};

// The places of the monitor's rows, in the order of statusRows().
const std::array<TStatusRowPlace, kStatusRowCount> &statusRowPlaces();
