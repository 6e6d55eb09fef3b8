/*
 * Builds recording rows from polling cycles. Both cycleRow overloads stamp the row with the
 * current time and pass it to markedRow, which empties the values of an unanswered cycle and adds
 * the automatic markers.
 */
#include "cyclerows.h"

#include "recordingmarkers.h"

TRecordingRow TCycleRows::cycleRow(bool answered, QByteArrayView record, qint64 elapsedMs)
{
    TRecordingRow row;
    row.time = QDateTime::currentDateTime();
    row.elapsedMs = elapsedMs;
    row.answered = answered;
    if (answered)
        row.values = statusValues(record);
    return markedRow(std::move(row));
}

TRecordingRow TCycleRows::cycleRow(bool answered, const uchar *record, qint64 elapsedMs)
{
    return cycleRow(answered, record ? QByteArrayView(record, kStatusRecordSize) : QByteArrayView(), elapsedMs);
}

TRecordingRow TCycleRows::markedRow(TRecordingRow row)
{
    if (!row.answered)
        row.values = noStatusValues();
    // The caller's own note comes first, so the cycle's automatic markers follow it in the joined
    // text.
    QStringList notes{row.marker};
    notes += m_markers.next(row.answered, row.values);
    row.marker = joinMarkerNotes(notes);
    return row;
}
