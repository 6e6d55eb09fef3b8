#pragma once

#include "drive.h"
#include "expressions.h"
#include "pulls.h"

#include <QString>

#include <optional>

// Two drives laid over each other in time: how far the second is moved so that a moment
// of it lies on the same moment of the first. The shift is in seconds and is added to the
// second drive's seconds: its row at `s` is shown at `s + shift` of the first drive's time.
// The drives are lined up by their first rows, by a marker chosen in each (the first whose
// text begins with a given text), or by the first row of a pull of each (numbered from 1 in
// the order of their rows, as the pulls window lists them).

struct TAlignment {
    enum class Kind { Start, Marker, Pull };
    Kind kind = Kind::Start;
    QString marker; // Marker: what the marker's text begins with
    int pull = 1;   // Pull: the number of the pull in each drive, from 1

    bool operator==(const TAlignment &) const = default;
};

// "start", "marker:TEXT" or "pull:N", as the command line takes it. Nothing, with `error`
// set, for any other text (an empty marker text, a pull number that is no whole number
// from 1).
std::optional<TAlignment> parseAlignment(const QString &text, QString *error = nullptr);
// The same text back.
QString alignmentText(const TAlignment &alignment);

// The seconds of the first row whose marker text (or one of its notes, a row's notes being
// joined by "; ") begins with `prefix`, in any letter case; none when no marker does.
std::optional<double> markerSeconds(const TDrive &drive, const QString &prefix);

// The outcome of lining two drives up: the shift, or why there is none.
struct TAlignResult {
    enum class Problem {
        None,
        NoMarker,  // no marker of `drive` begins with the text
        NoPull,    // `drive` has fewer pulls than the number asked for (it has `pulls`)
        PullFault, // the pulls of `drive` cannot be found (`fault`: the pedal or RPM)
        Empty      // `drive` has no rows
    };
    std::optional<double> shift;
    Problem problem = Problem::None;
    int drive = 0; // 0 the first drive, 1 the second, where the problem lies
    int pulls = 0;
    TExprFault fault;

    bool ok() const { return shift.has_value(); }
};
TAlignResult alignDrives(const TDrive &first, const TDrive &second, const TAlignment &alignment,
                         const TPullSettings &settings = {});

// The problem in words for a person, in the windows' language, naming the drive's file:
// `b.csv: ingen markør begynder med "Knock"`, `b.csv: der er intet træk 3 (optagelsen har 2)`.
QString alignProblemText(const TAlignResult &result, const TAlignment &alignment, const QString &firstName,
                         const QString &secondName);

// One row of a drive in seconds: the median of the intervals between its consecutive rows
// (a recording's cycles come every 0.2 s, give or take a late one); 0 for fewer than two
// rows or rows whose time stands still.
double rowStep(const TDrive &drive);

// A shift as the legend shows it: "+12.4 s", "-0.2 s", "+0 s"; to the millisecond, without
// the zeros at the end.
QString shiftText(double seconds);
