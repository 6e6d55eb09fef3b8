/*
 * Turns one polling cycle into the bytes of a recording, either a CSV row or a JSON line, and
 * builds the CSV header from the column names. Both forms write the clock with recordingTimeText,
 * the elapsed time with appendSeconds and each value with appendNumber, so a number reads the same
 * in either. jsonLine takes its keys from jsonKeys, which is built once from recordingColumnNames:
 * keys 0 to 2 are time, elapsed and answered, and key 3+i belongs to status value i.
 */
#include "recordingformat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The shortest text that reads back to the same double; nothing for a missing value.
void appendNumber(QByteArray &out, double v)
{
    // NaN or infinity appends nothing, which leaves the CSV field empty; jsonLine turns that empty
    // field into null.
    if (!std::isfinite(v))
        return;
    // Negative zero compares equal to 0, so assigning 0 here clears its sign.
    if (v == 0)
        v = 0; // no "-0"
    char buf[32];
    // Without a format argument, to_chars gives the shortest round-trip text and ignores the
    // locale.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

// Seconds with milliseconds, from a count of milliseconds: "12.345".
void appendSeconds(QByteArray &out, qint64 ms)
{
    // A negative count is clamped to zero; 12345 gives "12.345" and 7 gives "0.007".
    ms = qMax<qint64>(ms, 0);
    out += QByteArray::number(ms / 1000);
    out += '.';
    const int frac = int(ms % 1000);
    out += char('0' + frac / 100);
    out += char('0' + frac / 10 % 10);
    out += char('0' + frac % 10);
}

// A CSV field, quoted when it holds a separator, a quote or a line break.
QByteArray csvField(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r'))
        return utf8;
    // Each quote is doubled, so a"b becomes "a""b".
    utf8.replace("\"", "\"\"");
    return '"' + utf8 + '"';
}

QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (uchar(c) < 0x20)
                out += QByteArray("\\u00") + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    return out + '"';
}

// The JSON keys of every column, each followed by its colon, made once.
const QList<QByteArray> &jsonKeys()
{
    // The static local is initialised once, on the first call.
    static const QList<QByteArray> keys = [] {
        QList<QByteArray> out;
        for (const QString &name : recordingColumnNames())
            out << jsonString(name) + ':';
        return out;
    }();
    return keys;
}

} // namespace

QStringList recordingColumnNames()
{
    QStringList names{QString::fromLatin1(kRecordingTimeName), QString::fromLatin1(kRecordingElapsedName),
                      QString::fromLatin1(kRecordingAnsweredName)};
    for (const StatusColumn &c : statusColumns())
        names << c.name;
    return names;
}

QByteArray recordingTimeText(const QDateTime &time)
{
    // Always with its offset as +hh:mm, also where local time is UTC, so every row reads
    // alike.
    const int offset = time.offsetFromUtc();
    // Converting to the time's own offset gives the wall-clock fields at that offset.
    const QDateTime local = time.toOffsetFromUtc(offset);
    const QDate d = local.date();
    const QTime t = local.time();
    // An offset of -12600 s gives 210 minutes, which prints as "-03:30".
    const int minutes = qAbs(offset) / 60;
    char buf[48];
    const int n = std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", d.year(), d.month(),
                                d.day(), t.hour(), t.minute(), t.second(), t.msec(), offset < 0 ? '-' : '+',
                                minutes / 60, minutes % 60);
    // The clamp turns a negative snprintf result into an empty string and limits the length to
    // what actually fits in buf.
    return QByteArray(buf, qBound(0, n, int(sizeof buf) - 1));
}

QByteArray csvHeader()
{
    QByteArray out;
    for (const QString &name : recordingColumnNames()) {
        if (!out.isEmpty())
            out += ',';
        out += csvField(name);
    }
    return out + '\n';
}

QByteArray csvRow(const RecordingRow &cycle)
{
    QByteArray out;
    out.reserve(64 + kStatusColumnCount * 12);
    out += recordingTimeText(cycle.time);
    out += ',';
    appendSeconds(out, cycle.elapsedMs);
    out += cycle.answered ? ",1" : ",0";
    for (const double v : cycle.values) {
        out += ',';
        // An unanswered cycle still gets one comma per value, so every row keeps the same number
        // of fields.
        if (cycle.answered)
            appendNumber(out, v);
    }
    return out + '\n';
}

QByteArray jsonLine(const RecordingRow &cycle)
{
    const auto &keys = jsonKeys();
    QByteArray out;
    out.reserve(64 + kStatusColumnCount * 32);
    out += '{' + keys[0] + '"' + recordingTimeText(cycle.time) + '"';
    out += ',' + keys[1];
    appendSeconds(out, cycle.elapsedMs);
    out += ',' + keys[2] + (cycle.answered ? '1' : '0');
    for (int i = 0; i < kStatusColumnCount; ++i) {
        out += ',' + keys[3 + i];
        const qsizetype before = out.size();
        if (cycle.answered)
            appendNumber(out, cycle.values[i]);
        // An unchanged size means nothing was written, either because the cycle went unanswered or
        // the value was not finite.
        if (out.size() == before)
            out += "null";
    }
    return out + "}\n";
}
