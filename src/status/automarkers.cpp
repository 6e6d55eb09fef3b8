/*
 * Works out the notes a recording writes by itself for each answered cycle: a knock note when a
 * knock sensor's count rises over the last answered cycle, and a limit note when a value crosses
 * out of its band. The last answered values and the outside flag of each column carry over between
 * calls, so reset() must come before each new recording.
 */
#include "automarkers.h"

#include "recordingcolumns.h"

#include <cmath>

namespace {

struct KnockColumn {
    int column;
    QString note;
};

// The knock sensors' counts among the columns, with the note each one's rise gives.
const std::vector<KnockColumn> &knockColumns()
{
    // The two knock columns are looked up once, on first use, and kept for the program's life.
    static const std::vector<KnockColumn> knocks = [] {
        std::vector<KnockColumn> out;
        for (const int sensor : {1, 2}) {
            const int column = statusColumnNamed(QStringLiteral("Knock Sensor %1").arg(sensor));
            Q_ASSERT(column >= 0);
            out.push_back({column, QStringLiteral("Knock %1").arg(sensor)});
        }
        return out;
    }();
    return knocks;
}

} // namespace

void TAutoMarkers::reset()
{
    m_lastAnswered.reset();
    m_outside.fill(false);
}

QStringList TAutoMarkers::next(bool answered, const TStatusValues &values)
{
    QStringList notes;
    if (!answered)
        return notes;
    if (m_lastAnswered) {
        for (const KnockColumn &k : knockColumns()) {
            // Only a higher count gives a note, so a count that falls or resets stays silent.
            if (values[size_t(k.column)] > (*m_lastAnswered)[size_t(k.column)])
                notes << k.note;
        }
    }
    m_lastAnswered = values;
    const auto &columns = recordingValueColumns();
    for (int i = 0; i < kStatusColumnCount; ++i) {
        const double v = values[size_t(i)];
        // The column's outside flag is left as it was, so a crossing is judged against the last
        // real value.
        if (std::isnan(v))
            continue; // no news of this value (the lambda quantity the box does not send)
        const bool outside = m_limits[size_t(i)].outside(v);
        // A note only on the change from inside to outside.
        if (outside && !m_outside[size_t(i)])
            notes << QStringLiteral("Grænse: %1").arg(columns[size_t(i)].caption);
        m_outside[size_t(i)] = outside;
    }
    return notes;
}
