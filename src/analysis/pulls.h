#pragma once

#include "drive.h"
#include "expressions.h"

#include <QString>

#include <optional>
#include <vector>

// Full-load pulls found in a drive. A pull is a stretch of answered rows in which the pedal
// condition holds and RPM never falls more than `maxRpmDrop` below the highest RPM of the
// stretch so far. A row where the condition fails (or cannot be decided) ends the stretch;
// a row where RPM falls too far ends it too and starts the next stretch there when the
// pedal holds, so a gear change in the middle of a pull gives two pulls, the second from
// the lowest RPM after the change. A row without an answer inside a stretch neither ends
// it nor adds a point. A stretch counts as a pull when it lasts at least `minSeconds` (its
// last row's time minus its first's) and its highest RPM is at least `minRpmRise` above
// its first.

struct TPullSettings {
    QString pedal = QStringLiteral("Wide_open_Trottle == 1");
    QString rpm = QStringLiteral("RPM"); // the column (or expression) read as RPM
    double maxRpmDrop = 100;
    double minSeconds = 2;
    double minRpmRise = 1500;
};

// The pedal condition of the comparison's logs, which have no throttle switch: the
// potmeter (the throttle's position, in per cent of its travel) near its end.
inline const QString kLogPedalCondition = QStringLiteral("Potmeter >= 80");

struct TPull {
    QString source;         // the drive's source
    qsizetype firstRow = 0; // the drive's rows, both in the pull
    qsizetype lastRow = 0;
    double startSeconds = 0;     // the first row's seconds since the recording began
    double duration = 0;         // last row's seconds minus first row's
    double rpmFrom = 0;          // the first row's RPM
    double rpmTo = 0;            // the highest RPM of the pull
    int knockEvents = 0;         // how often a knock sensor's count rose within the pull
    std::vector<qsizetype> rows; // the pull's points: its answered rows, in order

    // The wall clock of the first row (ms since 1970 UTC), or -1 when the drive has none,
    // and the offset from UTC the recording's clock was written in (TDrive::clockOffset).
    qint64 startTime = -1;
    std::optional<qint32> startOffset;
};

// The identifiers of the knock sensors' counts; a drive without them has no knock events.
inline constexpr const char *kKnockIdentifiers[] = {"Knock_Sensor_1", "Knock_Sensor_2"};

// The pulls of `drive`, in the order of their rows. Nothing, with `fault` set, when the
// pedal condition or the RPM cannot be evaluated on it.
std::optional<std::vector<TPull>> findPulls(const TDrive &drive, const TPullSettings &settings = {}, TExprFault *fault = nullptr);

// The clock time of the pull's first row ("14:03:22", local time), empty without one.
QString pullClockTime(const TPull &pull);

// The pulls as the command line writes them. CSV: a header row, then a row per pull: file,
// start (seconds since the recording began), duration in seconds, RPM from, RPM to, knock
// events, the numbers as a recording writes them. JSON: the pedal condition and a list of
// the same fields. Text: a table for a person, with each pull's clock time.
QByteArray pullsCsv(const std::vector<TPull> &pulls);
QByteArray pullsJson(const std::vector<TPull> &pulls, const TPullSettings &settings);
QByteArray pullsText(const std::vector<TPull> &pulls, const TPullSettings &settings);

// One pull laid over others: its points with RPM as X and the chosen value as Y, in the
// order of their rows. A point whose value is missing is left out.
struct TPullLine {
    QString name; // "<file> <hh:mm:ss>"
    std::vector<double> xs, ys;
    std::vector<qsizetype> rows; // the drive's row of each point
};

// "<file> <hh:mm:ss>" (the start in seconds when the drive has no clock).
QString pullLineName(const TPull &pull);

// The lines of `pulls` (all found in `drive`): X is `settings.rpm`, Y `value` (a column or
// an expression). Nothing, with `fault` set, when `value` cannot be evaluated.
std::optional<std::vector<TPullLine>> pullLines(const TDrive &drive, const std::vector<TPull> &pulls, const QString &value,
                                                const TPullSettings &settings = {}, TExprFault *fault = nullptr);

// The values a pulls overlay offers first, those of them the drive has: ignition, then the
// lambda column that holds numbers, then load.
QStringList preferredPullValues(const TDrive &drive);

// What a pulls overlay draws (the pulls window's, or vindra-plotview's): the chosen pulls as lines with RPM as X and
// the chosen value as Y, and whether the full-load curves go under them.
struct TPullsOverlay {
    std::vector<TPullLine> lines;
    QString value;                   // the Y column's identifier (or the expression typed)
    QString valueLabel;              // "Ignition Time [btdc]"
    QString valueCaption, valueUnit; // "Ignition Time", "btdc"; the expression and none when not a column
    bool curves = false;
    QString title;
};

// Fills the overlay's value caption, unit and label from the column `overlay.value` names in
// `drive` (the text itself as the caption when it is an expression).
void describePullValue(const TDrive &drive, TPullsOverlay &overlay);
