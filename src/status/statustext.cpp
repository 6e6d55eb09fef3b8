#include "statustext.h"

#include "numberformat.h"
#include "statusvalues.h"

// The texts format the numbers of statusvalues.h, so a text and its recorded number come
// from one conversion.

QString TempText(quint16 v)
{
    return formatFixed(TempValue(v), 1, 3) + QStringLiteral(" Gr C");
}

QString SpeedText(quint16 v)
{
    return formatFixed(SpeedValue(v), 1, 5) + QStringLiteral(" km/t");
}

QString CamAngleText(qint16 v)
{
    return formatFixed(CamAngleValue(v), 1, 3) + QStringLiteral(" Deg");
}

QString RpmText(quint16 v)
{
    // Nearest integer with halves away from zero, like every other number on the monitor.
    // (v * 0.9408 never lands exactly on a half for a 16-bit v, so the choice is moot.)
    return formatFixed(RpmValue(v), 0, 0) + QStringLiteral(" RPM");
}

QString PotVoltText(quint16 v)
{
    return formatFixed(PotVoltValue(v), 1, 3) + QStringLiteral(" Volt");
}

QString AirMassVoltText(quint16 v)
{
    return formatFixed(AirMassVoltValue(v), 1, 3) + QStringLiteral(" Volt");
}

QString KL87VoltText(quint16 v)
{
    return formatFixed(KL87VoltValue(v), 1, 3) + QStringLiteral(" Volt");
}

QString LambdaText(qint16 v)
{
    if (!LambdaIsAfr(v))
        return formatFixed(LambdaVoltValue(v), 2, 6) + QStringLiteral(" Volt  ");
    return QStringLiteral("AFR ") + formatFixed(LambdaAfrValue(v), 2, 5);
}

QString InjTimeText(quint16 v)
{
    return formatFixed(InjTimeValue(v), 1, 3) + QStringLiteral(" ms");
}

QString IgnitionText(quint16 v)
{
    // Before top dead centre while positive; from zero on, the angle after it.
    const double t = IgnitionValue(v);
    if (t > 0)
        return formatFixed(t, 1, 3) + QStringLiteral(" btdc");
    return formatFixed(-t, 1, 3) + QStringLiteral(" atdc");
}

QString DwellText(quint16 v)
{
    return formatFixed(DwellValue(v), 1, 3) + QStringLiteral(" deg");
}

QString DutyText(quint16 v)
{
    return formatFixed(DutyValue(v), 0, 3) + QStringLiteral(" %");
}

QString PwmIdleText(qint16 v)
{
    return formatFixed(PwmIdleValue(v), 0, 3) + QStringLiteral(" %");
}

QString LoadText(quint16 v)
{
    return formatFixed(LoadValue(v), 0, 3) + QStringLiteral(" %");
}

QString AirFlowText(quint16 v)
{
    return formatFixed(AirFlowValue(v), 0, 3) + QStringLiteral(" %");
}

QString ChokeText(quint16 v)
{
    return formatFixed(ChokeValue(v), 0, 3) + QStringLiteral(" %");
}

QString FreqText(quint16 v)
{
    return formatFixed(FreqValue(v), 0, 6) + QStringLiteral(" Hz");
}

QString CountText(quint16 v)
{
    return QString::number(v);
}

QString OnOffText(quint8 b)
{
    return OnOffValue(b) != 0 ? QStringLiteral("On") : QStringLiteral("Off");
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

// The text of one field by its converter.
QString textOf(StatusConverter c, int raw)
{
    using C = StatusConverter;
    switch (c) {
    case C::Temp: return TempText(quint16(raw));
    case C::Speed: return SpeedText(quint16(raw));
    case C::CamAngle: return CamAngleText(qint16(raw));
    case C::Rpm: return RpmText(quint16(raw));
    case C::PotVolt: return PotVoltText(quint16(raw));
    case C::AirMassVolt: return AirMassVoltText(quint16(raw));
    case C::KL87Volt: return KL87VoltText(quint16(raw));
    case C::Lambda: return LambdaText(qint16(raw));
    case C::InjTime: return InjTimeText(quint16(raw));
    case C::Ignition: return IgnitionText(quint16(raw));
    case C::Dwell: return DwellText(quint16(raw));
    case C::Duty: return DutyText(quint16(raw));
    case C::PwmIdle: return PwmIdleText(qint16(raw));
    case C::Load: return LoadText(quint16(raw));
    case C::AirFlow: return AirFlowText(quint16(raw));
    case C::Choke: return ChokeText(quint16(raw));
    case C::Freq: return FreqText(quint16(raw));
    case C::Count: return CountText(quint16(raw));
    case C::OnOff: return OnOffText(quint8(raw));
    }
    return {};
}

} // namespace

QStringList statusTexts(QByteArrayView record)
{
    const StatusRecordBytes r(record);
    QStringList texts;
    texts.reserve(kStatusRowCount);
    for (const StatusField &f : statusFields()) {
        QString text = textOf(f.converter, r.field(f.converter, f.offset));
        // The undriven wheels show both wheels on one row.
        if (f.secondOffset >= 0)
            text += QStringLiteral(", ") + textOf(f.converter, r.field(f.converter, f.secondOffset));
        texts << text;
    }
    return texts;
}

QStringList statusTexts(const uchar *record)
{
    if (!record)
        return statusTexts(QByteArrayView());
    return statusTexts(QByteArrayView(record, kStatusRecordSize));
}
