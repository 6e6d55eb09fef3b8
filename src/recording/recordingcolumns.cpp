/*
 * Turns a fixed list of captions and units into the recording's column table once, then derives
 * from it the full header name list and an all-NaN row. recordingValueColumns() keeps its array in
 * a function-local static, so every caller shares one copy built on the first call.
 * recordingColumnNames() puts the three fixed columns before the value names and the marker after
 * them.
 */
#include "recordingcolumns.h"

#include "textformats.h"

#include <limits>

namespace {

// Kept as Latin-1 literals and turned into QStrings only once, by recordingValueColumns(). An
// empty unit marks a count or a switch.
struct TValueColumn {
    const char *caption;
    const char *unit;
};

// The box's status values in the order the monitor shows them: the inputs top to bottom,
// then the outputs top to bottom.
constexpr TValueColumn kValueColumns[] = {
    {"Water Temp", "Gr C"},
    {"Air Temp", "Gr C"},
    {"AirMass Volt", "Volt"},
    {"Potmeter", "Volt"},
    {"Idle", ""},
    {"Wide open Trottle", ""},
    {"Map Sensor", "Volt"},
    {"KL87 Voltage", "Volt"},
    // The probe's voltage, or an air-fuel ratio: a record fills exactly one of the two.
    {"Lambda", "Volt"},
    {"Lambda", "AFR"},
    {"RPM", "RPM"},
    {"Camshaft Angle 1", "Deg"},
    {"Camshaft Angle 2", "Deg"},
    {"Knock Sensor 1", ""},
    {"Knock Sensor 2", ""},
    {"Road Speed", "km/t"},
    {"Weg Fahr Sperre", ""},
    {"EML/Traction", ""},
    {"Shift/ALS", ""},
    {"Brake", ""},
    {"AC-Switch", ""},
    {"AC-Feedback", ""},
    {"KL15", ""},

    {"OTError", ""},
    {"OTSync", ""},
    {"CAMSync", ""},
    {"Load", "%"},
    {"AirMassFlow", "%"},
    {"Injector Time", "ms"},
    {"Ignition Time", "btdc"},
    {"Dwell", "deg"},
    {"LambdaZ", "Hz"},
    {"Undriven Wheels 1", "km/t"},
    {"Undriven Wheels 2", "km/t"},
    {"Vanos 1/WasteGate", "%"},
    {"Vanos 2", "%"},
    {"TI-Signal", "%"},
    {"PWM Idle", "%"},
    {"AC-Compressor", ""},
    {"Error Lamp", ""},
    {"Main Relay", ""},
    {"Fuel Pump", ""},
    {"Lambda Relay", ""},
    {"Evaporation", ""},
    {"Park/Neutral", ""},
    {"Choker", "%"},
};
// A row added or removed here without changing kRecordingValueCount stops the build, so this table
// and TRecordingValues keep one length.
static_assert(std::size(kValueColumns) == kRecordingValueCount);

} // namespace

const std::array<TRecordingValueColumn, kRecordingValueCount> &recordingValueColumns()
{
    // A static local is initialised once, safely even if several threads call first. Later calls
    // return the same array without rebuilding it.
    static const std::array<TRecordingValueColumn, kRecordingValueCount> columns = [] {
        std::array<TRecordingValueColumn, kRecordingValueCount> out;
        for (size_t i = 0; i < out.size(); ++i) {
            TRecordingValueColumn &c = out[i];
            c.caption = QString::fromLatin1(kValueColumns[i].caption);
            c.unit = QString::fromLatin1(kValueColumns[i].unit);
            c.name = nameWithUnit(c.caption, c.unit);
        }
        return out;
    }();
    return columns;
}

TRecordingValues noRecordingValues()
{
    TRecordingValues out;
    // NaN rather than 0, so a column without a value can be told from a reading of zero.
    out.fill(std::numeric_limits<double>::quiet_NaN());
    return out;
}

QStringList recordingColumnNames()
{
    // jsonLine relies on this order: key 0 to 2 are the fixed columns, key 3+i is value i, and key
    // 49 is the marker.
    QStringList names{QString::fromLatin1(kRecordingTimeName), QString::fromLatin1(kRecordingElapsedName),
                      QString::fromLatin1(kRecordingAnsweredName)};
    for (const TRecordingValueColumn &c : recordingValueColumns())
        names << c.name;
    names << QString::fromLatin1(kRecordingMarkerName);
    return names;
}
