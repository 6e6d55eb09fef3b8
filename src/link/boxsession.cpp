#include "boxsession.h"

#include "boxcom.h"
#include "boxrequests.h"

#include <algorithm>
#include <cmath>
#include <cstring>

TBoxSession::TBoxSession(TCom &com, QObject *parent)
    : QObject(parent)
    , m_com(com)
{
    connect(&m_com, &TCom::replyProgress, this, &TBoxSession::land);
}

QString TBoxSession::Open(const QByteArray &portName)
{
    m_landing = {};
    return m_com.OpenBoxLink(portName, BoxRequest::kBaudRate);
}

bool TBoxSession::isOpen() const
{
    return m_com.isOpen();
}

QString TBoxSession::takePortError()
{
    return m_com.takePortError();
}

void TBoxSession::land()
{
    if (m_landing.isNull() || m_com.current().buffer() != m_landing.buffer())
        return;
    std::memcpy(m_landingPlace, m_landing.data(), size_t(m_landing.received()));
}

TBoxReply TBoxSession::extended(const QByteArray &params, qint32 length, quint32 idleTimeout)
{
    const TBoxReply reply = m_com.SendCommand(BoxRequest::kExtended, length, idleTimeout);
    m_com.SendParams(params);
    return reply;
}

TBoxReply TBoxSession::ReadBoxInfo()
{
    return m_com.SendCommand(BoxRequest::kReadBoxInfo, BoxRequest::kBoxInfoLength, Timeouts.boxInfo);
}

TBoxReply TBoxSession::ReadCheckSums()
{
    return extended(BoxRequest::ReadCheckSums(), BoxRequest::kCheckSumsLength, Timeouts.checkSums);
}

TBoxReply TBoxSession::ReadLoggerData()
{
    return extended(BoxRequest::ReadLoggerData(), BoxRequest::kLoggerDataLength, Timeouts.loggerData);
}

TBoxReply TBoxSession::EraseLog()
{
    return extended(BoxRequest::EraseLog(), BoxRequest::kEraseLength, Timeouts.erase);
}

TBoxReply TBoxSession::ReadStatus()
{
    const TBoxReply reply = m_com.SendCommand(BoxRequest::kExtended, BoxRequest::kStatusLength, Timeouts.status);
    // Armed before the parameters go out, so not a byte of the reply can pass unseen. A
    // reply sent onto a line that did not fall quiet may carry bytes that are not its own:
    // the record keeps what it held.
    m_landing = reply.unsettled() ? TBoxReply() : reply;
    m_landingPlace = StatusBuffer.data();
    m_com.SendParams(BoxRequest::ReadStatus());
    return reply;
}

TBoxReply TBoxSession::ReadMemoryBlock(quint16 address)
{
    return memoryBlock(address, nullptr);
}

TBoxReply TBoxSession::memoryBlock(quint16 address, bool *previousComplete)
{
    const TBoxReply reply =
        m_com.SendCommand(BoxRequest::kExtended, BoxRequest::kBlockLength, Timeouts.block, previousComplete);
    if (reply.isNull())
        return reply;
    if (address <= kTableBufferSize - BoxRequest::kBlockLength && !reply.unsettled()) {
        m_landing = reply;
        m_landingPlace = TableBuffer.data() + address;
    }
    if (previousComplete && !*previousComplete)
        return reply; // the box has stopped answering: the read ends here
    for (uchar b : {uchar(0x0C), uchar(address >> 8), uchar(address & 0xFF), uchar(0x00), uchar(0x02), uchar(0x00),
                    uchar(BoxRequest::kBlockLength)})
        m_com.SendByte(b);
    return reply;
}

QString TBoxSession::ReadTables(const std::function<void(int)> &progress)
{
    const auto report = [&](int position) {
        if (progress)
            progress(position);
    };
    report(0);
    // Whatever reply was still coming is cut where it stands: the first block waits for
    // nothing.
    m_com.EndReply();
    constexpr int kBlocks = kTableBufferSize / BoxRequest::kBlockLength; // 192
    TBoxReply last;
    for (int i = 0; i < kBlocks; ++i) {
        report(int(std::lround(i * 100.0 / (kBlocks - 1))));
        // Each block waits for the one before; one that did not come whole ends the read.
        bool previousComplete = false;
        last = memoryBlock(quint16(BoxRequest::kBlockLength * i), &previousComplete);
        if (last.isNull() || !previousComplete)
            return tr("Box not responding");
    }
    report(100);
    if (!Await(last))
        return tr("Box not responding");
    return {};
}

bool TBoxSession::Await(const TBoxReply &reply)
{
    return m_com.Await(reply);
}
