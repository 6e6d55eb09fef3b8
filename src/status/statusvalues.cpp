#include "statusvalues.h"

#include <limits>

// All calculations are in double, as the box's raw units are not whole multiples of the
// displayed ones.

double TempValue(quint16 v) { return 120.0 - v * 150.0 / 3840.0; }
double SpeedValue(quint16 v) { return v / 100.0; }
double CamAngleValue(qint16 v) { return v * 0.75; }
double RpmValue(quint16 v) { return v * 0.9408; }
double PotVoltValue(quint16 v) { return v / 787.0; }
double AirMassVoltValue(quint16 v) { return v / 620.0; }
double KL87VoltValue(quint16 v) { return v / 210.0; }

bool LambdaIsAfr(qint16 v) { return v < 0; }
double LambdaVoltValue(qint16 v) { return v / 2457.0; }
// From lambda 0.7 of petrol's 14.7 near -1 to lambda 1.3 at -3840.
double LambdaAfrValue(qint16 v) { return 14.7 * (0.7 + 0.6 * -double(v) / 3840.0); }

double InjTimeValue(quint16 v) { return v / 1250.0; }
double IgnitionValue(quint16 v) { return 120.0 - v * 0.75; }
double DwellValue(quint16 v) { return v * 0.75; }
double DutyValue(quint16 v) { return v * 100.0 / 65536.0; }
// Full scale of the idle valve is 30000, not the type's 32768.
double PwmIdleValue(qint16 v) { return v * 100.0 / 30000.0; }
double LoadValue(quint16 v) { return v * 100.0 / 3840.0; }
double AirFlowValue(quint16 v) { return v * 100.0 / 3840.0; }
double ChokeValue(quint16 v) { return (v / 32768.0 - 1.0) * 100.0; }
// The field is a fraction of the 20 MHz / 16 reference clock, in 1/65536 steps.
double FreqValue(quint16 v) { return v * 20000000.0 / 16.0 / 65536.0; }
double CountValue(quint16 v) { return v; }
double OnOffValue(quint8 b) { return b != 0 ? 1.0 : 0.0; }

const std::array<StatusField, kStatusRowCount> &statusFields()
{
    using C = StatusConverter;
    static const std::array<StatusField, kStatusRowCount> fields = {{
        {C::Temp, 46},         // Water Temp
        {C::Temp, 48},         // Air Temp
        {C::AirMassVolt, 52},  // AirMass Volt
        {C::PotVolt, 50},      // Potmeter
        {C::OnOff, 109},       // Idle
        {C::OnOff, 110},       // Wide open Trottle
        {C::PotVolt, 64},      // Map Sensor
        {C::KL87Volt, 66},     // KL87 Voltage
        {C::Lambda, 68},       // Lambda
        {C::Rpm, 54},          // RPM
        {C::CamAngle, 58},     // Camshaft Angle 1
        {C::CamAngle, 60},     // Camshaft Angle 2
        {C::Count, 70},        // Knock Sensor 1
        {C::Count, 72},        // Knock Sensor 2
        {C::Speed, 62},        // Road Speed
        {C::OnOff, 106},       // Weg Fahr Sperre
        {C::OnOff, 103},       // EML/Traction
        {C::OnOff, 104},       // Shift/ALS
        {C::OnOff, 105},       // Brake
        {C::OnOff, 107},       // AC-Switch
        {C::OnOff, 108},       // AC-Feedback
        {C::OnOff, 96},        // KL15

        {C::Count, 56},        // OTError
        {C::OnOff, 111},       // OTSync
        {C::OnOff, 112},       // CAMSync
        {C::Load, 74},         // Load
        {C::AirFlow, 76},      // AirMassFlow
        {C::InjTime, 78},      // Injector Time
        {C::Ignition, 82},     // Ignition Time
        {C::Dwell, 84},        // Dwell
        {C::Freq, 90},         // LambdaZ
        {C::Speed, 42, 44},    // Undriven Wheels
        {C::Duty, 92},         // Vanos 1/WasteGate
        {C::Duty, 94},         // Vanos 2
        {C::Duty, 86},         // TI-Signal
        {C::PwmIdle, 88},      // PWM Idle
        {C::OnOff, 101},       // AC-Compressor
        {C::OnOff, 102},       // Error Lamp
        {C::OnOff, 97},        // Main Relay
        {C::OnOff, 98},        // Fuel Pump
        {C::OnOff, 99},        // Lambda Relay
        {C::OnOff, 100},       // Evaporation
        {C::OnOff, 113},       // Park/Neutral
        {C::Choke, 80},        // Choker
    }};
    return fields;
}

StatusRecordBytes::StatusRecordBytes(QByteArrayView record)
{
    const qsizetype n = qMin<qsizetype>(record.size(), kStatusRecordSize);
    for (qsizetype i = 0; i < n; ++i)
        m_bytes[i] = static_cast<uchar>(record[i]);
}

int StatusRecordBytes::field(StatusConverter converter, int offset) const
{
    switch (converter) {
    case StatusConverter::OnOff:
        return u8(offset);
    case StatusConverter::CamAngle:
    case StatusConverter::Lambda:
    case StatusConverter::PwmIdle:
        return s16(offset);
    default:
        return u16(offset);
    }
}

namespace {

// The unit a converter's text shows, for the column names; empty for a plain count or a
// switch. `part` 1 is lambda's air-fuel ratio.
const char *unitOf(StatusConverter c, int part)
{
    using C = StatusConverter;
    switch (c) {
    case C::Temp: return "Gr C";
    case C::Speed: return "km/t";
    case C::CamAngle: return "Deg";
    case C::Rpm: return "RPM";
    case C::PotVolt:
    case C::AirMassVolt:
    case C::KL87Volt: return "Volt";
    case C::Lambda: return part == 0 ? "Volt" : "AFR";
    case C::InjTime: return "ms";
    case C::Ignition: return "btdc";
    case C::Dwell: return "deg";
    case C::Duty:
    case C::PwmIdle:
    case C::Load:
    case C::AirFlow:
    case C::Choke: return "%";
    case C::Freq: return "Hz";
    case C::Count:
    case C::OnOff: break;
    }
    return "";
}

// The value of one field of a one-column converter (every converter but lambda).
double numberOf(StatusConverter c, int raw)
{
    using C = StatusConverter;
    switch (c) {
    case C::Temp: return TempValue(quint16(raw));
    case C::Speed: return SpeedValue(quint16(raw));
    case C::CamAngle: return CamAngleValue(qint16(raw));
    case C::Rpm: return RpmValue(quint16(raw));
    case C::PotVolt: return PotVoltValue(quint16(raw));
    case C::AirMassVolt: return AirMassVoltValue(quint16(raw));
    case C::KL87Volt: return KL87VoltValue(quint16(raw));
    case C::Lambda: break;
    case C::InjTime: return InjTimeValue(quint16(raw));
    case C::Ignition: return IgnitionValue(quint16(raw));
    case C::Dwell: return DwellValue(quint16(raw));
    case C::Duty: return DutyValue(quint16(raw));
    case C::PwmIdle: return PwmIdleValue(qint16(raw));
    case C::Load: return LoadValue(quint16(raw));
    case C::AirFlow: return AirFlowValue(quint16(raw));
    case C::Choke: return ChokeValue(quint16(raw));
    case C::Freq: return FreqValue(quint16(raw));
    case C::Count: return CountValue(quint16(raw));
    case C::OnOff: return OnOffValue(quint8(raw));
    }
    return std::numeric_limits<double>::quiet_NaN();
}

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

} // namespace

const std::array<StatusColumn, kStatusColumnCount> &statusColumns()
{
    static const std::array<StatusColumn, kStatusColumnCount> columns = [] {
        std::array<StatusColumn, kStatusColumnCount> out;
        int n = 0;
        const auto &rows = statusRows();
        const auto &fields = statusFields();
        for (int row = 0; row < kStatusRowCount; ++row) {
            // "Map Sensor " carries a trailing blank on the form; a column name has none.
            const QString caption = QString::fromLatin1(rows[row].caption).trimmed();
            const StatusField &f = fields[row];
            const int parts = (f.secondOffset >= 0 || f.converter == StatusConverter::Lambda) ? 2 : 1;
            for (int part = 0; part < parts; ++part) {
                QString name = caption;
                if (f.secondOffset >= 0)
                    name += QStringLiteral(" %1").arg(part + 1);
                const QString unit = QString::fromLatin1(unitOf(f.converter, part));
                if (!unit.isEmpty())
                    name += QStringLiteral(" [%1]").arg(unit);
                out[n++] = {name, row, part};
            }
        }
        Q_ASSERT(n == kStatusColumnCount);
        return out;
    }();
    return columns;
}

StatusValues statusValues(QByteArrayView record)
{
    const StatusRecordBytes r(record);
    StatusValues out;
    int n = 0;
    for (const StatusField &f : statusFields()) {
        const int raw = r.field(f.converter, f.offset);
        if (f.converter == StatusConverter::Lambda) {
            const bool afr = LambdaIsAfr(qint16(raw));
            out[n++] = afr ? kNoValue : LambdaVoltValue(qint16(raw));
            out[n++] = afr ? LambdaAfrValue(qint16(raw)) : kNoValue;
            continue;
        }
        out[n++] = numberOf(f.converter, raw);
        if (f.secondOffset >= 0)
            out[n++] = numberOf(f.converter, r.field(f.converter, f.secondOffset));
    }
    return out;
}

StatusValues statusValues(const uchar *record)
{
    if (!record)
        return statusValues(QByteArrayView());
    return statusValues(QByteArrayView(record, kStatusRecordSize));
}

StatusValues noStatusValues()
{
    StatusValues out;
    out.fill(kNoValue);
    return out;
}
