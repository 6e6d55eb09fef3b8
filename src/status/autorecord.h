#pragma once

#include "cyclecondition.h"
#include "cyclerows.h"
#include "statuslimits.h"
#include "statusvalues.h"
#include "threadedrecordingwriter.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// The condition auto-recording watches (TCycleCondition) is made from the text the user
// typed. The expression language lives above the status layer, so the program's wiring
// hands the monitor a compiler that makes one.
using TConditionCompiler = std::function<TCycleCondition(const QString &text)>;

// Recording that starts itself ("Auto-optag"), apart from its window. Armed with a
// condition and a folder, it keeps the last cycles (preMs of them) in memory; when the
// condition becomes true it starts a file of its own in the folder, named by that moment
// (auto-2026-12-13T11-42-05.csv, never an existing file's name), whose first rows are the
// cycles kept. It ends the file postMs after the condition became false; the condition
// true again before then goes on in the same file. A cycle in which the box did not
// answer counts as the condition not holding.
//
// A file that cannot be started or written disarms it, with the message to show; the
// cycles go on being polled by the caller.
class TAutoRecord
{
    Q_DECLARE_TR_FUNCTIONS(TAutoRecord)

public:
    static constexpr int kDefaultSpanMs = 5000;
    static QString defaultCondition() { return QStringLiteral("Wide_open_Trottle == 1"); }

    // The spans of cycles before the condition and after it, in ms.
    void setSpans(int preMs, int postMs);
    int preMs() const { return m_preMs; }
    int postMs() const { return m_postMs; }
    void setLimits(const TStatusLimits &limits) { m_rows.setLimits(limits); }

    // Arms with a condition and the folder of its files; empty when armed, else why not
    // (the condition's fault, a folder that is not there).
    QString arm(TCycleCondition condition, const QString &folder);
    // Disarms; a file being written is ended. Empty, or the message of a file that did not
    // close properly.
    QString disarm();
    bool isArmed() const { return bool(m_condition.holds); }
    bool isRecording() const { return m_writer.isRecording(); }
    QString folder() const { return m_folder; }

    // One cycle, at `ms` on the monitor's clock and `now` on the wall clock. Empty, or the
    // message of a file that could not start or was not written (auto-recording is then
    // disarmed).
    QString addCycle(bool answered, QByteArrayView record, qint64 ms, const QDateTime &now);
    // Lets the cycles kept go: they are no longer the ones just before the next cycle (the
    // monitor was closed, or a manual recording took the cycles).
    void forgetKept() { m_kept.clear(); }
    // Ends the file being written at once (a manual recording takes over); the same
    // message as disarm() on failure. Stays armed.
    QString endFile();

    // The writer of the file being written, for the user's markers.
    TThreadedRecordingWriter &writer() { return m_writer; }
    const TThreadedRecordingWriter &writer() const { return m_writer; }
    // The files this arming started, oldest first.
    QStringList files() const { return m_files; }

    // The name of a file started at `start`, and a path of it in `folder` that no file has.
    static QString fileName(const QDateTime &start);
    static QString freePath(const QString &folder, const QDateTime &start);

private:
    struct Kept {
        qint64 ms;
        TRecordingRow row;
    };
    QString start(const QDateTime &now);
    void write(const Kept &cycle);
    // The message for a file whose writing failed, after which auto-recording is disarmed.
    QString failure();

    TCycleCondition m_condition;
    QString m_folder;
    int m_preMs = kDefaultSpanMs;
    int m_postMs = kDefaultSpanMs;
    std::deque<Kept> m_kept;
    TThreadedRecordingWriter m_writer;
    TCycleRows m_rows;        // the rows of the file being written, with their automatic markers
    qint64 m_firstMs = 0;     // of the file's first row
    qint64 m_falseSince = -1; // the cycle the condition turned false in; -1: it holds
    QStringList m_files;
};
