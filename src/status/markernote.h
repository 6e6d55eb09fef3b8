#pragma once

#include "recordingmarkers.h"

#include <QObject>
#include <QString>

class QLabel;
class QLineEdit;
class QTimer;
class TThreadedRecordingWriter;

// The line in which the note of a user's marker is typed while the recording goes on. Enter
// keeps the note, Esc leaves the marker without one, and after kIdleMs without typing the
// note is kept as typed. A note longer than a recording keeps is cut where the user sees it,
// and the label beside the line says so.
class TMarkerNote : public QObject
{
    Q_OBJECT
public:
    TMarkerNote(QLineEdit *edit, QLabel *cutLabel, QObject *parent = nullptr);

    // Opens the line for marker `number` of `writer`; a note still open is kept first.
    void open(TThreadedRecordingWriter *writer, int number);
    // Ends the note: kept (the text so far) or not (the marker's number alone). Nothing
    // happens when no note is open.
    void finish(bool keep);
    bool isOpen() const { return m_marker != 0; }
    // The marker whose note is open and the writer it goes to; 0 and null when none is.
    int marker() const { return m_marker; }
    TThreadedRecordingWriter *writer() const { return m_writer; }

    // Seconds without typing after which a note is kept as it is.
    static constexpr int kIdleMs = 20000;
    // The longest note a recording keeps, in characters.
    static constexpr int kLength = kMarkerNoteMaxLength;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void edited(const QString &text);

    QLineEdit *m_edit;
    QLabel *m_cut;
    QTimer *m_idle;
    int m_marker = 0;
    TThreadedRecordingWriter *m_writer = nullptr;
};
