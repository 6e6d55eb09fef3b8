#pragma once

#include "statustext.h"

#include <QByteArrayView>
#include <QString>

#include <array>

// The box's status record as numbers: every value of the monitor in the unit its text
// shows, unrounded. The monitor's texts are these numbers formatted, so a recording and
// the monitor can never disagree.

// The conversions, one per kind of field. Each takes the raw field in host order and
// returns the value in the unit of its text.
double TempValue(quint16 v);        // Gr C
double SpeedValue(quint16 v);       // km/t
double CamAngleValue(qint16 v);     // Deg
double RpmValue(quint16 v);         // RPM, not rounded to a whole number
double PotVoltValue(quint16 v);     // Volt
double AirMassVoltValue(quint16 v); // Volt
double KL87VoltValue(quint16 v);    // Volt
// The lambda field carries one of two quantities: the probe's voltage when zero or
// above, an air-fuel ratio when negative.
bool LambdaIsAfr(qint16 v);
double LambdaVoltValue(qint16 v);   // Volt
double LambdaAfrValue(qint16 v);    // air-fuel ratio
double InjTimeValue(quint16 v);     // ms
double IgnitionValue(quint16 v);    // degrees before top dead centre; negative is after
double DwellValue(quint16 v);       // deg
double DutyValue(quint16 v);        // %
double PwmIdleValue(qint16 v);      // %
double LoadValue(quint16 v);        // %
double AirFlowValue(quint16 v);     // %
double ChokeValue(quint16 v);       // %
double FreqValue(quint16 v);        // Hz
double CountValue(quint16 v);       // the count itself
double OnOffValue(quint8 b);        // 1 for On, 0 for Off

// The kinds of field, one per converter of the monitor.
enum class StatusConverter : quint8 {
    Temp, Speed, CamAngle, Rpm, PotVolt, AirMassVolt, KL87Volt, Lambda, InjTime, Ignition,
    Dwell, Duty, PwmIdle, Load, AirFlow, Choke, Freq, Count, OnOff,
};

// Where a row of the monitor takes its value from: its converter and the field's offset in
// the status record; `secondOffset` is the second field of the one row that shows two
// values (the undriven wheels), else -1.
struct StatusField
{
    StatusConverter converter;
    int offset;
    int secondOffset = -1;
};

// The fields of the monitor's rows, in the order of statusRows().
const std::array<StatusField, kStatusRowCount> &statusFields();

// A status record padded with zeros to its full size, its fields read by byte offset.
// Bytes missing from a short record count as zero; bytes beyond it are ignored.
class StatusRecordBytes
{
public:
    explicit StatusRecordBytes(QByteArrayView record);

    quint8 u8(int offset) const { return m_bytes[offset]; }
    // 16-bit fields come most significant byte first.
    quint16 u16(int offset) const { return quint16(m_bytes[offset] << 8 | m_bytes[offset + 1]); }
    qint16 s16(int offset) const { return static_cast<qint16>(u16(offset)); }
    // The field as its converter reads it: a byte, a signed or an unsigned 16-bit value.
    int field(StatusConverter converter, int offset) const;

private:
    std::array<uchar, kStatusRecordSize> m_bytes{};
};

// One column of the record as numbers. Most rows give one column; the undriven wheels give
// one per wheel, and lambda one for volts and one for the air-fuel ratio, of which a record
// fills exactly one.
struct StatusColumn
{
    QString name; // the caption with the unit in brackets, "Water Temp [Gr C]"
    int row;      // index into statusRows()
    int part;     // 0, or 1 for the second column of a row
};

constexpr int kStatusColumnCount = kStatusRowCount + 2;

const std::array<StatusColumn, kStatusColumnCount> &statusColumns();

// The record's values in the order of statusColumns(); NaN where a column has no value in
// this record (the lambda column of the quantity the box does not send).
using StatusValues = std::array<double, kStatusColumnCount>;

StatusValues statusValues(QByteArrayView record);
// Reads exactly kStatusRecordSize bytes from `record`; a null pointer reads as all zeros.
StatusValues statusValues(const uchar *record);
// Every column empty: the values of a cycle in which the box did not answer.
StatusValues noStatusValues();
