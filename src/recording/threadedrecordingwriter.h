#pragma once

#include "recordingwriter.h"

#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// A recording of the live status whose rows are taken through to the disk on a thread of
// its own, so that a disk slow to sync (a busy disk, a memory stick: a sync can take a good
// part of a second) never holds up the monitor's cycle. Each row is handed over stamped
// and written, in order, at once; a crash costs only the rows not yet through, normally the
// one in progress.
//
// A marker the user places goes on the next row handed over, written at once as
// "Markør <n>", n counting the user's markers of the recording. Its note is typed while the
// recording goes on and no row waits for it: when it is set, the next row handed over
// carries it as "Markør <n>: <note>", and the reader shows it at the marked row (see
// recordingmarkers.h). A crash while the note is typed costs no more than any other: the
// rows not yet through, normally the one in progress.
//
// The first write failure ends the recording: the rows after it are let go, failed() turns
// true and errorString() says why. The caller polls failed() and then calls stop().
class TThreadedRecordingWriter
{
public:
    TThreadedRecordingWriter() = default;
    ~TThreadedRecordingWriter();
    TThreadedRecordingWriter(const TThreadedRecordingWriter &) = delete;
    TThreadedRecordingWriter &operator=(const TThreadedRecordingWriter &) = delete;

    // Creates the file and writes its header (here, not on the thread, so the caller knows
    // at once whether the recording runs), then starts the thread and the clock of
    // elapsedMs().
    // `onlyNew`: a file that exists is refused and left as it is (fileWasThere()).
    bool start(const QString &path, bool onlyNew = false);
    bool fileWasThere() const { return m_writer.fileWasThere(); }
    // Hands over a row stamped by the caller, with its notes; it gets a user's marker, as
    // above. Nothing is taken unless a recording runs that has not failed.
    void addRow(TRecordingRow row);

    // Places a user's marker on the next row handed over; its number in this recording
    // (1, 2, ...), or 0 when no recording runs. Placed again before that row came, it is
    // the same marker.
    int placeMarker();
    // The note of marker `number` (empty: none, and nothing more is written). Set before
    // the marker's row came, that row carries it; after, the next row handed over does
    // (one such note a row, in the order they were set). A marker whose note was set
    // already, or that this recording has not placed, is left as it is. The note is cut to
    // kMarkerNoteMaxLength characters.
    void setMarkerNote(int number, const QString &note);
    // Waits for the rows handed over to be written (or dropped after a failure), ends the
    // thread and closes the file. A note set after the last row was handed over goes onto
    // that row, written again with it. False if the recording failed or the file did not
    // close.
    bool stop();

    // Started and not yet stopped; stays true after a failure until stop().
    bool isRecording() const { return m_thread.joinable(); }
    bool failed() const { return m_failed.load(); }
    // Taking rows: recording, and not failed.
    bool takesRows() const { return isRecording() && !failed(); }
    // Rows written through so far.
    qint64 rowCount() const { return m_rows.load(); }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }
    QString fileName() const { return m_fileName; }
    // Why the recording failed or could not start; empty when nothing failed.
    QString errorString() const;

private:
    void run();

    TRecordingWriter m_writer; // used by the thread between start() and stop()
    QElapsedTimer m_clock;
    QString m_fileName;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<TRecordingRow> m_queue; // under m_mutex
    int m_markerCount = 0;             // the caller's thread's
    int m_markNext = 0;                // under m_mutex: the marker for the next row handed over; 0: none
    QString m_earlyNote;               // under m_mutex: the note of m_markNext, set before its row came
    std::vector<int> m_awaitingNote;   // under m_mutex: markers written without their note yet
    std::deque<QString> m_lateNotes;   // under m_mutex: "Markør <n>: <note>" for the next rows
    bool m_stopping = false;           // under m_mutex
    QString m_error;                   // under m_mutex
    std::atomic<bool> m_failed{false};
    std::atomic<qint64> m_rows{0};
};
