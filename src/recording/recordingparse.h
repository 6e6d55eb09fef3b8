#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The parts of reading a recording's CSV that every reader of it shares, so that each
// accepts and refuses the same files with the same texts: the header with its checks, and
// one row with its checks. A reader may take a faster road over a row that is plainly
// well formed and come here for any other.

namespace recordingparse {

// The header row: the value columns' names (after Time, Elapsed and Answered), how many
// fields a row has, and where the first row begins.
struct TRecordingHeader {
    QStringList names;
    size_t fieldCount = 0;
    qsizetype rowsStart = 0;
};

// Reads and checks the header. On failure `error` is the text for line 1 (without the
// "line 1: " in front).
bool parseHeader(QByteArrayView bytes, TRecordingHeader &header, QString &error);

// One row, parsed and checked.
class TRowParser
{
public:
    // `textColumn`: the index among the value columns of a column that holds text rather
    // than numbers (-1: none). Its field is given in `text`, and may be filled in a cycle
    // without an answer.
    TRowParser(const QStringList &names, int textColumn = -1);

    qint64 time = 0;
    double seconds = 0;
    bool answered = false;
    std::vector<double> values;           // one per value column; NaN where empty (and for the text column)
    std::vector<std::string_view> fields; // the row's fields, unquoted (valid until the next row)
    QString text;                         // the text column's field

    // Parses `row` (one line without its line end, CR included or not, not blank). Empty on
    // success, else what is wrong (without "line N: ").
    QString parse(std::string_view row, double lastSeconds);

private:
    QStringList m_names;
    int m_textColumn;
    std::string m_scratch;
};

// Whether a row (one line, with or without its CR) holds nothing but spaces and tabs: such
// a row is skipped.
bool isBlank(std::string_view line);

std::string_view trimmed(std::string_view s);
// An ISO 8601 date and time, "2024-05-01T14:03:22.123+02:00", as milliseconds since 1970
// UTC; a time without an offset or "Z" is local time.
std::optional<qint64> parseTime(std::string_view s);

} // namespace recordingparse
