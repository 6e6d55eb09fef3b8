#pragma once

#include "logdata.h"
#include "logstats.h"

#include <QString>
#include <array>

// The value fields of the main window's two panels, by their label names. The core
// computes text and colour here; the window only copies them onto its labels.
// One row of the window a line (kept so by hand):
// clang-format off
enum class PanelField {
    // "Rizorovi Logger Information"
    BoxName, BoxProgramSum, BoxDataSum, BoxLogBytes, BoxNbrMeas,
    BoxMinWater, BoxMaxWater, BoxMinAir, BoxMaxAir, BoxMinPot, BoxMaxPot,
    BoxMinLambda, BoxMaxLambda, BoxMinKL87, BoxmaxKL87, BoxMinLoad, BoxMaxLoad, BoxMinRPM, BoxMaxRPM,
    // "Grund-Udmålings Information"
    FileName, FilInfo, FilProgramSum, FilDataSum, FilLoggerBytes, PCNbrMeas,
    PCMinWater, PCMaxWater, PCMinAir, PCMaxAir, PCMinPot, PCMaxPot,
    PCMinLambda, PCMaxLambda, PCMinKL87, PCMaxKL87, PCMinLoad, PCMaxLoad, PCMinRPM, PCMaxRPM,
    Count
};
// clang-format on
constexpr int kPanelFieldCount = static_cast<int>(PanelField::Count);

// Colour of a value field; None is the window's own face colour, never set yet.
enum class FieldColour { None, Green, Red };

struct TPanelValue {
    QString text;
    FieldColour colour = FieldColour::None;
};

const char *panelFieldName(PanelField f);
bool isBoxField(PanelField f);

struct TPanels {
    std::array<TPanelValue, kPanelFieldCount> values;
    TPanels(); // "NA" everywhere, "SW-Name" in BoxName and FilInfo, no colour

    TPanelValue &operator[](PanelField f) { return values[static_cast<int>(f)]; }
    const TPanelValue &operator[](PanelField f) const { return values[static_cast<int>(f)]; }
    void setText(PanelField f, const QString &t) { (*this)[f].text = t; }
    void setColour(PanelField f, FieldColour c) { (*this)[f].colour = c; }
};

// The seven channel rows of both panels, top to bottom: the channel, the row's text and
// its min and max fields in the box's and the reference's panel.
struct TChannelRow {
    TChannel channel;
    const char *text;
    PanelField boxMin, boxMax, refMin, refMax;
};
inline constexpr TChannelRow kChannelRows[] = {
    {chWaterTemp, "Vandtemp", PanelField::BoxMinWater, PanelField::BoxMaxWater, PanelField::PCMinWater, PanelField::PCMaxWater},
    {chAirTemp, "Lufttemp", PanelField::BoxMinAir, PanelField::BoxMaxAir, PanelField::PCMinAir, PanelField::PCMaxAir},
    {chPot, "Potmeter", PanelField::BoxMinPot, PanelField::BoxMaxPot, PanelField::PCMinPot, PanelField::PCMaxPot},
    {chLambda, "Lambda", PanelField::BoxMinLambda, PanelField::BoxMaxLambda, PanelField::PCMinLambda, PanelField::PCMaxLambda},
    {chKL87, "Klemme 87", PanelField::BoxMinKL87, PanelField::BoxmaxKL87, PanelField::PCMinKL87, PanelField::PCMaxKL87},
    {chLoad, "Belastning", PanelField::BoxMinLoad, PanelField::BoxMaxLoad, PanelField::PCMinLoad, PanelField::PCMaxLoad},
    {chRpm, "RPM", PanelField::BoxMinRPM, PanelField::BoxMaxRPM, PanelField::PCMinRPM, PanelField::PCMaxRPM},
};

// How a channel's raw minimum or maximum is shown, with its unit.
QString channelValueText(TChannel channel, int raw);

// Fills one panel's measurement count and min/max fields from a set and its statistics.
// The box panel's load and potmeter maxima are judged against the reference maxima.
void fillReferencePanel(TPanels &panels, const TLogData &set, const TChannelStats &stats);
void fillBoxPanel(TPanels &panels, const TLogData &set, const TChannelStats &stats, const TChannelStats &refStats);

// The box's checksums against the reference's: text and green/red verdict.
void fillCheckSums(TPanels &panels, quint32 boxProgramSum, quint32 boxTableSum, quint32 refProgramSum, quint32 refTableSum);
