#pragma once

#include "boxrequests.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>

// The box's status record, described once: the rows of the status monitor (where each
// takes its field from) and the converters (how a kind of field is read and becomes a
// number and a text). The monitor's texts and the recorded numbers both read these two
// tables, so they can never disagree; a recording's columns take their names from the
// recording's own table (recordingcolumns.h), in the order these rows give them.

// The record is the box's reply to ReadStatus.
constexpr int kStatusRecordSize = BoxRequest::kStatusLength;

// The kinds of field, one converter each. LambdaAfr is no row's own converter: it shows
// the negative values of the lambda field (see TStatusConversion::negatives).
enum class TStatusConverter : quint8 {
    Temp,
    Speed,
    CamAngle,
    Rpm,
    PotVolt,
    AirMassVolt,
    KL87Volt,
    Lambda,
    LambdaAfr,
    InjTime,
    Ignition,
    Dwell,
    Duty,
    PwmIdle,
    Load,
    AirFlow,
    Choke,
    Freq,
    Count,
    OnOff,
};
constexpr int kStatusConverterCount = int(TStatusConverter::OnOff) + 1;

// How a field lies in the record: one byte, or 16 bits with the most significant byte
// first, unsigned or signed.
enum class TStatusFieldType : quint8 { Byte, Unsigned16, Signed16 };

// How a converter's text shows its number.
enum class TStatusTextForm : quint8 {
    Number, // `text` with the number at `decimals`, padded with blanks on the left to `width`
    Angle,  // above zero as Number; zero and below the angle's size, as `otherText`
    Switch, // `text` for a number above zero, else `otherText`
};

// One converter. Numbers are in the unit the text shows, unrounded; the text rounds them
// half away from zero (formatFixed), the point always ".", never cut.
struct TStatusConversion {
    TStatusConverter kind;
    TStatusFieldType type;
    double (*value)(int raw); // the number of a raw field as its type reads it
    int decimals;
    int width;
    const char *text; // the label's text, %1 standing for the number
    TStatusTextForm form = TStatusTextForm::Number;
    const char *otherText = nullptr; // see TStatusTextForm
    // A field whose negative values carry another quantity (lambda: an air-fuel ratio
    // instead of the probe's voltage) is shown and recorded by this converter there.
    std::optional<TStatusConverter> negatives = std::nullopt;
};

const TStatusConversion &statusConversion(TStatusConverter converter);

// A row of the monitor: its caption as the form shows it (through the translation of the
// monitor, TStat; the command line and the recordings take it as it is), its converter, and the offset of
// its field in the record; `secondOffset` is the second field of the one row that shows
// two values (the undriven wheels), else -1.
struct TStatusRow {
    const char *caption;
    TStatusConverter converter;
    int offset;
    int secondOffset = -1;
};

constexpr int kStatusRowCount = 44;

// The monitor's rows: the input group top to bottom, then the output group top to bottom.
const std::array<TStatusRow, kStatusRowCount> &statusRows();

// A status record padded with zeros to its full size, its fields read by byte offset.
// Bytes missing from a short record count as zero; bytes beyond it are ignored.
class TStatusRecordBytes
{
public:
    explicit TStatusRecordBytes(QByteArrayView record);

    quint8 u8(int offset) const { return m_bytes[offset]; }
    quint16 u16(int offset) const { return quint16(m_bytes[offset] << 8 | m_bytes[offset + 1]); }
    qint16 s16(int offset) const { return static_cast<qint16>(u16(offset)); }
    // The field at `offset` as `type` reads it.
    int field(TStatusFieldType type, int offset) const;

private:
    std::array<uchar, kStatusRecordSize> m_bytes{};
};

// The converter that shows a raw field of `converter`: itself, or for a negative field the
// converter of its negatives. `raw` is the field as its type reads it; a value outside the
// type is taken as the type would hold it (0xFFFF is -1 for a signed field).
TStatusConverter statusConverterFor(TStatusConverter converter, int raw);
// The number and the text of a raw field of `converter` (of the converter that shows it).
double statusNumber(TStatusConverter converter, int raw);
QString statusText(TStatusConverter converter, int raw);
