#include "threadedrecordingwriter.h"

ThreadedRecordingWriter::~ThreadedRecordingWriter()
{
    stop();
}

bool ThreadedRecordingWriter::start(const QString &path)
{
    stop();
    m_queue.clear();
    m_stopping = false;
    m_failed = false;
    m_rows = 0;
    m_error.clear();
    if (!m_recorder.start(path)) {
        m_error = m_recorder.errorString();
        m_fileName = path;
        return false;
    }
    m_fileName = m_recorder.fileName();
    m_clock.start();
    m_thread = std::thread([this] { run(); });
    return true;
}

void ThreadedRecordingWriter::addCycle(bool answered, QByteArrayView record)
{
    if (!isRecording() || failed())
        return;
    RecordingRow cycle;
    cycle.time = QDateTime::currentDateTime();
    cycle.elapsedMs = m_clock.elapsed();
    cycle.answered = answered;
    if (answered)
        cycle.values = statusValues(record);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(std::move(cycle));
    }
    m_wake.notify_one();
}

void ThreadedRecordingWriter::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopping, and every row is through
        RecordingRow cycle = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        const bool written = m_recorder.addCycle(std::move(cycle));
        lock.lock();
        if (!written) {
            m_error = m_recorder.errorString();
            m_queue.clear();
            m_failed = true;
            return;
        }
        ++m_rows;
    }
}

bool ThreadedRecordingWriter::stop()
{
    if (!m_thread.joinable())
        return m_error.isEmpty();
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
    const bool closed = m_recorder.stop();
    if (m_error.isEmpty() && !closed)
        m_error = m_recorder.errorString();
    return m_error.isEmpty();
}

QString ThreadedRecordingWriter::errorString() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_error;
}
