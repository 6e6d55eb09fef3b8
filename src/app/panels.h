#pragma once

#include "logdata.h"
#include "logstats.h"

#include <QCoreApplication>
#include <QString>
#include <array>

// The value fields of the main window's two panels, by their label names. The core
// computes text and colour here; the window only copies them onto its labels.
// One row of the window a line (kept so by hand):
// clang-format off
enum class TPanelField {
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
constexpr int kPanelFieldCount = static_cast<int>(TPanelField::Count);

// Colour of a value field; None is the window's own face colour, never set yet.
enum class TFieldColour { None, Green, Red };

struct TPanelValue {
    QString text;
    TFieldColour colour = TFieldColour::None;
};

const char *panelFieldName(TPanelField f);
bool isBoxField(TPanelField f);

struct TPanels {
    std::array<TPanelValue, kPanelFieldCount> values;
    TPanels(); // "NA" everywhere, "SW-Name" in BoxName and FilInfo, no colour

    TPanelValue &operator[](TPanelField f) { return values[static_cast<int>(f)]; }
    const TPanelValue &operator[](TPanelField f) const { return values[static_cast<int>(f)]; }
    void setText(TPanelField f, const QString &t) { (*this)[f].text = t; }
    void setColour(TPanelField f, TFieldColour c) { (*this)[f].colour = c; }
};

// The seven channel rows of both panels, top to bottom: the channel, the row's text (the
// window translates it) and its min and max fields in the box's and the reference's panel.
struct TChannelRow {
    TChannel channel;
    const char *text;
    TPanelField boxMin, boxMax, refMin, refMax;
};
inline constexpr TChannelRow kChannelRows[] = {
    {chWaterTemp, QT_TRANSLATE_NOOP("TVindraMain", "Vandtemp"), TPanelField::BoxMinWater, TPanelField::BoxMaxWater,
     TPanelField::PCMinWater, TPanelField::PCMaxWater},
    {chAirTemp, QT_TRANSLATE_NOOP("TVindraMain", "Lufttemp"), TPanelField::BoxMinAir, TPanelField::BoxMaxAir,
     TPanelField::PCMinAir, TPanelField::PCMaxAir},
    {chPot, QT_TRANSLATE_NOOP("TVindraMain", "Potmeter"), TPanelField::BoxMinPot, TPanelField::BoxMaxPot,
     TPanelField::PCMinPot, TPanelField::PCMaxPot},
    {chLambda, QT_TRANSLATE_NOOP("TVindraMain", "Lambda"), TPanelField::BoxMinLambda, TPanelField::BoxMaxLambda,
     TPanelField::PCMinLambda, TPanelField::PCMaxLambda},
    {chKL87, QT_TRANSLATE_NOOP("TVindraMain", "Klemme 87"), TPanelField::BoxMinKL87, TPanelField::BoxmaxKL87,
     TPanelField::PCMinKL87, TPanelField::PCMaxKL87},
    {chLoad, QT_TRANSLATE_NOOP("TVindraMain", "Belastning"), TPanelField::BoxMinLoad, TPanelField::BoxMaxLoad,
     TPanelField::PCMinLoad, TPanelField::PCMaxLoad},
    {chRpm, QT_TRANSLATE_NOOP("TVindraMain", "RPM"), TPanelField::BoxMinRPM, TPanelField::BoxMaxRPM,
     TPanelField::PCMinRPM, TPanelField::PCMaxRPM},
};

// How a channel's raw minimum or maximum is shown, with its unit.
QString channelValueText(TChannel channel, int raw);

// Fills one panel's measurement count and min/max fields from a set and its statistics.
// The box panel's load and potmeter maxima are judged against the reference maxima.
void fillReferencePanel(TPanels &panels, const TLogData &set, const TChannelStats &stats);
void fillBoxPanel(TPanels &panels, const TLogData &set, const TChannelStats &stats, const TChannelStats &refStats);

// The box's checksums against the reference's: text and green/red verdict.
void fillCheckSums(TPanels &panels, quint32 boxProgramSum, quint32 boxTableSum, quint32 refProgramSum, quint32 refTableSum);
