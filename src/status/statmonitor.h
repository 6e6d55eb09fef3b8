#pragma once

#include "autorecordpanel.h"
#include "limitspresenter.h"
#include "markernote.h"
#include "monitorfigures.h"
#include "monitorform.h"
#include "recordingcontrol.h"
#include "statuslimits.h"
#include "statuspoller.h"
#include "statustext.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QRect>

#include <QColor>
#include <QDialog>
#include <QList>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTimer;
class TBoxSession;
class TLimitsDialog;

// The live status monitor "Monitor KVD": 44 values of the box's status record, asked for
// every 200 ms while the window is shown. Each cycle shows the reply to the previous
// cycle's request, then sends the next request.
//
// "Optag…" records the cycles to a CSV file, a row per cycle, until "Stop optagelse", a
// write failure or the window's closing ends it. Under the values lies a place for a chart
// of chosen values: the monitor reports each cycle and each click on a value's row, and
// marks a row with the colours its chart lines are drawn in; what is charted, and how, is
// the program's business.
//
// "Markér" and the key M place a marker on the recording's next row; a line for its note
// opens at once while the recording goes on (Enter keeps the note, Esc leaves the marker
// without one, and after 20 seconds without typing the note is kept as typed). Without a
// recording a marker is not kept, and the line beside the record button says so.
//
// "Grænser…" edits the limits of the values (kept in a file, see setLimitsFile). A value
// outside its band shows on red; a value with limits shows beside it its highest and
// lowest value since the monitor opened, until a click on them starts them anew. A line
// under the buttons tells the cycles per second achieved and the cycles without an answer.
//
// "Auto-optag" records by itself while the monitor is open: armed with a condition over the
// values and a folder, it writes a file of its own for every stretch in which the condition
// holds, with the cycles of a few seconds before and after it (see TAutoRecord). The line
// beside it says plainly whether it is armed or recording. It and "Optag…" exclude each
// other: a manual recording started while armed disarms it (ending its file), and it
// cannot be armed while a manual recording runs. The user's markers go to whichever
// recording runs.
class TStat : public QDialog
{
    Q_OBJECT
public:
    // When the form is made: at once, or at its first need (its first showing, or the first
    // call that needs it), so that a program's first sight does not wait for a window it
    // does not show.
    enum class TFormTime { Now, AtFirstNeed };
    explicit TStat(TBoxSession &box, QWidget *parent = nullptr, TFormTime formTime = TFormTime::Now);
    ~TStat() override;

    // Makes the form and its parts, if they are not made yet; then FormBuilt is told.
    void buildForm();
    bool formBuilt() const { return m_note != nullptr; }
    // Told once the form is made: the place for the program's settings of it.
    std::function<void()> FormBuilt;

    // The configured port, for opening the link again after the cable came back.
    std::function<QByteArray()> PortName;
    // Shows an error in a message box over the monitor.
    std::function<void(const QString &text)> Message;
    // Asks a question with the buttons given, the first the safe choice; the index of the
    // button chosen. Without it the monitor closes without asking.
    std::function<int(const QString &text, const QStringList &buttons)> Ask;
    // The save dialog for a recording, preset to a path, with its filter written as
    // "Description|*.ext"; nothing when the user cancels.
    std::function<std::optional<QString>(const QString &fileName, const QString &filter)> SaveFile;
    // Told the folder of a recording that started, to keep it for the next run.
    std::function<void(const QString &folder)> RecordingFolderChosen;

    // Makes the condition of auto-recording from its text; set by the program's wiring,
    // where the expression language is known.
    TConditionCompiler CompileCondition;
    // A folder dialog started at `folder`; nothing when the user cancels.
    std::function<std::optional<QString>(const QString &folder)> ChooseFolder;
    // Told the folder auto-recording was armed with, to keep it for the next run.
    std::function<void(const QString &folder)> AutoFolderArmed;

    // Sets every value label from the status record as it stands now.
    void ShowStatus();
    // One polling cycle; Timer1's handler.
    void Timer1Timer();

    // The record button: asks for a file and starts recording to it, or stops the
    // recording that runs.
    void RecordClick();
    // Starts recording to `path` (a new file named without an ending gets ".csv"); false,
    // with a message, when the file cannot be written.
    bool startRecording(const QString &path);
    // Ends the recording and closes its file.
    void stopRecording();
    bool isRecording() const { return m_control.isRecording(); }
    const TThreadedRecordingWriter &recording() const { return m_control.writer(); }
    // The name the save dialog offers for a new recording: status-<yyyyMMdd-HHmmss>.csv in
    // the folder of the last recording while it exists, else the home folder.
    QString defaultRecordingName() const;
    // The folder of the last recording, as kept from an earlier run.
    void setLastRecordingFolder(const QString &folder) { m_control.setLastFolder(folder); }

    // A user's marker on the recording's next row, and the line for its note; without a
    // recording, only a short text that it was not kept.
    void MarkerClick();
    // Ends the note being typed: kept (the text so far) or not (the marker's number alone).
    void finishNote(bool keep) { built().m_note->finish(keep); }
    static constexpr int kNoteIdleMs = TMarkerNote::kIdleMs;
    static constexpr int kMarkerNoteLength = TMarkerNote::kLength;

    // The limits: read from `path` (the defaults when there is no file; a file that cannot
    // be read is said once the monitor shows), and saved there when the dialog changes them.
    void setLimitsFile(const QString &path) { built().m_limits->setFile(path); }
    void setLimits(const TStatusLimits &limits) { built().m_limits->setLimits(limits); }
    const TStatusLimits &limits() const { return built().m_limits->limits(); }
    // "Grænser…": the dialog of the limits, over the monitor; polling goes on meanwhile.
    void LimitsClick() { built().m_limits->openDialog(); }
    TLimitsDialog *limitsDialog() const { return built().m_limits->dialog(); }
    // The colour of a value outside its band.
    static QColor outsideColour() { return TLimitsPresenter::outsideColour(); }
    bool valueOutside(int row) const { return built().m_limits->outside(row); }
    QLabel *peakLabel(int row) const { return built().m_form.peaks[size_t(row)]; }
    const TStatusPeaks &peaks() const { return built().m_limits->peaks(); }
    // Starts a row's peaks anew; a click on them does it.
    void resetPeaks(int row) { built().m_limits->resetPeaks(row); }

    // "Auto-optag": arms auto-recording with the condition typed and the folder chosen
    // (asking for one when none is chosen); false, with the fault shown beside it, when
    // it cannot be armed.
    bool armAutoRecord() { return built().m_auto->arm(); }
    void disarmAutoRecord() { built().m_auto->disarm(); }
    // The "Mappe…" button: the folder of the auto-recordings.
    void AutoFolderClick() { built().m_auto->folderClick(); }
    void setAutoFolder(const QString &folder) { built().m_auto->setFolder(folder); }
    QString autoFolder() const { return built().m_auto->folder(); }
    TAutoRecord &autoRecord() { return built().m_auto->record(); }
    // The colours of the auto-record line's two states.
    static QColor autoArmedColour() { return TAutoRecordPanel::armedColour(); }
    static QColor autoRecordingColour() { return TAutoRecordPanel::recordingColour(); }

    // Where the window goes on a screen with `available` room, and whether the part of the
    // buttons, lines and chart stands beside the values rather than under them.
    using TArrangement = TMonitorForm::TArrangement;
    static TArrangement arrangement(const QRect &available) { return TMonitorForm::arrangement(available); }
    // Lays the window out for a screen with `available` room (the primary screen's, when
    // it is made).
    void arrangeFor(const QRect &available) { built().m_form.arrangeFor(this, available); }
    // The scroll area of the buttons, lines and chart.
    QScrollArea *extrasArea() const { return built().m_form.extrasArea; }

    // Puts `chart` into the place under the values, filling it.
    void setChart(QWidget *chart);
    QWidget *chartPlace() const { return built().m_form.chartPlace; }
    // A click on a value's row (its caption or its value); emits rowClicked.
    void RowClick(int row);
    // Marks a row with the colours of its chart lines; an empty list takes the mark away.
    void markRow(int row, const QList<QColor> &colours);
    QList<QColor> rowMark(int row) const;

    QLabel *valueLabel(int row) const { return built().m_form.values[size_t(row)]; }
    QLabel *valueLabel(const char *objectName) const;
    QLabel *captionLabel(int row) const { return built().m_form.captions[size_t(row)]; }

    void setVisible(bool visible) override;

    // The controls, as the form made them (null until it is made).
    QTimer *Timer1 = nullptr;
    QPushButton *const &RecordButton = m_form.RecordButton;
    QPushButton *const &MarkerButton = m_form.MarkerButton;
    QPushButton *const &LimitsButton = m_form.LimitsButton;
    // The file being recorded to and for how long, beside the button.
    QLabel *const &RecordingLabel = m_form.RecordingLabel;
    // "5,0 cyklusser/s over de sidste 10 s · 3 uden svar", under the buttons.
    QLabel *const &CycleLabel = m_form.CycleLabel;
    QLineEdit *const &MarkerNote = m_form.MarkerNote;
    // Beside the note once it was cut to the length a recording keeps.
    QLabel *const &MarkerNoteCut = m_form.MarkerNoteCut;
    QCheckBox *const &AutoCheck = m_form.AutoCheck;
    QLineEdit *const &AutoCondition = m_form.AutoCondition;
    QPushButton *const &AutoFolderButton = m_form.AutoFolderButton;
    // "Armeret: venter på betingelsen", or "● Optager  00:12" (the file in its tooltip), or
    // why it is not armed.
    QLabel *const &AutoLabel = m_form.AutoLabel;

signals:
    // A cycle has ended: whether the box answered the request of the cycle before, and the
    // record it sent (empty when it did not). Emitted after the next request went out.
    void cycleEnded(bool answered, const QByteArray &record);
    // A value's row was clicked (0 .. kStatusRowCount - 1, in the order of statusRows()).
    void rowClicked(int row);
    // The limits changed (the dialog, or setLimits).
    void limitsChanged(const TStatusLimits &limits);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // This monitor, its form made: every use of the form asks through here. Making it at
    // its first need changes nothing a caller can see, so a const use may make it too.
    TStat &built() const;
    // The parts' hooks into the monitor and the program's wiring.
    void connectParts();
    // Sets the value labels to the texts of one status record.
    void showTexts(const QStringList &texts);
    // Hands the cycle's row to the recording when one runs; ends a recording that failed.
    void recordCycle(const TStatusPoll &cycle);
    // The button's text and the label beside it, for the recording as it stands.
    void showRecording();
    // Shows a message once the cycle in progress has ended, so that polling goes on while
    // the message box is open.
    void messageLater(const QString &text);
    // The writer the user's markers go to: the manual recording's, else auto-recording's
    // file while one is written; none without either.
    TThreadedRecordingWriter *markerWriter();
    // A short text in the line beside the record button, for a few seconds.
    void flashRecordingText(const QString &text);
    // Runs a click's action at once, or, when the click came while a cycle waited for the
    // box, once that cycle has ended: a dialog it opens must not hold the cycle up.
    void betweenCycles(std::function<void()> action);

    TBoxSession &m_box;
    TMonitorForm m_form;
    TMarkerNote *m_note = nullptr;
    TLimitsPresenter *m_limits = nullptr;
    TAutoRecordPanel *m_auto = nullptr;
    TCycleRate m_rate;
    QElapsedTimer m_openClock;
    bool m_firstCycle = true;
    QTimer *m_flashTimer = nullptr;
    QString m_shownError; // the error of the failure in progress, shown once
    TStatusPoller m_poller;
    TRecordingControl m_control; // the recording and its rules
    bool m_inCycle = false;
    std::vector<std::function<void()>> m_afterCycle;
};
