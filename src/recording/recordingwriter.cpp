/*
 * Writes one recording to a TWriteThroughFile, row by row, in CSV with a header or in JSON lines.
 * start or startOn resets the counters and begins, addRow clamps each row's elapsed time so it
 * never falls and keeps a copy of it, and amendLastRow rewrites that copy with the user's notes
 * added. m_error holds the first failure for errorString and stop.
 */
#include "recordingwriter.h"

#include "recordingmarkers.h"

#include <QCoreApplication>

TRecordingWriter::TRecordingWriter(TRecordingFormat format)
    : m_format(format)
{
}

TRecordingWriter::~TRecordingWriter()
{
    stop();
}

bool TRecordingWriter::start(const QString &path, bool onlyNew)
{
    // Any recording still running is ended first, and its error is dropped, so each start begins
    // clean.
    stop();
    m_error.clear();
    if (!m_file.create(path, onlyNew)) {
        m_error = m_file.errorString();
        return false;
    }
    return begin();
}

bool TRecordingWriter::startOn(int fd, const QString &name)
{
    stop();
    m_error.clear();
    m_file.attach(fd, name);
    return begin();
}

bool TRecordingWriter::begin()
{
    // Reset for each recording, so clamping and counting start afresh in every file.
    m_rows = 0;
    m_lastElapsedMs = 0;
    m_clock.start();
    if (m_format == TRecordingFormat::Csv && !m_file.write(csvHeader())) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}

qint64 TRecordingWriter::elapsedMs() const
{
    return m_clock.isValid() ? m_clock.elapsed() : 0;
}

QByteArray TRecordingWriter::rowBytes(const TRecordingRow &row) const
{
    return m_format == TRecordingFormat::Csv ? csvRow(row) : jsonLine(row);
}

bool TRecordingWriter::addRow(TRecordingRow row)
{
    if (!m_file.isOpen()) {
        if (m_error.isEmpty())
            m_error = QCoreApplication::translate("TRecordingWriter", "Ingen optagelse er i gang.");
        return false;
    }
    // A row earlier than the previous one is moved up to it: after 1500 ms, a row at 1400 ms is
    // written as 1500 ms.
    row.elapsedMs = qMax(row.elapsedMs, m_lastElapsedMs);
    if (!m_file.write(rowBytes(row))) {
        m_error = m_file.errorString();
        return false;
    }
    // Updated only after the write succeeds, so a failed row changes nothing the next row is
    // compared with.
    m_lastElapsedMs = row.elapsedMs;
    m_lastRow = std::move(row);
    ++m_rows;
    return true;
}

bool TRecordingWriter::amendLastRow(const QStringList &notes)
{
    if (!m_file.isOpen() || m_rows == 0) {
        if (m_error.isEmpty())
            m_error = QCoreApplication::translate("TRecordingWriter", "Der er ikke skrevet nogen række at sætte noten på.");
        return false;
    }
    // Built from the copy of the row as written, so a second amendment adds to the first rather
    // than replacing it.
    TRecordingRow row = m_lastRow;
    for (const QString &note : notes)
        row.marker = withUserNote(row.marker, note);
    if (!m_file.rewriteLast(rowBytes(row))) {
        m_error = m_file.errorString();
        return false;
    }
    m_lastRow = std::move(row);
    return true;
}

bool TRecordingWriter::stop()
{
    // A closed writer reports whether it ended without error, so stop after a failed start returns
    // false.
    if (!m_file.isOpen())
        return m_error.isEmpty();
    if (!m_file.close()) {
        m_error = m_file.errorString();
        return false;
    }
    return true;
}
