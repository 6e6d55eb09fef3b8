#include "statustable.h"

#include "numberformat.h"

namespace {

using C = TStatusConverter;
using F = TStatusFieldType;
using Form = TStatusTextForm;

// All calculations are in double, as the box's raw units are not whole multiples of the
// shown ones.
constexpr std::array<TStatusConversion, kStatusConverterCount> kConversions = {{
    {C::Temp, F::Unsigned16, [](int v) { return 120.0 - v * 150.0 / 3840.0; }, 1, 3, "%1 Gr C"},
    {C::Speed, F::Unsigned16, [](int v) { return v / 100.0; }, 1, 5, "%1 km/t"},
    {C::CamAngle, F::Signed16, [](int v) { return v * 0.75; }, 1, 3, "%1 Deg"},
    // Halves away from zero like every other number; v * 0.9408 never lands on a half for
    // a 16-bit v, so the choice is moot.
    {C::Rpm, F::Unsigned16, [](int v) { return v * 0.9408; }, 0, 0, "%1 RPM"},
    {C::PotVolt, F::Unsigned16, [](int v) { return v / 787.0; }, 1, 3, "%1 Volt"},
    {C::AirMassVolt, F::Unsigned16, [](int v) { return v / 620.0; }, 1, 3, "%1 Volt"},
    {C::KL87Volt, F::Unsigned16, [](int v) { return v / 210.0; }, 1, 3, "%1 Volt"},
    // The probe's voltage when zero or above, an air-fuel ratio when negative.
    {C::Lambda, F::Signed16, [](int v) { return v / 2457.0; }, 2, 6, "%1 Volt  ", Form::Number, nullptr, C::LambdaAfr},
    // From lambda 0.7 of petrol's 14.7 near -1 to lambda 1.3 at -3840.
    {C::LambdaAfr, F::Signed16, [](int v) { return 14.7 * (0.7 + 0.6 * -double(v) / 3840.0); }, 2, 5, "AFR %1"},
    {C::InjTime, F::Unsigned16, [](int v) { return v / 1250.0; }, 1, 3, "%1 ms"},
    // Degrees before top dead centre while positive; from zero on, the angle after it.
    {C::Ignition, F::Unsigned16, [](int v) { return 120.0 - v * 0.75; }, 1, 3, "%1 btdc", Form::Angle, "%1 atdc"},
    {C::Dwell, F::Unsigned16, [](int v) { return v * 0.75; }, 1, 3, "%1 deg"},
    {C::Duty, F::Unsigned16, [](int v) { return v * 100.0 / 65536.0; }, 0, 3, "%1 %"},
    // Full scale of the idle valve is 30000, not the type's 32768.
    {C::PwmIdle, F::Signed16, [](int v) { return v * 100.0 / 30000.0; }, 0, 3, "%1 %"},
    {C::Load, F::Unsigned16, [](int v) { return v * 100.0 / 3840.0; }, 0, 3, "%1 %"},
    {C::AirFlow, F::Unsigned16, [](int v) { return v * 100.0 / 3840.0; }, 0, 3, "%1 %"},
    {C::Choke, F::Unsigned16, [](int v) { return (v / 32768.0 - 1.0) * 100.0; }, 0, 3, "%1 %"},
    // The field is a fraction of the 20 MHz / 16 reference clock, in 1/65536 steps.
    {C::Freq, F::Unsigned16, [](int v) { return v * 20000000.0 / 16.0 / 65536.0; }, 0, 6, "%1 Hz"},
    {C::Count, F::Unsigned16, [](int v) { return double(v); }, 0, 0, "%1"},
    {C::OnOff, F::Byte, [](int v) { return v != 0 ? 1.0 : 0.0; }, 0, 0, "On", Form::Switch, "Off"},
}};

constexpr bool inOrder()
{
    for (int i = 0; i < kStatusConverterCount; ++i)
        if (int(kConversions[size_t(i)].kind) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the converters are listed in the order of TStatusConverter");

// A raw field as its type holds it.
int asType(TStatusFieldType type, int raw)
{
    switch (type) {
    case F::Byte: return quint8(raw);
    case F::Unsigned16: return quint16(raw);
    case F::Signed16: return qint16(raw);
    }
    return raw;
}

} // namespace

const TStatusConversion &statusConversion(TStatusConverter converter)
{
    return kConversions[size_t(converter)];
}

const std::array<TStatusRow, kStatusRowCount> &statusRows()
{
    static const std::array<TStatusRow, kStatusRowCount> rows = {{
        {"Water Temp", C::Temp, 46},
        {"Air Temp", C::Temp, 48},
        {"AirMass Volt", C::AirMassVolt, 52},
        {"Potmeter", C::PotVolt, 50},
        {"Idle", C::OnOff, 109},
        {"Wide open Trottle", C::OnOff, 110},
        {"Map Sensor ", C::PotVolt, 64},
        {"KL87 Voltage", C::KL87Volt, 66},
        {"Lambda", C::Lambda, 68},
        {"RPM", C::Rpm, 54},
        {"Camshaft Angle 1", C::CamAngle, 58},
        {"Camshaft Angle 2", C::CamAngle, 60},
        {"Knock Sensor 1", C::Count, 70},
        {"Knock Sensor 2", C::Count, 72},
        {"Road Speed", C::Speed, 62},
        {"Weg Fahr Sperre", C::OnOff, 106},
        {"EML/Traction", C::OnOff, 103},
        {"Shift/ALS", C::OnOff, 104},
        {"Brake", C::OnOff, 105},
        {"AC-Switch", C::OnOff, 107},
        {"AC-Feedback", C::OnOff, 108},
        {"KL15", C::OnOff, 96},

        {"OTError", C::Count, 56},
        {"OTSync", C::OnOff, 111},
        {"CAMSync", C::OnOff, 112},
        {"Load", C::Load, 74},
        {"AirMassFlow", C::AirFlow, 76},
        {"Injector Time", C::InjTime, 78},
        {"Ignition Time", C::Ignition, 82},
        {"Dwell", C::Dwell, 84},
        {"LambdaZ", C::Freq, 90},
        {"Undriven Wheels", C::Speed, 42, 44},
        {"Vanos 1/WasteGate", C::Duty, 92},
        {"Vanos 2", C::Duty, 94},
        {"TI-Signal", C::Duty, 86},
        {"PWM Idle", C::PwmIdle, 88},
        {"AC-Compressor", C::OnOff, 101},
        {"Error Lamp", C::OnOff, 102},
        {"Main Relay", C::OnOff, 97},
        {"Fuel Pump", C::OnOff, 98},
        {"Lambda Relay", C::OnOff, 99},
        {"Evaporation", C::OnOff, 100},
        {"Park/Neutral", C::OnOff, 113},
        {"Choker", C::Choke, 80},
    }};
    return rows;
}

TStatusRecordBytes::TStatusRecordBytes(QByteArrayView record)
{
    const qsizetype n = qMin<qsizetype>(record.size(), kStatusRecordSize);
    for (qsizetype i = 0; i < n; ++i)
        m_bytes[i] = static_cast<uchar>(record[i]);
}

int TStatusRecordBytes::field(TStatusFieldType type, int offset) const
{
    return type == F::Byte ? u8(offset) : asType(type, u16(offset));
}

TStatusConverter statusConverterFor(TStatusConverter converter, int raw)
{
    const TStatusConversion &c = statusConversion(converter);
    if (c.negatives && asType(c.type, raw) < 0)
        return *c.negatives;
    return converter;
}

double statusNumber(TStatusConverter converter, int raw)
{
    const TStatusConversion &c = statusConversion(statusConverterFor(converter, raw));
    return c.value(asType(c.type, raw));
}

QString statusText(TStatusConverter converter, int raw)
{
    const TStatusConversion &c = statusConversion(statusConverterFor(converter, raw));
    const double v = c.value(asType(c.type, raw));
    switch (c.form) {
    case Form::Number: break;
    case Form::Angle:
        if (v <= 0)
            return QString::fromLatin1(c.otherText).arg(formatFixed(-v, c.decimals, c.width));
        break;
    case Form::Switch: return QString::fromLatin1(v > 0 ? c.text : c.otherText);
    }
    return QString::fromLatin1(c.text).arg(formatFixed(v, c.decimals, c.width));
}
