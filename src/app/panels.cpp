/*
 * Computes the text and colour of each value field in the main window's two panels from channel
 * sets, their statistics and the checksums. kNames holds each field's label name in enum order,
 * and TPanels starts every field at "NA". The fill functions write the counts and min/max texts
 * through channelValueText, then colour them with minColour and maxColour. Those return None where
 * a field's colour is to stay as it is.
 */
#include "panels.h"

#include "numberformat.h"

namespace {

// One row of the window a line (kept so by hand):
// clang-format off
constexpr const char *kNames[kPanelFieldCount] = {
    "BoxName", "BoxProgramSum", "BoxDataSum", "BoxLogBytes", "BoxNbrMeas",
    "BoxMinWater", "BoxMaxWater", "BoxMinAir", "BoxMaxAir", "BoxMinPot", "BoxMaxPot",
    "BoxMinLambda", "BoxMaxLambda", "BoxMinKL87", "BoxmaxKL87", "BoxMinLoad", "BoxMaxLoad", "BoxMinRPM", "BoxMaxRPM",
    "FileName", "FilInfo", "FilProgramSum", "FilDataSum", "FilLoggerBytes", "PCNbrMeas",
    "PCMinWater", "PCMaxWater", "PCMinAir", "PCMaxAir", "PCMinPot", "PCMaxPot",
    "PCMinLambda", "PCMaxLambda", "PCMinKL87", "PCMaxKL87", "PCMinLoad", "PCMaxLoad", "PCMinRPM", "PCMaxRPM",
};
// clang-format on

TFieldColour verdict(bool good)
{
    return good ? TFieldColour::Green : TFieldColour::Red;
}

// Colour of a minimum; None leaves the field's colour as it is.
TFieldColour minColour(TChannel ch, int v)
{
    switch (ch) {
    case chPot: return TFieldColour::Green;
    // Raw 128 is 128 / 150, about 0.85 V; a lambda minimum at or below it is green.
    case chLambda: return verdict(v <= 128);
    // Temperatures are judged in degrees: a stored 1005 tenths is 100.5, above 100, so red; 1000
    // stays green.
    case chWaterTemp: return verdict(!(channelUnit(chWaterTemp).value(v) > 100));
    case chAirTemp: return verdict(!(channelUnit(chAirTemp).value(v) > 50));
    // Stored 237 is 237 x 16 / 210, about 18.06 V, so red; 236 (about 17.98 V) stays green.
    case chKL87: return verdict(!(channelUnit(chKL87).value(v) > 18));
    default: return TFieldColour::None; // load, RPM
    }
}

// Colour of a maximum in the reference panel, and in the box panel for every channel but
// load and potmeter.
TFieldColour maxColour(TChannel ch, int v)
{
    switch (ch) {
    case chLoad:
    // A load or potmeter maximum of 255, the top of the byte, is red.
    case chPot: return verdict(v < 255);
    case chLambda: return verdict(v >= 128);
    case chWaterTemp: return verdict(channelUnit(chWaterTemp).value(v) >= 50);
    case chAirTemp: return verdict(channelUnit(chAirTemp).value(v) >= 5);
    // A maximum needs a stored 132 or more: 132 x 16 / 210 is about 10.06 V, while 131 gives about
    // 9.98.
    case chKL87: return verdict(channelUnit(chKL87).value(v) >= 10);
    default: return TFieldColour::None; // RPM
    }
}

void setColourIfAny(TPanels &p, TPanelField f, TFieldColour c)
{
    if (c != TFieldColour::None)
        p.setColour(f, c);
}

} // namespace

const char *panelFieldName(TPanelField f)
{
    return kNames[static_cast<int>(f)];
}

bool isBoxField(TPanelField f)
{
    return static_cast<int>(f) < static_cast<int>(TPanelField::FileName);
}

TPanels::TPanels()
{
    for (auto &v : values)
        v.text = QStringLiteral("NA");
    (*this)[TPanelField::BoxName].text = QStringLiteral("SW-Name");
    (*this)[TPanelField::FilInfo].text = QStringLiteral("SW-Name");
}

QString channelValueText(TChannel channel, int raw)
{
    // The counter and sample-number channels have no unit entry, so they are shown as plain
    // numbers.
    if (channel >= kMeasuredChannels)
        return QString::number(raw);
    const TChannelUnit &u = channelUnit(channel);
    // Example: load raw 128 is 128 x 100 / 256 = 50 and shows as "50 %"; lambda raw 120 is 0.8,
    // passed to formatFixed with 1 decimal and width 3, then " Volt".
    const QString number =
        u.decimals == 0 ? QString::number(roundHalfEven(u.value(raw))) : formatFixed(u.value(raw), u.decimals, u.width);
    return number + QLatin1Char(' ') + QLatin1String(u.unit);
}

void fillReferencePanel(TPanels &p, const TLogData &set, const TChannelStats &stats)
{
    // An empty reference set writes "0" measurements and "NA" texts but leaves the field colours
    // as they were.
    if (set.SampleCount < 1) {
        p.setText(TPanelField::PCNbrMeas, QStringLiteral("0"));
        for (const TChannelRow &row : kChannelRows) {
            p.setText(row.refMin, QStringLiteral("NA"));
            p.setText(row.refMax, QStringLiteral("NA"));
        }
        return;
    }
    p.setText(TPanelField::PCNbrMeas, QString::number(numberOfMeasurements(set)));
    for (const TChannelRow &row : kChannelRows) {
        // Statistics are indexed by channel, not by row, because the rows follow the panel's
        // order.
        const int lo = stats.Min[row.channel], hi = stats.Max[row.channel];
        p.setText(row.refMin, channelValueText(row.channel, lo));
        p.setText(row.refMax, channelValueText(row.channel, hi));
        setColourIfAny(p, row.refMin, minColour(row.channel, lo));
        setColourIfAny(p, row.refMax, maxColour(row.channel, hi));
    }
}

void fillBoxPanel(TPanels &p, const TLogData &set, const TChannelStats &stats, const TChannelStats &refStats)
{
    if (set.SampleCount < 1) {
        p.setText(TPanelField::BoxNbrMeas, QStringLiteral("NA"));
        for (const TChannelRow &row : kChannelRows) {
            p.setText(row.boxMin, QStringLiteral("NA"));
            p.setText(row.boxMax, QStringLiteral("NA"));
        }
        // An empty box set turns every judged field red; the load minimum and both RPM fields are
        // left alone, since no rule colours them.
        for (TPanelField f :
             {TPanelField::BoxMaxLoad, TPanelField::BoxMinKL87, TPanelField::BoxmaxKL87, TPanelField::BoxMinPot,
              TPanelField::BoxMaxPot, TPanelField::BoxMinLambda, TPanelField::BoxMaxLambda, TPanelField::BoxMinWater,
              TPanelField::BoxMaxWater, TPanelField::BoxMinAir, TPanelField::BoxMaxAir})
            p.setColour(f, TFieldColour::Red);
        return;
    }
    p.setText(TPanelField::BoxNbrMeas, QString::number(numberOfMeasurements(set)));
    for (const TChannelRow &row : kChannelRows) {
        const int lo = stats.Min[row.channel], hi = stats.Max[row.channel];
        p.setText(row.boxMin, channelValueText(row.channel, lo));
        p.setText(row.boxMax, channelValueText(row.channel, hi));
        setColourIfAny(p, row.boxMin, minColour(row.channel, lo));
        // The box may reach 4 % above the reference's load and potmeter maxima.
        if (row.channel == chLoad || row.channel == chPot)
            p.setColour(row.boxMax, verdict(refStats.Max[row.channel] * 1.04 >= hi));
        else
            setColourIfAny(p, row.boxMax, maxColour(row.channel, hi));
    }
}

void fillCheckSums(TPanels &p, quint32 boxProgramSum, quint32 boxTableSum, quint32 refProgramSum, quint32 refTableSum)
{
    p.setText(TPanelField::BoxProgramSum, hex8(boxProgramSum) + QStringLiteral(" HEX"));
    p.setColour(TPanelField::BoxProgramSum, verdict(boxProgramSum == refProgramSum));
    p.setText(TPanelField::BoxDataSum, hex8(boxTableSum) + QStringLiteral(" HEX"));
    p.setColour(TPanelField::BoxDataSum, verdict(boxTableSum == refTableSum));
}
