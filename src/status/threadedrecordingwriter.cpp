/*
 * Writes recording rows to the disk on a thread of its own. addCycle and addRow stamp a row, add
 * the automatic marker notes and queue it under m_mutex. placeMarker reserves a numbered marker
 * for the next queued row, and setMarkerNote attaches its note before or after that row is queued.
 * run takes rows from the front in order, holds back a row still waiting for its note, and writes
 * each row without the lock. The first failed write empties the queue and sets m_failed.
 */
#include "threadedrecordingwriter.h"

#include <chrono>

namespace {

QString manualMarkerText(int number, const QString &note)
{
    const QString text = markerNoteText(note);
    // When the note yields no text, the row gets the marker's number in the default text.
    return text.isEmpty() ? QStringLiteral("Markør %1").arg(number) : text;
}

// The row's marker with the user's note after the automatic ones.
void addNote(RecordingRow &row, const QString &note)
{
    row.marker = joinMarkerNotes({row.marker, note});
}

} // namespace

ThreadedRecordingWriter::~ThreadedRecordingWriter()
{
    stop();
}

bool ThreadedRecordingWriter::start(const QString &path, bool onlyNew)
{
    // Any running recording is finished before its state is reset; marker numbering restarts, so
    // the first marker is 1.
    stop();
    m_queue.clear();
    m_stopping = false;
    m_failed = false;
    m_rows = 0;
    m_error.clear();
    m_markers.reset();
    m_markerCount = 0;
    m_markNext = 0;
    m_earlyNote.clear();
    m_earlyNoteSet = false;
    if (!m_recorder.start(path, onlyNew)) {
        m_error = m_recorder.errorString();
        m_fileName = path;
        return false;
    }
    m_fileName = m_recorder.fileName();
    m_clock.start();
    // The thread starts only once the header is written and the clock is set.
    m_thread = std::thread([this] { run(); });
    return true;
}

void ThreadedRecordingWriter::addCycle(bool answered, QByteArrayView record)
{
    if (!isRecording() || failed())
        return;
    RecordingRow cycle;
    cycle.time = QDateTime::currentDateTime();
    cycle.elapsedMs = m_clock.elapsed();
    cycle.answered = answered;
    if (answered)
        cycle.values = statusValues(record);
    addRow(std::move(cycle));
}

void ThreadedRecordingWriter::addRow(RecordingRow cycle)
{
    if (!isRecording() || failed())
        return;
    // An unanswered row always gets empty values, whatever the caller put in it.
    if (!cycle.answered)
        cycle.values = noStatusValues();
    Pending p;
    // The automatic markers are computed on the caller's thread, outside the lock.
    cycle.marker = joinMarkerNotes(QStringList{cycle.marker} + m_markers.next(cycle.answered, cycle.values));
    p.row = std::move(cycle);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // A pending marker goes on this row. A note that already came is attached now; otherwise
        // the row waits for its note, timed from here.
        if (m_markNext) {
            p.marker = std::exchange(m_markNext, 0);
            if (std::exchange(m_earlyNoteSet, false))
                addNote(p.row, manualMarkerText(p.marker, std::exchange(m_earlyNote, {})));
            else
                p.awaitingNote = true;
            p.held.start();
        }
        m_queue.push_back(std::move(p));
    }
    m_wake.notify_one();
}

int ThreadedRecordingWriter::placeMarker()
{
    if (!isRecording() || failed())
        return 0;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A second press before the next row came is the same moment: the same marker.
    if (!m_markNext)
        m_markNext = ++m_markerCount;
    return m_markNext;
}

void ThreadedRecordingWriter::setMarkerNote(int number, const QString &note)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // A note for the marker that is not yet on a row is kept for the next addRow. A note for a
        // row that is already written matches nothing and is dropped.
        if (number == m_markNext) {
            m_earlyNote = note;
            m_earlyNoteSet = true;
            return;
        }
        for (Pending &p : m_queue) {
            if (p.marker == number && p.awaitingNote) {
                addNote(p.row, manualMarkerText(number, note));
                p.awaitingNote = false;
                break;
            }
        }
    }
    m_wake.notify_one();
}

void ThreadedRecordingWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        // A row waiting for its note holds the rows behind it, so the file stays in order;
        // at the latest after kLongestNoteWaitMs it goes with the marker's number alone.
        const auto ready = [this] {
            if (m_queue.empty())
                return m_stopping;
            Pending &front = m_queue.front();
            if (front.awaitingNote && (m_stopping || front.held.hasExpired(kLongestNoteWaitMs))) {
                addNote(front.row, manualMarkerText(front.marker, {}));
                front.awaitingNote = false;
            }
            return !front.awaitingNote;
        };
        // The 250 ms bound lets ready() recheck a held row's expiry without a notification.
        while (!ready())
            m_wake.wait_for(lock, std::chrono::milliseconds(250));
        if (m_queue.empty())
            return; // stopping, and every row is through
        RecordingRow cycle = std::move(m_queue.front().row);
        m_queue.pop_front();
        // Unlocked, so the callers never block on the disk.
        lock.unlock();
        const bool written = m_recorder.addCycle(std::move(cycle));
        lock.lock();
        if (!written) {
            m_error = m_recorder.errorString();
            m_queue.clear();
            m_failed = true;
            return;
        }
        ++m_rows;
    }
}

bool ThreadedRecordingWriter::stop()
{
    // Never started or already stopped: reports whether the last start or run failed.
    if (!m_thread.joinable())
        return m_error.isEmpty();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    const bool closed = m_recorder.stop();
    // A write error found first is kept over a close error.
    if (m_error.isEmpty() && !closed)
        m_error = m_recorder.errorString();
    return m_error.isEmpty();
}

QString ThreadedRecordingWriter::errorString() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}
