#pragma once

#include "recordingformat.h"
#include "writethroughfile.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

// Writes a recording of the box's live status, a row at a time, each row taken through to
// the disk before addRow returns (see TWriteThroughFile), on the caller's thread. The first
// write failure ends the recording and keeps its text for the caller to show; stop() ends it
// and closes the file. The file grows in place, so a crash leaves every row written before
// it. The rows come made (the status layer turns a box cycle into one, with its automatic
// markers); this writes them in the chosen format.
class TRecordingWriter
{
public:
    explicit TRecordingWriter(TRecordingFormat format = TRecordingFormat::Csv);
    ~TRecordingWriter();
    TRecordingWriter(const TRecordingWriter &) = delete;
    TRecordingWriter &operator=(const TRecordingWriter &) = delete;

    // Begins a recording in a new or emptied file: the CSV header is written through at
    // once. The clock of the elapsed seconds starts here.
    // `onlyNew`: see TWriteThroughFile::create.
    bool start(const QString &path, bool onlyNew = false);
    bool fileWasThere() const { return m_file.alreadyExists(); }
    // Begins a recording on an open descriptor, such as standard output, which stays open.
    bool startOn(int fd, const QString &name);
    // See TWriteThroughFile::setStopDescriptor.
    void setStopDescriptor(int fd) { m_file.setStopDescriptor(fd); }

    // One row as given, its marker too. Its elapsed time is taken as no earlier than the
    // previous row's, so the file never runs backwards.
    bool addRow(TRecordingRow row);

    // Adds notes to the last row written (see TWriteThroughFile::rewriteLast): a user's note
    // "Markør <n>: <note>" takes the place of "Markør <n>" alone on that row. False on
    // failure, which ends the recording as a failed write does.
    bool amendLastRow(const QStringList &notes);

    // Ends the recording and closes the file. False if closing failed; a recording that
    // had failed before keeps its first error.
    bool stop();

    bool isRecording() const { return m_file.isOpen(); }
    qint64 rowCount() const { return m_rows; }
    // Since the recording began, by the clock started there.
    qint64 elapsedMs() const;
    QString fileName() const { return m_file.name(); }
    // Why the recording ended early, or could not start; empty when nothing failed.
    QString errorString() const { return m_error; }

private:
    bool begin();
    QByteArray rowBytes(const TRecordingRow &row) const;

    TRecordingFormat m_format;
    TWriteThroughFile m_file;
    QElapsedTimer m_clock;
    qint64 m_rows = 0;
    qint64 m_lastElapsedMs = 0;
    TRecordingRow m_lastRow; // the last row written, as written
    QString m_error;
};
