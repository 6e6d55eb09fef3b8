#pragma once

#include "automarkers.h"
#include "recordingformat.h"
#include "writethroughfile.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>

enum class RecordingFormat { Csv, JsonLines };

// Records the box's live status to a file, a row per cycle, each row taken through to the
// disk before addCycle returns (see WriteThroughFile). The first write failure ends the
// recording and keeps its text for the caller to show; stop() ends it and closes the file.
// The file grows in place, so a crash leaves every row written before it.
class StatusRecorder
{
public:
    explicit StatusRecorder(RecordingFormat format = RecordingFormat::Csv);
    ~StatusRecorder();
    StatusRecorder(const StatusRecorder &) = delete;
    StatusRecorder &operator=(const StatusRecorder &) = delete;

    // Begins a recording in a new or emptied file: the CSV header is written through at
    // once. The clock of the elapsed seconds starts here.
    // `onlyNew`: see WriteThroughFile::create.
    bool start(const QString &path, bool onlyNew = false);
    bool fileWasThere() const { return m_file.alreadyExists(); }
    // Begins a recording on an open descriptor, such as standard output, which stays open.
    bool startOn(int fd, const QString &name);
    // See WriteThroughFile::setStopDescriptor.
    void setStopDescriptor(int fd) { m_file.setStopDescriptor(fd); }

    // The bands whose crossings the rows mark (see TAutoMarkers); none unless set.
    void setLimits(const StatusLimits &limits) { m_markers.setLimits(limits); }

    // One cycle, stamped with the present time: the values of `record` when the box
    // answered, empty values when it did not (the record is then not looked at), and the
    // automatic markers of the cycle.
    bool addCycle(bool answered, QByteArrayView record);
    // The same for a raw buffer of kStatusRecordSize bytes such as StatusBuffer.data(); a
    // QByteArrayView made from the bare pointer would stop at its first zero byte.
    bool addCycle(bool answered, const uchar *record);
    // One cycle as given, its marker too. Its elapsed time is taken as no earlier than the previous row's,
    // so the file never runs backwards.
    bool addCycle(RecordingRow cycle);

    // Adds notes to the last row written (see WriteThroughFile::rewriteLast): a user's note
    // "Markør <n>: <note>" takes the place of "Markør <n>" alone on that row. False on
    // failure, which ends the recording as a failed write does.
    bool amendLastRow(const QStringList &notes);

    // Ends the recording and closes the file. False if closing failed; a recording that
    // had failed before keeps its first error.
    bool stop();

    bool isRecording() const { return m_file.isOpen(); }
    qint64 rowCount() const { return m_rows; }
    qint64 elapsedMs() const;
    QString fileName() const { return m_file.name(); }
    // Why the recording ended early, or could not start; empty when nothing failed.
    QString errorString() const { return m_error; }

private:
    bool begin();

    RecordingFormat m_format;
    WriteThroughFile m_file;
    QElapsedTimer m_clock;
    TAutoMarkers m_markers;
    qint64 m_rows = 0;
    qint64 m_lastElapsedMs = 0;
    RecordingRow m_lastRow; // the last row written, as written
    QString m_error;
};
