/*
 * Keeps a window of recent cycles while armed and opens a file of its own when the condition first
 * holds, writing the kept cycles ahead of the one that triggered it. After the condition stops
 * holding it keeps writing for postMs before ending the file. The condition, kept cycles, writer
 * and false-since time are shared state; a failed start or write disarms by emptying the
 * condition, so isArmed() turns false.
 */
#include "autorecord.h"

#include <QDir>
#include <QFileInfo>

void TAutoRecord::setSpans(int preMs, int postMs)
{
    // Negative spans count as zero.
    m_preMs = std::max(0, preMs);
    m_postMs = std::max(0, postMs);
}

QString TAutoRecord::arm(TCycleCondition condition, const QString &folder)
{
    if (!condition.holds)
        return condition.fault.isEmpty() ? tr("Betingelsen kan ikke prøves.") : condition.fault;
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return tr("Mappen \"%1\" til Auto-optag findes ikke.").arg(folder);
    // Arming again ends any file still open; that file's message is dropped.
    if (isArmed())
        disarm();
    m_condition = std::move(condition);
    m_folder = folder;
    // files() lists only this arming's files.
    m_kept.clear();
    m_files.clear();
    m_falseSince = -1;
    return {};
}

QString TAutoRecord::disarm()
{
    const QString error = endFile();
    m_condition = {};
    m_kept.clear();
    return error;
}

QString TAutoRecord::fileName(const QDateTime &start)
{
    return QStringLiteral("auto-%1.csv").arg(start.toString(QStringLiteral("yyyy-MM-ddTHH-mm-ss")));
}

QString TAutoRecord::freePath(const QString &folder, const QDateTime &start)
{
    const QDir dir(folder);
    const QString name = fileName(start);
    QString path = dir.filePath(name);
    // Two starts in one second, or a file left from before: a number after the time.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink(); ++n)
        path = dir.filePath(QStringLiteral("%1-%2.csv").arg(name.chopped(4)).arg(n));
    return path;
}

QString TAutoRecord::start(const QDateTime &now)
{
    // The name is free when chosen, and the file is made only if it is still not there: a
    // file that appeared in between is never emptied, the next number is taken instead.
    QString path = freePath(m_folder, now);
    bool started = m_writer.start(path, true);
    // Only a start refused because the file already existed is retried, up to 100 times, each with
    // a path found free again.
    for (int attempt = 0; !started && m_writer.fileWasThere() && attempt < 100; ++attempt) {
        path = freePath(m_folder, now);
        started = m_writer.start(path, true);
    }
    if (!started) {
        const QString error = m_writer.errorString();
        m_writer.stop();
        m_condition = {};
        m_kept.clear();
        return tr("Auto-optag stoppede: optagelsen %1 kunne ikke starte. %2").arg(QFileInfo(path).fileName(), error);
    }
    m_rows.reset();
    m_files << path;
    // Times count from the oldest kept cycle: kept cycles at 1000 and 1500 ms and a trigger at
    // 3000 ms give rows at 0, 500 and 2000 ms. This must come before m_kept is cleared.
    m_firstMs = m_kept.empty() ? 0 : m_kept.front().ms;
    m_falseSince = -1;
    return {};
}

void TAutoRecord::write(const Kept &cycle)
{
    // Rows are dropped while the writer takes none.
    if (!m_writer.takesRows())
        return;
    TRecordingRow row = cycle.row;
    row.elapsedMs = cycle.ms - m_firstMs;
    m_writer.addRow(m_rows.markedRow(std::move(row)));
}

QString TAutoRecord::failure()
{
    const qint64 rows = m_writer.rowCount();
    const QString name = QFileInfo(m_writer.fileName()).fileName();
    m_writer.stop();
    m_condition = {};
    m_kept.clear();
    return tr("Auto-optag stoppede: optagelsen %1 stoppede efter %2 rækker. %3")
        .arg(name, QString::number(rows), m_writer.errorString());
}

QString TAutoRecord::endFile()
{
    if (!isRecording())
        return {};
    if (m_writer.failed())
        return failure();
    if (!m_writer.stop())
        return tr("Optagelsen %1 blev ikke lukket ordentligt. %2")
            .arg(QFileInfo(m_writer.fileName()).fileName(), m_writer.errorString());
    return {};
}

QString TAutoRecord::addCycle(bool answered, QByteArrayView record, qint64 ms, const QDateTime &now)
{
    if (!isArmed())
        return {};
    Kept cycle{ms, {}};
    cycle.row.time = now;
    cycle.row.answered = answered;
    if (answered)
        cycle.row.values = statusValues(record);
    // An unanswered cycle never holds.
    const bool holds = answered && m_condition.holds(answered, cycle.row.values, ms);

    if (!isRecording()) {
        // The cycles of the last preMs before this one.
        while (!m_kept.empty() && ms - m_kept.front().ms > m_preMs)
            m_kept.pop_front();
        if (!holds) {
            m_kept.push_back(std::move(cycle));
            return {};
        }
        if (const QString error = start(now); !error.isEmpty())
            return error;
        for (const Kept &k : m_kept)
            write(k);
        m_kept.clear();
        write(cycle);
        return {};
    }

    // A failed writer disarms here rather than losing cycles unseen.
    if (m_writer.failed())
        return failure();
    write(cycle);
    if (holds) {
        m_falseSince = -1;
        return {};
    }
    // The time of the first false cycle is kept; a cycle that holds sets it back to -1.
    if (m_falseSince < 0)
        m_falseSince = ms;
    // With postMs 5000 and the condition false from 20000 ms, the file ends at the first cycle at
    // or after 25000 ms, which is still written; the object stays armed.
    if (ms - m_falseSince >= m_postMs)
        return endFile();
    return {};
}
