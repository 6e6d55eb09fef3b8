#pragma once

#include "autorecord.h"
#include "statuspoller.h"

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

struct TMonitorForm;

// "Auto-optag" in the monitor: the check box that arms auto-recording with the condition
// typed beside it and the folder chosen with "Mappe…", and the line that says plainly
// whether it is armed or recording, or why it is not: the condition's fault as it is typed
// now, or what stopped it. The recording itself is TAutoRecord's.
class TAutoRecordPanel : public QObject
{
    Q_OBJECT
public:
    TAutoRecordPanel(TMonitorForm &form, QObject *parent = nullptr);

    // Compiles a condition's text; nothing where no expression language is known.
    std::function<std::optional<TCycleCondition>(const QString &text)> compile;
    // A folder dialog started at a folder; nothing when the user cancels.
    std::function<std::optional<QString>(const QString &start)> chooseFolder;
    // Told the folder it was armed with, to keep it for the next run.
    std::function<void(const QString &folder)> folderArmed;
    // A message for the user, shown after the cycle in progress.
    std::function<void(const QString &text)> message;
    // Whether the monitor's manual recording runs, which excludes auto-recording.
    std::function<bool()> manualRecording;
    // Where the folder dialog starts when no folder was chosen yet.
    std::function<QString()> startFolder;
    // The file being written is about to end, or has ended: a note open on it is kept.
    std::function<void()> fileEnding;

    // Arms it with the condition typed and the folder chosen (asking for one when none
    // is); false, with the reason on the line, when it cannot be armed.
    bool arm();
    void disarm();
    // "Mappe…".
    void folderClick();
    void setFolder(const QString &folder);
    QString folder() const { return m_folder; }
    TAutoRecord &record() { return m_auto; }
    const TAutoRecord &record() const { return m_auto; }

    // A cycle of the monitor, when it is armed and no manual recording runs.
    void cycle(const TStatusPoll &cycle, qint64 sinceOpenMs);
    // The monitor opened: the line tells the state as it is now, not what went wrong
    // before. The monitor closed: its file ends; it stays armed for the next opening.
    void monitorShown();
    void monitorHidden();
    // The check box, the fields and the line, as auto-recording stands.
    void show();

    static QColor armedColour();
    static QColor recordingColour();

private:
    // The condition typed, compiled again, so the line says the fault it has now.
    void checkCondition();
    // Says why it cannot be armed, on the line.
    bool refuse(const QString &why);

    TMonitorForm &m_form;
    TAutoRecord m_auto;
    QString m_folder;
    QString m_fault;          // why arming failed or auto-recording stopped, until the condition is edited
    QString m_conditionFault; // the fault of the condition as it is typed now
};
