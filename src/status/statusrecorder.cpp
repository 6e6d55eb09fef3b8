/*
 * Writes one row per status cycle to a WriteThroughFile, as CSV or JSON lines, with the format
 * fixed at construction. start or startOn opens the file and begin() resets the counters, markers
 * and clock. addCycle builds a RecordingRow from a record and writes it, and amendLastRow rewrites
 * that row with notes. m_error holds the first failure.
 */
#include "statusrecorder.h"

StatusRecorder::StatusRecorder(RecordingFormat format)
    : m_format(format)
{
}

StatusRecorder::~StatusRecorder()
{
    stop();
}

bool StatusRecorder::start(const QString &path, bool onlyNew)
{
    // A running recording is closed before a new file is taken; any close error is then cleared
    // for the new one.
    stop();
    m_error.clear();
    if (!m_file.create(path, onlyNew)) {
        m_error = m_file.errorString();
        return false;
    }
    return begin();
}

bool StatusRecorder::startOn(int fd, const QString &name)
{
    stop();
    m_error.clear();
    m_file.attach(fd, name);
    return begin();
}

bool StatusRecorder::begin()
{
    m_rows = 0;
    m_lastElapsedMs = 0;
    m_markers.reset();
    m_clock.start();
    if (m_format == RecordingFormat::Csv && !m_file.write(csvHeader())) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

qint64 StatusRecorder::elapsedMs() const
{
    return m_clock.isValid() ? m_clock.elapsed() : 0;
}

bool StatusRecorder::addCycle(bool answered, QByteArrayView record)
{
    RecordingRow cycle;
    cycle.time = QDateTime::currentDateTime();
    cycle.elapsedMs = elapsedMs();
    cycle.answered = answered;
    if (answered)
        cycle.values = statusValues(record);
    cycle.marker = joinMarkerNotes(m_markers.next(answered, cycle.values));
    return addCycle(cycle);
}

bool StatusRecorder::addCycle(bool answered, const uchar *record)
{
    return addCycle(answered, record ? QByteArrayView(record, kStatusRecordSize) : QByteArrayView());
}

bool StatusRecorder::addCycle(RecordingRow cycle)
{
    if (!m_file.isOpen()) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("No recording is running.");
        return false;
    }
    // The given time is clamped up: if the previous row was at 1200 ms and this one says 1150, it
    // is written as 1200.
    cycle.elapsedMs = qMax(cycle.elapsedMs, m_lastElapsedMs);
    const QByteArray row = m_format == RecordingFormat::Csv ? csvRow(cycle) : jsonLine(cycle);
    if (!m_file.write(row)) {
        m_error = m_file.errorString();
        return false;
    }
    // These are updated only after a successful write, so a failed write leaves the last row and
    // the count as they were.
    m_lastElapsedMs = cycle.elapsedMs;
    m_lastRow = std::move(cycle);
    ++m_rows;
    return true;
}

bool StatusRecorder::amendLastRow(const QStringList &notes)
{
    if (!m_file.isOpen() || m_rows == 0) {
        if (m_error.isEmpty())
            m_error = QStringLiteral("No row has been written to add a note to.");
        return false;
    }
    // Works on a copy, so a failed rewrite leaves m_lastRow matching what is on disk.
    RecordingRow row = m_lastRow;
    for (const QString &note : notes)
        row.marker = withUserNote(row.marker, note);
    const QByteArray bytes = m_format == RecordingFormat::Csv ? csvRow(row) : jsonLine(row);
    if (!m_file.rewriteLast(bytes)) {
        m_error = m_file.errorString();
        return false;
    }
    m_lastRow = std::move(row);
    return true;
}

bool StatusRecorder::stop()
{
    // With no open file, this reports whether an earlier failure was recorded.
    if (!m_file.isOpen())
        return m_error.isEmpty();
    if (!m_file.close()) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}
