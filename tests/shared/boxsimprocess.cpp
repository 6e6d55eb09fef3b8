/*
 * Starts the emulator with the tests' access code added, then reads the pseudo-terminal path it
 * prints as a line on standard output; an empty path means it did not start or said nothing in
 * time. Output read past a newline stays in m_stdout, so waitForNextPath can pick up a later path
 * line.
 */
#include "boxsimprocess.h"

#include <QDeadlineTimer>

BoxSimProcess::BoxSimProcess(const QStringList &options)
{
    // The emulator as built, unless the environment names a copy (a test run as another
    // user may not reach the build folder).
    m_process.start(qEnvironmentVariable("VINDRA_BOXSIM", QStringLiteral(VINDRA_BOXSIM)), withTestAccessCode(options));
    if (m_process.waitForStarted(5000))
        m_path = readPathLine(5000);
}

BoxSimProcess::~BoxSimProcess()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // Terminate first, kill only if that takes over three seconds.
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
}

QString BoxSimProcess::readPathLine(int ms)
{
    QDeadlineTimer deadline(ms);
    while (!m_stdout.contains('\n') && !deadline.hasExpired()) {
        // At least 1 ms, so a nearly spent deadline never passes 0 or the -1 that waits forever.
        if (!m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            if (m_process.state() == QProcess::NotRunning)
                break;
        m_stdout += m_process.readAllStandardOutput();
    }
    const qsizetype nl = m_stdout.indexOf('\n');
    if (nl < 0)
        return {};
    const QString line = QString::fromLocal8Bit(m_stdout.left(nl)).trimmed();
    // Drops the line and its newline, keeping later output for the next call.
    m_stdout.remove(0, nl + 1);
    return line;
}

QString BoxSimProcess::waitForNextPath(int ms)
{
    return readPathLine(ms);
}

QString BoxSimProcess::errorOutput()
{
    return QString::fromLocal8Bit(m_process.readAllStandardError());
}
