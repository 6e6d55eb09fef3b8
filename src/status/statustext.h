#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>

// Texts of the status monitor: the converters that turn one raw field of the box's status
// record into the text of its label, and the table of the monitor's 44 rows. Nothing here
// needs a window, so the monitor form and the command-line companion share it.

// Size of the box's reply to ReadStatus.
constexpr int kStatusRecordSize = 114;

// The converters. Each takes one field already in host order (16-bit fields arrive most
// significant byte first) and returns its label text with the unit. Numbers use the
// locale-free fixed-point format of formatFixed: halves away from zero, padded on the left
// with blanks to a minimum width, never cut.
QString TempText(quint16 v);        // 120 - v*150/3840, "120.0 Gr C"
QString SpeedText(quint16 v);       // v/100, "  0.0 km/t"
QString CamAngleText(qint16 v);     // v*0.75, "0.0 Deg"
QString RpmText(quint16 v);         // v*0.9408 to the nearest integer, "0 RPM"
QString PotVoltText(quint16 v);     // v/787, "0.0 Volt"
QString AirMassVoltText(quint16 v); // v/620, "0.0 Volt"
QString KL87VoltText(quint16 v);    // v/210, "0.0 Volt"
QString LambdaText(qint16 v);       // volts when v >= 0, air-fuel ratio when v < 0
QString InjTimeText(quint16 v);     // v/1250, "0.0 ms"
QString IgnitionText(quint16 v);    // 120 - v*0.75 as "btdc" when positive, else "atdc"
QString DwellText(quint16 v);       // v*0.75, "0.0 deg"
QString DutyText(quint16 v);        // v*100/65536, "  0 %"
QString PwmIdleText(qint16 v);      // v*100/30000, "  0 %"
QString LoadText(quint16 v);        // v*100/3840, "  0 %"
QString AirFlowText(quint16 v);     // v*100/3840, "  0 %"
QString ChokeText(quint16 v);       // (v/32768 - 1)*100, "-100 %"
QString FreqText(quint16 v);        // v*20000000/16/65536, "     0 Hz"
QString CountText(quint16 v);       // the plain decimal integer
QString OnOffText(quint8 b);        // "On" or "Off"

// One row of the monitor: a caption label and the value label beside it, as laid out on
// the form. `group` is 0 for the "Input StatusData" box and 1 for "Output StatusData";
// `top` is the row's top inside its group box.
struct StatusRow
{
    const char *caption;
    const char *captionLabel;
    const char *valueLabel;
    int group;
    int top;
};

constexpr int kStatusRowCount = 44;

// Captions of the two group boxes, indexed by StatusRow::group.
inline constexpr std::array<const char *, 2> kStatusGroupCaptions = {"Input StatusData",
                                                                     "Output StatusData"};

// The monitor's rows: the input group top to bottom, then the output group top to bottom.
const std::array<StatusRow, kStatusRowCount> &statusRows();

// The 44 value texts of a status record, in the order of statusRows(). Bytes missing from
// a short record count as zero; bytes beyond kStatusRecordSize are ignored.
// Note: pass a raw buffer through the pointer overload (or QByteArrayView(p, n)); building
// a QByteArrayView from a uchar array directly stops at its first zero byte.
QStringList statusTexts(QByteArrayView record);
// Reads exactly kStatusRecordSize bytes from `record`; a null pointer reads as all zeros.
QStringList statusTexts(const uchar *record);
