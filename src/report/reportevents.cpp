// The report's events: knocks, values leaving their bands, and the markers' notes.

#include "reportparts.h"

#include <algorithm>
#include <cmath>

using reportparts::clockText;
using reportparts::number;

namespace {

double valueAt(const TDrive &drive, int column, qsizetype row)
{
    return column < 0 ? kMissing : drive.columns[size_t(column)].value(row);
}

bool answered(const TDrive &drive, qsizetype row)
{
    return drive.answered.empty() || drive.answered[size_t(row)];
}

// The events found so far, each with its row's time, clock, RPM and load.
class EventList
{
public:
    explicit EventList(const TDrive &drive)
        : m_drive(drive)
        , m_rpm(drive.find(QStringLiteral("RPM")))
        , m_load(drive.find(QStringLiteral("Load")))
    {
    }
    std::vector<TReportEvent> events;

    void add(TReportEvent::Kind kind, qsizetype row, const QString &text, const QString &recordedNote = {})
    {
        TReportEvent e;
        e.kind = kind;
        e.row = row;
        e.seconds = m_drive.seconds[size_t(row)];
        e.clock = clockText(m_drive, row);
        e.rpm = valueAt(m_drive, m_rpm, row);
        e.load = valueAt(m_drive, m_load, row);
        e.text = text;
        e.recordedNote = recordedNote;
        events.push_back(e);
    }
    void sortByRow()
    {
        std::stable_sort(events.begin(), events.end(),
                         [](const TReportEvent &a, const TReportEvent &b) { return a.row < b.row; });
    }

private:
    const TDrive &m_drive;
    const int m_rpm, m_load;
};

// Knock: a sensor's count above the last answered row's (never in the first: there is
// nothing to rise from).
void knockEvents(const TDrive &drive, EventList &list)
{
    for (int sensor = 1; sensor <= 2; ++sensor) {
        const int c = drive.find(QLatin1String(kKnockIdentifiers[sensor - 1]));
        if (c < 0)
            continue;
        double last = kMissing;
        for (qsizetype r = 0; r < drive.rowCount(); ++r) {
            if (!answered(drive, r))
                continue;
            const double v = valueAt(drive, c, r);
            if (std::isnan(v))
                continue;
            if (!std::isnan(last) && v > last)
                list.add(TReportEvent::Knock, r,
                         TReport::tr("Banken %1 (+%2)").arg(QString::number(sensor), number(v - last, 0)),
                         QStringLiteral("Knock %1").arg(sensor));
            last = v;
        }
    }
}

// A value leaving its band: once at the crossing; back in and out again is a new one. A
// value outside in the first answered row has left its band there.
void limitEvents(const TDrive &drive, const TColumnLimits &limits, EventList &list)
{
    for (size_t c = 0; c < drive.columns.size(); ++c) {
        const TValueLimit limit = columnLimit(drive.columns[c], &limits);
        if (!limit.isSet())
            continue;
        bool outside = false;
        for (qsizetype r = 0; r < drive.rowCount(); ++r) {
            if (!answered(drive, r))
                continue;
            const double v = valueAt(drive, int(c), r);
            const bool now = limit.outside(v);
            if (now && !outside) {
                const bool high = limit.high && v > *limit.high;
                const QString &caption = drive.columns[c].caption;
                const QString value = QString::number(v, 'g', 6);
                const QString bound = QString::number(high ? *limit.high : *limit.low, 'g', 6);
                list.add(TReportEvent::Limit, r,
                         high ? TReport::tr("Grænse: %1 %2 (over %3)").arg(caption, value, bound)
                              : TReport::tr("Grænse: %1 %2 (under %3)").arg(caption, value, bound),
                         QStringLiteral("Grænse: %1").arg(caption));
            }
            outside = now;
        }
    }
}

// Whether a part of a marker's note is the note the recording wrote by itself for an event
// already found in that row ("Knock 1", "Grænse: Water Temp").
bool isEventNote(const QString &part, qsizetype row, const std::vector<TReportEvent> &events)
{
    return std::any_of(events.cbegin(), events.cend(), [&](const TReportEvent &e) {
        return e.row == row && !e.recordedNote.isEmpty() && part == e.recordedNote;
    });
}

// Markers with their notes. The notes a recording wrote by itself for the knocks and
// crossings found above are those events already.
void markerEvents(const TDrive &drive, EventList &list)
{
    list.sortByRow();
    for (const TDriveMarker &m : drive.markers) {
        QStringList kept;
        for (const QString &part : m.text.split(QStringLiteral("; ")))
            if (!isEventNote(part, m.row, list.events) && !part.trimmed().isEmpty())
                kept << part;
        if (!kept.isEmpty())
            list.add(TReportEvent::Marker, m.row, kept.join(QStringLiteral("; ")));
    }
}

} // namespace

std::vector<TReportEvent> reportEvents(const TDrive &drive, const TColumnLimits &limits)
{
    EventList list(drive);
    knockEvents(drive, list);
    limitEvents(drive, limits, list);
    markerEvents(drive, list);
    list.sortByRow();
    return list.events;
}
