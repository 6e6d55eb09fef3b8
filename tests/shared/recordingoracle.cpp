/*
 * Reads a whole recording in one pass, as a second reading to hold the real reader against. The
 * header gives the column names, then each newline-ended row goes through the shared row parser,
 * and its values, time, seconds and answered flag are appended column by column. A trailing marker
 * column is taken off the value columns and read as marker text. Any bad row throws away
 * everything read and returns only the error with its line.
 */
#include "recordingoracle.h"

#include "recordingcolumns.h"
#include "recordingmarkers.h"
#include "recordingparse.h"

#include <cstring>
#include <string_view>

TOracleRead oracleReadRecording(QByteArrayView bytes)
{
    TOracleRead read;
    TOracleRecording &rec = read.recording;
    // Clears what was read so far, so a failed read carries only the error.
    auto fail = [&read](int line, const QString &what) {
        read.recording = {};
        read.error = QStringLiteral("linje %1: %2").arg(line).arg(what);
        read.errorLine = line;
        return read;
    };

    recordingparse::TRecordingHeader header;
    QString error;
    if (!recordingparse::parseHeader(bytes, header, error))
        return fail(1, error);
    rec.names = header.names;

    // The markers' column, last, is text; a recording from before markers has none.
    const int markerColumn = !header.names.isEmpty() && header.names.back() == QLatin1String(kRecordingMarkerName)
        ? int(header.names.size()) - 1
        : -1;
    if (markerColumn == 0)
        return fail(1, QStringLiteral("optagelsen har ingen værdikolonner"));
    if (markerColumn > 0)
        rec.names.removeLast();

    const char *pos = bytes.data() + header.rowsStart;
    const char *const end = bytes.data() + bytes.size();
    rec.values.resize(size_t(rec.names.size()));
    recordingparse::TRowParser parser(header.names, markerColumn);
    double lastSeconds = 0;
    for (int line = 2; pos < end; ++line) {
        const char *nl = static_cast<const char *>(std::memchr(pos, '\n', size_t(end - pos)));
        if (!nl) {
            // The file ends inside this row: a recording cut short. Blanks alone are no row.
            rec.lastRowCut = std::string_view(pos, size_t(end - pos)).find_first_not_of(" \t\r") != std::string_view::npos;
            break;
        }
        const std::string_view row(pos, size_t(nl - pos));
        pos = nl + 1;
        if (recordingparse::isBlank(row))
            continue;
        if (const QString what = parser.parse(row, lastSeconds); !what.isEmpty())
            return fail(line, what);
        // Handed to the next row's parse as the previous row's time.
        lastSeconds = parser.seconds;
        for (size_t c = 0; c < rec.values.size(); ++c)
            rec.values[c].push_back(parser.values[c]);
        if (markerColumn > 0 && !parser.text.isEmpty()) {
            if (const QString text = markerFromField(parser.text); !text.isEmpty())
                rec.markers.push_back({rec.rowCount(), text});
        }
        rec.times.push_back(parser.time);
        rec.seconds.push_back(parser.seconds);
        rec.answered.push_back(parser.answered ? 1 : 0);
    }
    settleMarkerNotes(rec.markers);
    return read;
}
