/*
 * Holds the fixed tables that turn raw fields of the box's status record into numbers and texts.
 * kConversions gives, per TStatusConverter, the field type, a scaling to double, formatting and
 * text patterns; statusRows() gives each shown row its converter and byte offset. A field is read
 * by TStatusRecordBytes and narrowed to its type by asType. It may be routed to another converter
 * when negative, then scaled by statusNumber or formatted by statusText. For example, a Temp raw
 * value of 1536 gives 120 - 1536 * 150 / 3840 = 60.
 */
#include "statustable.h"

#include "numberformat.h"

#include <QCoreApplication>

namespace {

using C = TStatusConverter;
using F = TStatusFieldType;
using Form = TStatusTextForm;

// All calculations are in double, as the box's raw units are not whole multiples of the
// shown ones.
constexpr std::array<TStatusConversion, kStatusConverterCount> kConversions = {{
    {C::Temp, F::Unsigned16, [](int v) { return 120.0 - v * 150.0 / 3840.0; }, 1, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 Gr C")},
    {C::Speed, F::Unsigned16, [](int v) { return v / 100.0; }, 1, 5, QT_TRANSLATE_NOOP("TStatusText", "%1 km/t")},
    {C::CamAngle, F::Signed16, [](int v) { return v * 0.75; }, 1, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 Deg")},
    // Halves away from zero like every other number; v * 0.9408 never lands on a half for
    // a 16-bit v, so the choice is moot.
    {C::Rpm, F::Unsigned16, [](int v) { return v * 0.9408; }, 0, 0, QT_TRANSLATE_NOOP("TStatusText", "%1 RPM")},
    {C::PotVolt, F::Unsigned16, [](int v) { return v / 787.0; }, 1, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 Volt")},
    {C::AirMassVolt, F::Unsigned16, [](int v) { return v / 620.0; }, 1, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 Volt")},
    {C::KL87Volt, F::Unsigned16, [](int v) { return v / 210.0; }, 1, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 Volt")},
    // The probe's voltage when zero or above, an air-fuel ratio when negative.
    {C::Lambda, F::Signed16, [](int v) { return v / 2457.0; }, 2, 6, QT_TRANSLATE_NOOP("TStatusText", "%1 Volt  "),
     Form::Number, nullptr, C::LambdaAfr},
    // From lambda 0.7 of petrol's 14.7 near -1 to lambda 1.3 at -3840.
    {C::LambdaAfr, F::Signed16, [](int v) { return 14.7 * (0.7 + 0.6 * -double(v) / 3840.0); }, 2, 5,
     QT_TRANSLATE_NOOP("TStatusText", "AFR %1")},
    {C::InjTime, F::Unsigned16, [](int v) { return v / 1250.0; }, 1, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 ms")},
    // Degrees before top dead centre while positive; from zero on, the angle after it.
    {C::Ignition, F::Unsigned16, [](int v) { return 120.0 - v * 0.75; }, 1, 3,
     QT_TRANSLATE_NOOP("TStatusText", "%1 btdc"), Form::Angle, QT_TRANSLATE_NOOP("TStatusText", "%1 atdc")},
    {C::Dwell, F::Unsigned16, [](int v) { return v * 0.75; }, 1, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 deg")},
    {C::Duty, F::Unsigned16, [](int v) { return v * 100.0 / 65536.0; }, 0, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 %")},
    // Full scale of the idle valve is 30000, not the type's 32768.
    {C::PwmIdle, F::Signed16, [](int v) { return v * 100.0 / 30000.0; }, 0, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 %")},
    {C::Load, F::Unsigned16, [](int v) { return v * 100.0 / 3840.0; }, 0, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 %")},
    {C::AirFlow, F::Unsigned16, [](int v) { return v * 100.0 / 3840.0; }, 0, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 %")},
    {C::Choke, F::Unsigned16, [](int v) { return (v / 32768.0 - 1.0) * 100.0; }, 0, 3, QT_TRANSLATE_NOOP("TStatusText", "%1 %")},
    // The field is a fraction of the 20 MHz / 16 reference clock, in 1/65536 steps.
    {C::Freq, F::Unsigned16, [](int v) { return v * 20000000.0 / 16.0 / 65536.0; }, 0, 6,
     QT_TRANSLATE_NOOP("TStatusText", "%1 Hz")},
    {C::Count, F::Unsigned16, [](int v) { return double(v); }, 0, 0, "%1"},
    {C::OnOff, F::Byte, [](int v) { return v != 0 ? 1.0 : 0.0; }, 0, 0, QT_TRANSLATE_NOOP("TStatusText", "On"),
     Form::Switch, QT_TRANSLATE_NOOP("TStatusText", "Off")},
}};

// statusConversion indexes kConversions by the enumerator's value. An entry out of place would
// give rows the wrong scaling without any error, so this check fails the build instead.
constexpr bool inOrder()
{
    for (int i = 0; i < kStatusConverterCount; ++i)
        if (int(kConversions[size_t(i)].kind) != i)
            return false;
    return true;
}
static_assert(inOrder(), "the converters are listed in the order of TStatusConverter");

// A converter's text as the windows' language shows it; the texts are the box's own, the
// same in every language unless a translation says otherwise.
QString shown(const char *text)
{
    return QCoreApplication::translate("TStatusText", text);
}

// A raw field as its type holds it.
int asType(TStatusFieldType type, int raw)
{
    // Narrows a raw int to the field's width: 0xFFFF reads as -1 for Signed16 and as 65535 for
    // Unsigned16, while Byte keeps the low 8 bits. The last return is reached only for a value
    // outside the listed enumerators.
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
    // A direct index, valid because inOrder() proves entry i has kind i.
    return kConversions[size_t(converter)];
}

const std::array<TStatusRow, kStatusRowCount> &statusRows()
{
    // Built once, on first call. Row order is the order of the monitor's rows, which
    // statusRowPlaces() follows. Each number is a byte offset into the record, and one row carries
    // a second offset.
    static const std::array<TStatusRow, kStatusRowCount> rows = {{
        {QT_TRANSLATE_NOOP("TStat", "Water Temp"), C::Temp, 46},
        {QT_TRANSLATE_NOOP("TStat", "Air Temp"), C::Temp, 48},
        {QT_TRANSLATE_NOOP("TStat", "AirMass Volt"), C::AirMassVolt, 52},
        {QT_TRANSLATE_NOOP("TStat", "Potmeter"), C::PotVolt, 50},
        {QT_TRANSLATE_NOOP("TStat", "Idle"), C::OnOff, 109},
        {QT_TRANSLATE_NOOP("TStat", "Wide open Trottle"), C::OnOff, 110},
        {QT_TRANSLATE_NOOP("TStat", "Map Sensor "), C::PotVolt, 64},
        {QT_TRANSLATE_NOOP("TStat", "KL87 Voltage"), C::KL87Volt, 66},
        {QT_TRANSLATE_NOOP("TStat", "Lambda"), C::Lambda, 68},
        {QT_TRANSLATE_NOOP("TStat", "RPM"), C::Rpm, 54},
        {QT_TRANSLATE_NOOP("TStat", "Camshaft Angle 1"), C::CamAngle, 58},
        {QT_TRANSLATE_NOOP("TStat", "Camshaft Angle 2"), C::CamAngle, 60},
        {QT_TRANSLATE_NOOP("TStat", "Knock Sensor 1"), C::Count, 70},
        {QT_TRANSLATE_NOOP("TStat", "Knock Sensor 2"), C::Count, 72},
        {QT_TRANSLATE_NOOP("TStat", "Road Speed"), C::Speed, 62},
        {QT_TRANSLATE_NOOP("TStat", "Weg Fahr Sperre"), C::OnOff, 106},
        {QT_TRANSLATE_NOOP("TStat", "EML/Traction"), C::OnOff, 103},
        {QT_TRANSLATE_NOOP("TStat", "Shift/ALS"), C::OnOff, 104},
        {QT_TRANSLATE_NOOP("TStat", "Brake"), C::OnOff, 105},
        {QT_TRANSLATE_NOOP("TStat", "AC-Switch"), C::OnOff, 107},
        {QT_TRANSLATE_NOOP("TStat", "AC-Feedback"), C::OnOff, 108},
        {QT_TRANSLATE_NOOP("TStat", "KL15"), C::OnOff, 96},

        {QT_TRANSLATE_NOOP("TStat", "OTError"), C::Count, 56},
        {QT_TRANSLATE_NOOP("TStat", "OTSync"), C::OnOff, 111},
        {QT_TRANSLATE_NOOP("TStat", "CAMSync"), C::OnOff, 112},
        {QT_TRANSLATE_NOOP("TStat", "Load"), C::Load, 74},
        {QT_TRANSLATE_NOOP("TStat", "AirMassFlow"), C::AirFlow, 76},
        {QT_TRANSLATE_NOOP("TStat", "Injector Time"), C::InjTime, 78},
        {QT_TRANSLATE_NOOP("TStat", "Ignition Time"), C::Ignition, 82},
        {QT_TRANSLATE_NOOP("TStat", "Dwell"), C::Dwell, 84},
        {QT_TRANSLATE_NOOP("TStat", "LambdaZ"), C::Freq, 90},
        {QT_TRANSLATE_NOOP("TStat", "Undriven Wheels"), C::Speed, 42, 44},
        {QT_TRANSLATE_NOOP("TStat", "Vanos 1/WasteGate"), C::Duty, 92},
        {QT_TRANSLATE_NOOP("TStat", "Vanos 2"), C::Duty, 94},
        {QT_TRANSLATE_NOOP("TStat", "TI-Signal"), C::Duty, 86},
        {QT_TRANSLATE_NOOP("TStat", "PWM Idle"), C::PwmIdle, 88},
        {QT_TRANSLATE_NOOP("TStat", "AC-Compressor"), C::OnOff, 101},
        {QT_TRANSLATE_NOOP("TStat", "Error Lamp"), C::OnOff, 102},
        {QT_TRANSLATE_NOOP("TStat", "Main Relay"), C::OnOff, 97},
        {QT_TRANSLATE_NOOP("TStat", "Fuel Pump"), C::OnOff, 98},
        {QT_TRANSLATE_NOOP("TStat", "Lambda Relay"), C::OnOff, 99},
        {QT_TRANSLATE_NOOP("TStat", "Evaporation"), C::OnOff, 100},
        {QT_TRANSLATE_NOOP("TStat", "Park/Neutral"), C::OnOff, 113},
        {QT_TRANSLATE_NOOP("TStat", "Choker"), C::Choke, 80},
    }};
    return rows;
}

TStatusRecordBytes::TStatusRecordBytes(QByteArrayView record)
{
    // A longer view is cut to the record size; a shorter one fills only its own length.
    const qsizetype n = qMin<qsizetype>(record.size(), kStatusRecordSize);
    for (qsizetype i = 0; i < n; ++i)
        m_bytes[i] = static_cast<uchar>(record[i]);
}

int TStatusRecordBytes::field(TStatusFieldType type, int offset) const
{
    // Byte fields read one byte. Other fields read two bytes and are then narrowed, so a Signed16
    // field can come out negative.
    return type == F::Byte ? u8(offset) : asType(type, u16(offset));
}

TStatusConverter statusConverterFor(TStatusConverter converter, int raw)
{
    const TStatusConversion &c = statusConversion(converter);
    // Only a converter with `negatives` set is rerouted, and the sign is judged on the value
    // narrowed to its own type. For Lambda, -3840 goes to LambdaAfr: 14.7 * (0.7 + 0.6 * 3840 /
    // 3840) = 19.11.
    if (c.negatives && asType(c.type, raw) < 0)
        return *c.negatives;
    return converter;
}

double statusNumber(TStatusConverter converter, int raw)
{
    // The converter may change here, so the raw value is narrowed again with the chosen
    // converter's type. The scaled double comes back without rounding.
    const TStatusConversion &c = statusConversion(statusConverterFor(converter, raw));
    return c.value(asType(c.type, raw));
}

QString statusText(TStatusConverter converter, int raw)
{
    const TStatusConversion &c = statusConversion(statusConverterFor(converter, raw));
    const double v = c.value(asType(c.type, raw));
    switch (c.form) {
    case Form::Number: break;
    // Ignition shows a positive value as before top dead centre. For raw 200, 120 - 200 * 0.75 =
    // -30, which is shown as 30 in the atdc text.
    case Form::Angle:
        if (v <= 0)
            return shown(c.otherText).arg(formatFixed(-v, c.decimals, c.width));
        break;
    // Switch texts have no placeholder, so no number is filled in: OnOff gives the On text for any
    // nonzero byte and the Off text otherwise.
    case Form::Switch: return shown(v > 0 ? c.text : c.otherText);
    }
    // Number form, and the Angle case above zero. For Ignition raw 100, 120 - 75 = 45 is filled
    // into the btdc text.
    return shown(c.text).arg(formatFixed(v, c.decimals, c.width));
}
