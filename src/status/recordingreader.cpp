#include "recordingreader.h"

#include "recordingcolumns.h"
#include "recordingmarkers.h"
#include "recordingparse.h"
#include "regularfile.h"
#include "textformats.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>

#include <algorithm>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// A day's recording is some 400 000 rows of 49 fields, so the reader works on the file's
// bytes in place and parses numbers without a locale or
// a copy; a QString is made only for the header and for an error.

QString StatusRecording::markerOf(qsizetype row) const
{
    const auto it = std::lower_bound(markers.begin(), markers.end(), row,
                                     [](const RecordingMarker &m, qsizetype r) { return m.row < r; });
    return it != markers.end() && it->row == row ? it->text : QString();
}

QList<int> StatusRecording::columnsNamed(const QString &name) const
{
    const QString wanted = name.trimmed();
    for (int i = 0; i < names.size(); ++i) {
        if (names[i].compare(wanted, Qt::CaseInsensitive) == 0)
            return {i};
    }
    QList<int> out;
    for (int i = 0; i < names.size(); ++i) {
        if (splitColumnName(names[i]).name.compare(wanted, Qt::CaseInsensitive) == 0)
            out << i;
    }
    return out;
}

StatusRecordingRead parseStatusRecording(QByteArrayView bytes)
{
    StatusRecordingRead read;
    StatusRecording &rec = read.recording;
    auto fail = [&read](int line, const QString &what) {
        read.recording = {};
        read.error = QStringLiteral("line %1: %2").arg(line).arg(what);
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
        return fail(1, QStringLiteral("the recording has no value columns"));
    if (markerColumn > 0)
        rec.names.removeLast();

    // The rows. The columns grow with the rows that pass, not with a guess from the file's
    // size: a damaged file's endless line ends then cost no memory.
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
        lastSeconds = parser.seconds;
        for (size_t c = 0; c < rec.values.size(); ++c)
            rec.values[c].push_back(parser.values[c]);
        if (markerColumn > 0 && !parser.text.isEmpty()) {
            // Shown on a plot and a terminal: a control character there becomes a blank,
            // and a note is no longer than one typed in the monitor.
            if (const QString text = markerFromField(parser.text); !text.isEmpty())
                rec.markers.push_back({rec.rowCount(), text});
        }
        rec.times.push_back(parser.time);
        rec.seconds.push_back(parser.seconds);
        rec.answered.push_back(parser.answered ? 1 : 0);
    }
    // A note written rows after its marker is shown at the marker.
    settleMarkerNotes(rec.markers);
    return read;
}

StatusRecordingRead readStatusRecording(const QString &path)
{
    // A regular file only: a pipe would hold the reader, a device such as /dev/zero never
    // ends. What is read is the file as large as it was when it was opened.
    QFile file;
    qint64 size = 0;
    if (const QString reason = openRegularFile(path, file, &size); !reason.isEmpty()) {
        StatusRecordingRead read;
        read.error = QStringLiteral("Cannot open %1: %2").arg(path, reason);
        return read;
    }
    // Read with read(), not mapped: a file that another program empties or shortens
    // meanwhile then gives an error, not SIGBUS.
    const FileState before = fileState(file.handle());
    QByteArray bytes(qsizetype(size), Qt::Uninitialized);
    QString reason = readFileAt(file.handle(), 0, bytes.data(), size);
    StatusRecordingRead read;
    if (reason.isEmpty()) {
        read = parseStatusRecording(bytes);
        // What was read while the file was written to may be a mixture of two files.
        if (!read.ok() && fileState(file.handle()) != before)
            reason = QString::fromLatin1(kFileChangedReason);
    }
    if (!reason.isEmpty()) {
        read = {};
        read.error = QStringLiteral("Cannot read %1: %2").arg(path, reason);
    }
    return read;
}
