#include "recordingformat.h"

#include "recordingmarkers.h"
#include "textformats.h"

#include <cstdio>

namespace {

// Seconds with milliseconds, from a count of milliseconds: "12.345".
void appendSeconds(QByteArray &out, qint64 ms)
{
    ms = qMax<qint64>(ms, 0);
    out += QByteArray::number(ms / 1000);
    out += '.';
    const int frac = int(ms % 1000);
    out += char('0' + frac / 100);
    out += char('0' + frac / 10 % 10);
    out += char('0' + frac % 10);
}

// The JSON keys of every column, each followed by its colon, made once.
const QList<QByteArray> &jsonKeys()
{
    static const QList<QByteArray> keys = [] {
        QList<QByteArray> out;
        for (const QString &name : recordingColumnNames())
            out << jsonString(name) + ':';
        return out;
    }();
    return keys;
}

} // namespace

QByteArray recordingTimeText(const QDateTime &time)
{
    // Always with its offset as +hh:mm, also where local time is UTC, so every row reads
    // alike.
    const int offset = time.offsetFromUtc();
    const QDateTime local = time.toOffsetFromUtc(offset);
    const QDate d = local.date();
    const QTime t = local.time();
    const int minutes = qAbs(offset) / 60;
    char buf[48];
    const int n =
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d%c%02d:%02d", d.year(), d.month(), d.day(),
                      t.hour(), t.minute(), t.second(), t.msec(), offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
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

QByteArray csvRow(const TRecordingRow &cycle)
{
    QByteArray out;
    out.reserve(64 + kRecordingValueCount * 12);
    out += recordingTimeText(cycle.time);
    out += ',';
    appendSeconds(out, cycle.elapsedMs);
    out += cycle.answered ? ",1" : ",0";
    for (const double v : cycle.values) {
        out += ',';
        if (cycle.answered)
            appendShortestNumber(out, v);
    }
    out += ',';
    out += csvField(guardedMarkerField(markerNoteText(cycle.marker)));
    return out + '\n';
}

// Written by hand rather than through QJsonObject, which sorts its keys: a row's keys come
// in the order of the CSV's columns, and its numbers in the shortest form that reads back.
QByteArray jsonLine(const TRecordingRow &cycle)
{
    const auto &keys = jsonKeys();
    QByteArray out;
    out.reserve(64 + kRecordingValueCount * 32);
    out += '{' + keys[0] + '"' + recordingTimeText(cycle.time) + '"';
    out += ',' + keys[1];
    appendSeconds(out, cycle.elapsedMs);
    out += ',' + keys[2] + (cycle.answered ? '1' : '0');
    for (int i = 0; i < kRecordingValueCount; ++i) {
        out += ',' + keys[3 + i];
        const qsizetype before = out.size();
        if (cycle.answered)
            appendShortestNumber(out, cycle.values[i]);
        if (out.size() == before)
            out += "null";
    }
    out += ',' + keys[3 + kRecordingValueCount];
    const QString marker = markerNoteText(cycle.marker);
    out += marker.isEmpty() ? QByteArray("null") : jsonString(marker);
    return out + "}\n";
}
