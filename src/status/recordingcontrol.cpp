#include "recordingcontrol.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString elapsedText(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(s / 3600, 2, 10, QLatin1Char('0'))
        .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

QString TRecordingControl::dialogFilter()
{
    //: The save dialog's filter: its description, "|", and the pattern of the files.
    return tr("Optagelse|*.csv");
}

QString TRecordingControl::defaultPath(const QDateTime &now) const
{
    // A folder removed since is not offered.
    const QString folder = !m_lastFolder.isEmpty() && QFileInfo(m_lastFolder).isDir() ? m_lastFolder : QDir::homePath();
    const QString name = QStringLiteral("status-%1.csv").arg(now.toString(QStringLiteral("yyyyMMdd-HHmmss")));
    return QDir(folder).filePath(name);
}

QString TRecordingControl::recordingPath(const QString &chosen)
{
    if (QFileInfo(chosen).suffix().isEmpty() && !QFileInfo::exists(chosen))
        return chosen + QStringLiteral(".csv");
    return chosen;
}

QString TRecordingControl::start(const QString &chosen)
{
    const QString path = recordingPath(chosen);
    if (!m_writer.start(path))
        return tr("Optagelsen kunne ikke starte. %1").arg(m_writer.errorString());
    m_rows.reset();
    m_lastFolder = QFileInfo(path).absolutePath();
    return {};
}

QString TRecordingControl::addCycle(bool answered, QByteArrayView record)
{
    if (!isRecording())
        return {};
    if (m_writer.failed())
        return stop();
    m_writer.addRow(m_rows.cycleRow(answered, record, m_writer.elapsedMs()));
    return {};
}

QString TRecordingControl::stop()
{
    if (!isRecording())
        return {};
    const bool failed = m_writer.failed();
    if (m_writer.stop())
        return {};
    // A failed recording's file is closed and ends after the last whole row.
    const QString error = m_writer.errorString();
    return failed ? tr("Optagelsen stoppede efter %1 rækker. %2").arg(QString::number(m_writer.rowCount()), error)
                  : tr("Optagelsen blev ikke lukket ordentligt. %1").arg(error);
}

QString TRecordingControl::buttonText() const
{
    //: The monitor's record button while it records; the button is 140 pixels wide.
    return isRecording() ? tr("Stop optagelse") : recordText();
}

QString TRecordingControl::recordText()
{
    //: The monitor's record button; it is 140 pixels wide.
    return tr("Optag\u2026");
}

QString TRecordingControl::progressText() const
{
    if (!isRecording())
        return {};
    return QStringLiteral("%1   %2").arg(QFileInfo(m_writer.fileName()).fileName(), elapsedText(m_writer.elapsedMs()));
}
