#pragma once

#include "cyclerows.h"
#include "threadedrecordingwriter.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

// The rules of the status monitor's recording, apart from its window: the name offered
// for a new recording, the ending a name without one gets, the folder kept from the last
// recording, and the texts of the button, of the line beside it and of the messages. The
// monitor shows what this says and asks the user for the path.
class TRecordingControl
{
    Q_DECLARE_TR_FUNCTIONS(TRecordingControl)

public:
    // The save dialog's filter, as "Description|*.ext".
    static QString dialogFilter();
    // The path the save dialog offers at `now`: status-<yyyyMMdd-HHmmss>.csv in the folder
    // of the last recording while it exists, else the home folder.
    QString defaultPath(const QDateTime &now) const;
    // The path recorded to for the one the user chose: a new file named without an ending
    // gets ".csv"; an existing file is taken as it is named.
    static QString recordingPath(const QString &chosen);

    // Starts recording to the path chosen (as recordingPath makes it). Empty on success,
    // and the file's folder becomes the last folder; else the message to show.
    QString start(const QString &chosen);
    // Hands one cycle over to the recording that runs; one that has failed is ended
    // instead, with the message stop() gives.
    QString addCycle(bool answered, QByteArrayView record);
    // The bands whose crossings a recording marks.
    void setLimits(const TStatusLimits &limits) { m_rows.setLimits(limits); }
    // A user's marker on the next row (see TThreadedRecordingWriter::placeMarker); 0 when
    // no recording runs.
    int placeMarker() { return m_writer.placeMarker(); }
    void setMarkerNote(int number, const QString &note) { m_writer.setMarkerNote(number, note); }

    // Ends the recording that runs and closes its file; empty when it ended well, else the
    // message to show.
    QString stop();

    bool isRecording() const { return m_writer.isRecording(); }
    const TThreadedRecordingWriter &writer() const { return m_writer; }
    TThreadedRecordingWriter &writer() { return m_writer; }

    // The record button's text: recordText(), or while recording how to stop.
    QString buttonText() const;
    static QString recordText();
    // Beside the button while recording: the file's name and the time recorded (hh:mm:ss).
    QString progressText() const;

    QString lastFolder() const { return m_lastFolder; }
    void setLastFolder(const QString &folder) { m_lastFolder = folder; }

private:
    TThreadedRecordingWriter m_writer;
    TCycleRows m_rows;    // the cycles as rows, with their automatic markers
    QString m_lastFolder; // of the last recording started
};
