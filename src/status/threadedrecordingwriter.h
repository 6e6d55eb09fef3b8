#pragma once

#include "statusrecorder.h"

#include <QByteArrayView>
#include <QElapsedTimer>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// A recording of the live status whose rows are taken through to the disk on a thread of
// its own, so that a disk slow to sync (a busy disk, a memory stick: a sync can take a good
// part of a second) never holds up the monitor's cycle. Each row is stamped when it is
// handed over and written, in order, at once; a crash costs only the rows not yet through,
// normally the one in progress.
//
// The first write failure ends the recording: the rows after it are let go, failed() turns
// true and errorString() says why. The caller polls failed() and then calls stop().
class ThreadedRecordingWriter
{
public:
    ThreadedRecordingWriter() = default;
    ~ThreadedRecordingWriter();
    ThreadedRecordingWriter(const ThreadedRecordingWriter &) = delete;
    ThreadedRecordingWriter &operator=(const ThreadedRecordingWriter &) = delete;

    // Creates the file and writes its header (here, not on the thread, so the caller knows
    // at once whether the recording runs), then starts the thread.
    bool start(const QString &path);
    // Hands over one cycle, stamped now: the record's values when the box answered, empty
    // values when it did not.
    void addCycle(bool answered, QByteArrayView record);
    // Waits for the rows handed over to be written (or dropped after a failure), ends the
    // thread and closes the file. False if the recording failed or the file did not close.
    bool stop();

    // Started and not yet stopped; stays true after a failure until stop().
    bool isRecording() const { return m_thread.joinable(); }
    bool failed() const { return m_failed.load(); }
    // Rows written through so far.
    qint64 rowCount() const { return m_rows.load(); }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }
    QString fileName() const { return m_fileName; }
    // Why the recording failed or could not start; empty when nothing failed.
    QString errorString() const;

private:
    void run();

    StatusRecorder m_recorder; // used by the thread between start() and stop()
    QElapsedTimer m_clock;
    QString m_fileName;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<RecordingRow> m_queue; // under m_mutex
    bool m_stopping = false;          // under m_mutex
    QString m_error;                  // under m_mutex
    std::atomic<bool> m_failed{false};
    std::atomic<qint64> m_rows{0};
};
