#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <memory>

// One reply of the box as it comes in: room for the bytes the request asks for (zero
// until they come), and how many came. The link writes into it while it is the reply in
// progress; whoever asked holds it for as long as they like, so a reply that comes late
// still has somewhere to land and nothing is ever written into the asker's own memory.
class TReplyBuffer
{
public:
    explicit TReplyBuffer(qint32 expected)
        : m_bytes(qMax(expected, 0), '\0')
    {
    }

    const QByteArray &bytes() const { return m_bytes; }
    const uchar *data() const { return reinterpret_cast<const uchar *>(m_bytes.constData()); }
    qint32 received() const { return m_received; }
    qint32 expected() const { return qint32(m_bytes.size()); }
    bool complete() const { return m_received >= expected(); }
    // Whether the reply was cut off by its overall time limit before it was complete.
    bool cut() const { return m_cut; }
    // Whether its request went out while the line still carried bytes that were not its
    // reply's (the line did not fall quiet in time): what comes may start with those, so
    // the reply never counts as whole, however many bytes come.
    bool unsettled() const { return m_unsettled; }
    // Room for more bytes.
    qint32 room() const { return expected() - m_received; }

    // Stores bytes after those already received; the link keeps them within room().
    uchar *tail() { return reinterpret_cast<uchar *>(m_bytes.data()) + m_received; }
    void advance(qint32 n) { m_received += n; }
    void markCut() { m_cut = true; }
    void markUnsettled() { m_unsettled = true; }

private:
    QByteArray m_bytes;
    qint32 m_received = 0;
    bool m_cut = false;
    bool m_unsettled = false;
};

// A reply as its asker holds it: shared with the link while the bytes come, readable at
// any time. An empty reply stands for a request that could not be sent (the port closed).
class TBoxReply
{
public:
    TBoxReply() = default;
    explicit TBoxReply(std::shared_ptr<const TReplyBuffer> buffer)
        : m_buffer(std::move(buffer))
    {
    }

    bool isNull() const { return !m_buffer; }
    const QByteArray &bytes() const
    {
        static const QByteArray none;
        return m_buffer ? m_buffer->bytes() : none;
    }
    const uchar *data() const { return m_buffer ? m_buffer->data() : nullptr; }
    // The bytes that came, as they came: the start of bytes().
    QByteArray receivedBytes() const { return bytes().left(received()); }
    qint32 received() const { return m_buffer ? m_buffer->received() : 0; }
    qint32 expected() const { return m_buffer ? m_buffer->expected() : 0; }
    bool complete() const { return m_buffer && m_buffer->complete(); }
    bool cut() const { return m_buffer && m_buffer->cut(); }
    bool unsettled() const { return m_buffer && m_buffer->unsettled(); }
    // All its bytes came, and they are its own: complete, sent onto a quiet line.
    bool whole() const { return complete() && !unsettled(); }
    const TReplyBuffer *buffer() const { return m_buffer.get(); }

private:
    std::shared_ptr<const TReplyBuffer> m_buffer;
};
