/*
 * Runs the monitor's Auto-optag controls over a TAutoRecord: arming from the typed condition and
 * chosen folder, feeding it each cycle, and redrawing the check box, fields and status line
 * through show() after each change. The program wires in its services as std::function members,
 * each checked before it is called. Two faults are kept: m_fault (arming refused or writing
 * stopped) takes precedence on the line over m_conditionFault (the condition as typed now), and a
 * new edit clears both.
 */
#include "autorecordpanel.h"

#include "monitorform.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TAutoRecordPanel::TAutoRecordPanel(TMonitorForm &form, QObject *parent)
    : QObject(parent)
    , m_form(form)
{
    // Each edit compiles the condition again while it is not armed, so the line follows the text.
    connect(m_form.AutoCondition, &QLineEdit::textChanged, this, [this] { checkCondition(); });
}

QColor TAutoRecordPanel::armedColour()
{
    return QColor(0x1E, 0x7A, 0x32);
}

QColor TAutoRecordPanel::recordingColour()
{
    return QColor(0xD0, 0x20, 0x20);
}

bool TAutoRecordPanel::refuse(const QString &why)
{
    // Returns false so arm() can return its result directly.
    m_fault = why;
    show();
    return false;
}

bool TAutoRecordPanel::arm()
{
    m_fault.clear();
    // An unset manualRecording counts as no manual recording.
    if (manualRecording && manualRecording())
        return refuse(tr("Ikke mens \u201cOptag\u201d kører"));
    if (m_auto.isArmed())
        disarm();
    // An unset compiler refuses like a condition that cannot compile.
    const std::optional<TCycleCondition> compiled = compile ? compile(m_form.AutoCondition->text()) : std::nullopt;
    if (!compiled)
        return refuse(tr("Ingen betingelse kan bruges"));
    TCycleCondition condition = *compiled;
    if (!condition.holds)
        return refuse(tr("Fejl: %1").arg(condition.fault));
    // A folder that is missing or no longer a directory opens the dialog; a cancelled dialog
    // leaves it as it was.
    if (m_folder.isEmpty() || !QFileInfo(m_folder).isDir())
        folderClick();
    // A chosen folder that is not a directory gets past here and is refused by m_auto.arm with its
    // own message.
    if (m_folder.isEmpty())
        return refuse(tr("Vælg en mappe"));
    if (const QString error = m_auto.arm(std::move(condition), m_folder); !error.isEmpty())
        m_fault = error;
    else if (folderArmed)
        folderArmed(m_folder);
    show();
    return m_auto.isArmed();
}

void TAutoRecordPanel::disarm()
{
    // fileEnding is told before the file closes, while it is still open.
    if (m_auto.isRecording() && fileEnding)
        fileEnding();
    if (const QString error = m_auto.disarm(); !error.isEmpty() && message)
        message(error);
    show();
}

void TAutoRecordPanel::folderClick()
{
    if (!chooseFolder)
        return;
    // The dialog starts at the folder already chosen, else at startFolder's, else with an empty
    // start.
    const QString start = !m_folder.isEmpty() ? m_folder : startFolder ? startFolder() : QString();
    // Cancelling or an empty answer keeps the folder unchanged.
    if (const std::optional<QString> folder = chooseFolder(start); folder && !folder->isEmpty())
        setFolder(*folder);
}

void TAutoRecordPanel::setFolder(const QString &folder)
{
    m_folder = folder;
    show();
}

void TAutoRecordPanel::cycle(const TStatusPoll &cycle, qint64 sinceOpenMs)
{
    // Cycles taken by a manual recording are not seen at all, so none are kept for auto-recording
    // meanwhile.
    if (!m_auto.isArmed() || (manualRecording && manualRecording()))
        return;
    // Compared after addCycle to tell that the file ended during this cycle, whether after postMs
    // or through a failure.
    const bool wasRecording = m_auto.isRecording();
    const QString error =
        m_auto.addCycle(cycle.answered, QByteArrayView(cycle.record), sinceOpenMs, QDateTime::currentDateTime());
    if (wasRecording && !m_auto.isRecording() && fileEnding)
        fileEnding(); // its file has ended; the writer let the marker go with its number
    if (!error.isEmpty()) {
        // Any error disarms it, so the line shows the short reason and the full text goes to
        // message.
        m_fault = tr("Stoppet: skrivefejl");
        if (message)
            message(error);
    }
    show();
}

void TAutoRecordPanel::monitorShown()
{
    m_fault.clear();
    checkCondition();
}

void TAutoRecordPanel::monitorHidden()
{
    // It stays armed for the next opening; its file and the cycles kept end here, for the
    // cycles stop.
    if (m_auto.isRecording() && fileEnding)
        fileEnding();
    // endFile keeps it armed, unlike disarm().
    if (const QString error = m_auto.endFile(); !error.isEmpty() && message)
        message(error);
    // The kept cycles would otherwise run across the closed gap into the next opening's file.
    m_auto.forgetKept();
    show();
}

void TAutoRecordPanel::checkCondition()
{
    // While it is armed the stored faults stay as they are.
    if (m_auto.isArmed())
        return; // its condition is the one it was armed with, and cannot be edited meanwhile
    // A fault of an arming tried before is about the text then; the text now decides.
    m_fault.clear();
    m_conditionFault.clear();
    if (const std::optional<TCycleCondition> condition = compile ? compile(m_form.AutoCondition->text()) : std::nullopt;
        condition && !condition->holds)
        m_conditionFault = tr("Fejl: %1").arg(condition->fault);
    show();
}

void TAutoRecordPanel::show()
{
    const bool armed = m_auto.isArmed();
    m_form.AutoCheck->setChecked(armed);
    m_form.AutoCondition->setReadOnly(armed);
    m_form.AutoFolderButton->setEnabled(!armed);
    m_form.AutoFolderButton->setToolTip(m_folder.isEmpty() ? tr("Mappen til Auto-optag") : m_folder);
    QString text;
    QColor background;
    if (m_auto.isRecording()) {
        // The file's name is long for the line: it goes in the tooltip, the time here.
        const qint64 sec = m_auto.writer().elapsedMs() / 1000;
        text = tr("\u25CF Optager  %1:%2").arg(sec / 60, 2, 10, QLatin1Char('0')).arg(sec % 60, 2, 10, QLatin1Char('0'));
        background = recordingColour();
    } else if (armed) {
        text = tr("Armeret: venter på betingelsen");
        background = armedColour();
    } else {
        // A fault of arming or writing wins over the condition's own fault.
        text = !m_fault.isEmpty() ? m_fault : m_conditionFault;
    }
    QLabel *label = m_form.AutoLabel;
    label->setText(text);
    label->setToolTip(m_auto.isRecording() ? m_auto.writer().fileName() : armed ? m_auto.folder() : text);
    QPalette p;
    // Only recording and armed get a filled background; a fault is red text on the default one,
    // and an empty line keeps the plain palette.
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::WindowText, Qt::white);
    } else if (!text.isEmpty()) {
        p.setColor(QPalette::WindowText, recordingColour());
    }
    label->setPalette(p);
    label->setAutoFillBackground(background.isValid());
}
