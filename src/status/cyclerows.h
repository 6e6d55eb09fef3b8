#pragma once

#include "automarkers.h"
#include "recordingformat.h"
#include "statuslimits.h"

#include <QByteArrayView>

// Turns the box's polling cycles into a recording's rows: each stamped, holding the status
// record's values when the box answered and empty values when it did not, and carrying the
// automatic markers of its cycle (TAutoMarkers). The recording's writers take the rows as
// they come; the monitor's recordings, auto-recording and `vindra-cli status` each keep one
// of these beside their writer, so their rows are made alike. A new recording begins with
// reset().
class TCycleRows
{
public:
    // The bands whose crossings the rows mark; none unless set. Kept across recordings.
    void setLimits(const TStatusLimits &limits) { m_markers.setLimits(limits); }
    // Forgets the cycles seen, for a new recording.
    void reset() { m_markers.reset(); }

    // One cycle that ended now, `elapsedMs` into its recording: the values of `record`
    // when the box answered (the record is not looked at when it did not).
    TRecordingRow cycleRow(bool answered, QByteArrayView record, qint64 elapsedMs);
    // The same for a raw buffer of kStatusRecordSize bytes such as StatusBuffer.data(); a
    // QByteArrayView made from the bare pointer would stop at its first zero byte. A null
    // pointer reads as all zeros.
    TRecordingRow cycleRow(bool answered, const uchar *record, qint64 elapsedMs);
    // A row stamped by its caller (a cycle kept from before the recording began): its
    // values emptied when the box did not answer, and the cycle's automatic markers after
    // any note it has.
    TRecordingRow markedRow(TRecordingRow row);

private:
    TAutoMarkers m_markers;
};
