#include "statustext.h"

#include "numberformat.h"

// All calculations are in double, as the box's raw units are not whole multiples of the
// displayed ones.

QString TempText(quint16 v)
{
    return formatFixed(120.0 - v * 150.0 / 3840.0, 1, 3) + QStringLiteral(" Gr C");
}

QString SpeedText(quint16 v)
{
    return formatFixed(v / 100.0, 1, 5) + QStringLiteral(" km/t");
}

QString CamAngleText(qint16 v)
{
    return formatFixed(v * 0.75, 1, 3) + QStringLiteral(" Deg");
}

QString RpmText(quint16 v)
{
    // Nearest integer with halves away from zero, like every other number on the monitor.
    // (v * 0.9408 never lands exactly on a half for a 16-bit v, so the choice is moot.)
    return formatFixed(v * 0.9408, 0, 0) + QStringLiteral(" RPM");
}

QString PotVoltText(quint16 v)
{
    return formatFixed(v / 787.0, 1, 3) + QStringLiteral(" Volt");
}

QString AirMassVoltText(quint16 v)
{
    return formatFixed(v / 620.0, 1, 3) + QStringLiteral(" Volt");
}

QString KL87VoltText(quint16 v)
{
    return formatFixed(v / 210.0, 1, 3) + QStringLiteral(" Volt");
}

QString LambdaText(qint16 v)
{
    // Zero and up is the sensor voltage; a negative field is shown as an air-fuel ratio,
    // from lambda 0.7 of petrol's 14.7 near -1 to lambda 1.3 at -3840.
    if (v >= 0)
        return formatFixed(v / 2457.0, 2, 6) + QStringLiteral(" Volt  ");
    return QStringLiteral("AFR ") + formatFixed(14.7 * (0.7 + 0.6 * -double(v) / 3840.0), 2, 5);
}

QString InjTimeText(quint16 v)
{
    return formatFixed(v / 1250.0, 1, 3) + QStringLiteral(" ms");
}

QString IgnitionText(quint16 v)
{
    const double t = 120.0 - v * 0.75;
    if (t > 0)
        return formatFixed(t, 1, 3) + QStringLiteral(" btdc");
    return formatFixed(-t, 1, 3) + QStringLiteral(" atdc");
}

QString DwellText(quint16 v)
{
    return formatFixed(v * 0.75, 1, 3) + QStringLiteral(" deg");
}

QString DutyText(quint16 v)
{
    return formatFixed(v * 100.0 / 65536.0, 0, 3) + QStringLiteral(" %");
}

QString PwmIdleText(qint16 v)
{
    // Full scale of the idle valve is 30000, not the type's 32768.
    return formatFixed(v * 100.0 / 30000.0, 0, 3) + QStringLiteral(" %");
}

QString LoadText(quint16 v)
{
    return formatFixed(v * 100.0 / 3840.0, 0, 3) + QStringLiteral(" %");
}

QString AirFlowText(quint16 v)
{
    return formatFixed(v * 100.0 / 3840.0, 0, 3) + QStringLiteral(" %");
}

QString ChokeText(quint16 v)
{
    return formatFixed((v / 32768.0 - 1.0) * 100.0, 0, 3) + QStringLiteral(" %");
}

QString FreqText(quint16 v)
{
    // The field is a fraction of the 20 MHz / 16 reference clock, in 1/65536 steps.
    return formatFixed(v * 20000000.0 / 16.0 / 65536.0, 0, 6) + QStringLiteral(" Hz");
}

QString CountText(quint16 v)
{
    return QString::number(v);
}

QString OnOffText(quint8 b)
{
    return b != 0 ? QStringLiteral("On") : QStringLiteral("Off");
}

const std::array<StatusRow, kStatusRowCount> &statusRows()
{
    static const std::array<StatusRow, kStatusRowCount> rows = {{
        {"Water Temp", "Label9", "WaterTempLabel", 0, 32},
        {"Air Temp", "Label10", "AirTempLabel", 0, 56},
        {"AirMass Volt", "Label11", "AirMassVoltLabel", 0, 80},
        {"Potmeter", "Label12", "PotmeterLabel", 0, 104},
        {"Idle", "Label13", "IdleLabel", 0, 128},
        {"Wide open Trottle", "Label14", "WideOpenTrottleLabel", 0, 152},
        {"Map Sensor ", "Label15", "MapSensorLabel", 0, 176},
        {"KL87 Voltage", "Label16", "KL87VoltageLabel", 0, 200},
        {"Lambda", "Label17", "LambdaVoltageLabel", 0, 224},
        {"RPM", "Label18", "RPMLabel", 0, 248},
        {"Camshaft Angle 1", "Label19", "CamshaftAngle1Label", 0, 272},
        {"Camshaft Angle 2", "Label20", "Camshaftangle2Label", 0, 296},
        {"Knock Sensor 1", "Label21", "KnockSensor1Label", 0, 320},
        {"Knock Sensor 2", "Label22", "KnockSensor2Label", 0, 344},
        {"Road Speed", "Label23", "RoadSpeedLabel", 0, 368},
        {"Weg Fahr Sperre", "Label24", "WegFahrSperreLabel", 0, 392},
        {"EML/Traction", "Label25", "EMLLabel", 0, 416},
        {"Shift/ALS", "Label26", "ShiftLabel", 0, 440},
        {"Brake", "Label27", "BrakeLabel", 0, 464},
        {"AC-Switch", "Label28", "AC_SwitchLabel", 0, 488},
        {"AC-Feedback", "Label29", "AC_FeedbackLabel", 0, 512},
        {"KL15", "Label30", "KL15Label", 0, 536},

        {"OTError", "Label33", "OTErrorlabel", 1, 32},
        {"OTSync", "Label34", "OTSynclabel", 1, 56},
        {"CAMSync", "Label35", "CamSynclabel", 1, 80},
        {"Load", "Label36", "Loadlabel", 1, 104},
        {"AirMassFlow", "Label38", "AirmassFlowlabel", 1, 128},
        {"Injector Time", "Label37", "InjectorTimelabel", 1, 152},
        {"Ignition Time", "Label39", "IgnitionTimelabel", 1, 176},
        {"Dwell", "Label40", "Dwelllabel", 1, 200},
        {"LambdaZ", "label77", "LambdaZLabel", 1, 224},
        {"Undriven Wheels", "Label42", "Undrivlabel", 1, 248},
        {"Vanos 1/WasteGate", "Label41", "vanos1label", 1, 272},
        {"Vanos 2", "Label43", "vanos2label", 1, 296},
        {"TI-Signal", "Label44", "tisignallabel", 1, 320},
        {"PWM Idle", "Label50", "pwmidlelabel", 1, 344},
        {"AC-Compressor", "Label49", "AC_Compressorlabel", 1, 368},
        {"Error Lamp", "Label51", "Errorlamplabel", 1, 392},
        {"Main Relay", "Label52", "mainrelaylabel", 1, 416},
        {"Fuel Pump", "Label54", "fuelpumplabel", 1, 440},
        {"Lambda Relay", "Label53", "lambdarelaylabel", 1, 464},
        {"Evaporation", "Label55", "evaporationlabel", 1, 488},
        {"Park/Neutral", "Label56", "park_neutrallabel", 1, 512},
        {"Choker", "Label57", "Chokerlabel", 1, 536},
    }};
    return rows;
}

namespace {

// A status record padded with zeros to its full size, read by byte offset.
class StatusBytes
{
public:
    explicit StatusBytes(QByteArrayView record)
    {
        const qsizetype n = qMin<qsizetype>(record.size(), kStatusRecordSize);
        for (qsizetype i = 0; i < n; ++i)
            m_bytes[i] = static_cast<uchar>(record[i]);
    }

    quint8 u8(int offset) const { return m_bytes[offset]; }
    // 16-bit fields come most significant byte first.
    quint16 u16(int offset) const { return quint16(m_bytes[offset] << 8 | m_bytes[offset + 1]); }
    qint16 s16(int offset) const { return static_cast<qint16>(u16(offset)); }

private:
    std::array<uchar, kStatusRecordSize> m_bytes{};
};

} // namespace

QStringList statusTexts(QByteArrayView record)
{
    const StatusBytes r(record);
    // Same order as statusRows().
    return {
        TempText(r.u16(46)),         // Water Temp
        TempText(r.u16(48)),         // Air Temp
        AirMassVoltText(r.u16(52)),  // AirMass Volt
        PotVoltText(r.u16(50)),      // Potmeter
        OnOffText(r.u8(109)),        // Idle
        OnOffText(r.u8(110)),        // Wide open Trottle
        PotVoltText(r.u16(64)),      // Map Sensor
        KL87VoltText(r.u16(66)),     // KL87 Voltage
        LambdaText(r.s16(68)),       // Lambda
        RpmText(r.u16(54)),          // RPM
        CamAngleText(r.s16(58)),     // Camshaft Angle 1
        CamAngleText(r.s16(60)),     // Camshaft Angle 2
        CountText(r.u16(70)),        // Knock Sensor 1
        CountText(r.u16(72)),        // Knock Sensor 2
        SpeedText(r.u16(62)),        // Road Speed
        OnOffText(r.u8(106)),        // Weg Fahr Sperre
        OnOffText(r.u8(103)),        // EML/Traction
        OnOffText(r.u8(104)),        // Shift/ALS
        OnOffText(r.u8(105)),        // Brake
        OnOffText(r.u8(107)),        // AC-Switch
        OnOffText(r.u8(108)),        // AC-Feedback
        OnOffText(r.u8(96)),         // KL15

        CountText(r.u16(56)),        // OTError
        OnOffText(r.u8(111)),        // OTSync
        OnOffText(r.u8(112)),        // CAMSync
        LoadText(r.u16(74)),         // Load
        AirFlowText(r.u16(76)),      // AirMassFlow
        InjTimeText(r.u16(78)),      // Injector Time
        IgnitionText(r.u16(82)),     // Ignition Time
        DwellText(r.u16(84)),        // Dwell
        FreqText(r.u16(90)),         // LambdaZ
        SpeedText(r.u16(42)) + QStringLiteral(", ") + SpeedText(r.u16(44)), // Undriven Wheels
        DutyText(r.u16(92)),         // Vanos 1/WasteGate
        DutyText(r.u16(94)),         // Vanos 2
        DutyText(r.u16(86)),         // TI-Signal
        PwmIdleText(r.s16(88)),      // PWM Idle
        OnOffText(r.u8(101)),        // AC-Compressor
        OnOffText(r.u8(102)),        // Error Lamp
        OnOffText(r.u8(97)),         // Main Relay
        OnOffText(r.u8(98)),         // Fuel Pump
        OnOffText(r.u8(99)),         // Lambda Relay
        OnOffText(r.u8(100)),        // Evaporation
        OnOffText(r.u8(113)),        // Park/Neutral
        ChokeText(r.u16(80)),        // Choker
    };
}

QStringList statusTexts(const uchar *record)
{
    if (!record)
        return statusTexts(QByteArrayView());
    return statusTexts(QByteArrayView(record, kStatusRecordSize));
}
