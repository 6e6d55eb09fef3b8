#include "threadedrecordingwriter.h"

#include "recordingmarkers.h"

#include <algorithm>

TThreadedRecordingWriter::~TThreadedRecordingWriter()
{
    stop();
}

bool TThreadedRecordingWriter::start(const QString &path, bool onlyNew)
{
    stop();
    m_queue.clear();
    m_stopping = false;
    m_failed = false;
    m_rows = 0;
    m_error.clear();
    m_markerCount = 0;
    m_markNext = 0;
    m_earlyNote.clear();
    m_awaitingNote.clear();
    m_lateNotes.clear();
    if (!m_writer.start(path, onlyNew)) {
        m_error = m_writer.errorString();
        m_fileName = path;
        return false;
    }
    m_fileName = m_writer.fileName();
    m_clock.start();
    m_thread = std::thread([this] { run(); });
    return true;
}

void TThreadedRecordingWriter::addRow(TRecordingRow row)
{
    if (!takesRows())
        return;
    QStringList notes{row.marker};
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // The user's marker, then at most one note that came after its marker's row: a
        // note is always the last of its row, so a reader can tell where it begins.
        bool noteOnRow = false;
        if (const int number = std::exchange(m_markNext, 0)) {
            const QString note = std::exchange(m_earlyNote, {});
            noteOnRow = !note.isEmpty();
            if (!noteOnRow)
                m_awaitingNote.push_back(number);
            notes << userMarkerText(number, note);
        }
        if (!noteOnRow && !m_lateNotes.empty()) {
            notes << m_lateNotes.front();
            m_lateNotes.pop_front();
        }
        row.marker = joinMarkerNotes(notes);
        m_queue.push_back(std::move(row));
    }
    m_wake.notify_one();
}

int TThreadedRecordingWriter::placeMarker()
{
    if (!takesRows())
        return 0;
    const std::lock_guard<std::mutex> lock(m_mutex);
    // A second press before the next row came is the same moment: the same marker.
    if (!m_markNext) {
        m_markNext = ++m_markerCount;
        m_earlyNote.clear();
    }
    return m_markNext;
}

void TThreadedRecordingWriter::setMarkerNote(int number, const QString &note)
{
    const QString text = cutMarkerNote(markerNoteText(note));
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (number != 0 && number == m_markNext) {
        m_earlyNote = text;
        return;
    }
    const auto waiting = std::find(m_awaitingNote.begin(), m_awaitingNote.end(), number);
    if (waiting == m_awaitingNote.end())
        return;
    m_awaitingNote.erase(waiting);
    if (!text.isEmpty())
        m_lateNotes.push_back(userMarkerText(number, text));
}

void TThreadedRecordingWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty())
            return; // stopping, and every row is through
        TRecordingRow row = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        const bool written = m_writer.addRow(std::move(row));
        lock.lock();
        if (!written) {
            m_error = m_writer.errorString();
            m_queue.clear();
            m_failed = true;
            return;
        }
        ++m_rows;
    }
}

bool TThreadedRecordingWriter::stop()
{
    if (!m_thread.joinable())
        return m_error.isEmpty();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    // Notes set after the last row was handed over (the recording stopped while one was
    // typed) have no row to come: they go onto the last row, written again with them.
    if (m_error.isEmpty() && !m_lateNotes.empty() && m_rows > 0) {
        QStringList notes(m_lateNotes.begin(), m_lateNotes.end());
        if (!m_writer.amendLastRow(notes))
            m_error = m_writer.errorString();
    }
    m_lateNotes.clear();
    m_awaitingNote.clear();
    const bool closed = m_writer.stop();
    if (m_error.isEmpty() && !closed)
        m_error = m_writer.errorString();
    return m_error.isEmpty();
}

QString TThreadedRecordingWriter::errorString() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}
