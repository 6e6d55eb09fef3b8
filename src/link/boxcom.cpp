#include "boxcom.h"

#include "boxrequests.h"
#include "linkbuffers.h"
#include "serialport.h"
#include "threadedtimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <cmath>

TCom::TCom(QObject *parent)
    : QObject(parent)
    , m_port(new TSerialPort(this))
{
    m_clock.start();
    ThreadedTimer1 = new TThreadedTimer(this);
    ThreadedTimer1->SetEnabled(false);
    ThreadedTimer1->SetInterval(10);
    ThreadedTimer1->SetThreadPriority(tpNormal);
    connect(m_port, &TSerialPort::charsReceived, this, &TCom::ComPort1RxChar);
    connect(m_port, &TSerialPort::failed, this, [this](const QString &text) {
        m_portError = text;
        emit portFailed(text);
    });
}

TCom::~TCom() = default;

quint32 TCom::now() const
{
    return quint32(m_clock.elapsed());
}

QString TCom::FormCreate()
{
    return FormCreate(systemPortList());
}

QString TCom::FormCreate(const QList<TPortEntry> &ports)
{
    if (portListBytes(ports) > kPortListBytes) {
        m_ports.clear();
        m_portCount = 0;
        return QStringLiteral("No comports available");
    }
    m_ports = ports;
    m_portCount = quint32(ports.size());
    return {};
}

QByteArray TCom::GetPortName(quint32 index) const
{
    if (m_portCount == 0 || index < 1 || index > m_portCount)
        return {};
    QByteArray name = m_ports[int(index - 1)].name.left(255);
    const qsizetype colon = name.indexOf(':');
    if (colon >= 0)
        name[colon] = '\0';
    return name;
}

quint32 TCom::portIndex(const QByteArray &name) const
{
    if (!name.contains("COM"))
        return 0;
    for (quint32 i = 1; i <= m_portCount; ++i) {
        if (GetPortName(i) == name)
            return i;
    }
    return 0;
}

bool TCom::IsPortPresent(const QByteArray &name) const
{
    return portIndex(name) != 0;
}

void TCom::makeIdle()
{
    m_replyBuffer.fill(0);
    m_rxDest = m_replyBuffer.data();
    m_rxCount = qint32(m_replyBuffer.size());
    m_rxExpected = qint32(m_replyBuffer.size());
    m_rxCut = false;
}

QString TCom::OpenBoxLink(const QByteArray &configuredName, qint32 baud)
{
    m_port->close();
    m_portError.clear();
    makeIdle();
    // The name as a person reads it: the stored NUL is not shown.
    const QString shown = portNameText(configuredName);
    const quint32 index = portIndex(configuredName);
    if (index == 0)
        return (QStringLiteral("Invalid Comport:") + shown).left(116);
    QString reason;
    if (!m_port->open(m_ports[int(index - 1)].device, baud, &reason)) {
        // A listed port can still be held by another program or be gone: say so, so that
        // no caller goes on as if it were open.
        return QStringLiteral("Cannot open %1: %2").arg(shown, reason);
    }
    return {};
}

bool TCom::isOpen() const
{
    return m_port->isOpen();
}

quint32 TCom::ReplyTimeLimit(qint32 length, quint32 idleTimeout)
{
    // 3 x length x 11 bits / 19200 baud, in whole milliseconds rounded up.
    const qint64 lineTimes3 = (qint64(qMax(length, 0)) * 3 * 11 * 1000 + 19200 - 1) / 19200;
    return quint32(lineTimes3) + idleTimeout;
}

bool TCom::SendCommand(uchar command, uchar *destination, qint32 length, quint32 idleTimeout)
{
    if (!m_port->isOpen())
        return false;
    const bool previousComplete = WaitForBytes(m_rxExpected, m_rxTimeout);
    if (!m_port->isOpen())
        return false; // the port failed during the wait
    m_rxDest = destination;
    m_rxExpected = length;
    m_rxTimeout = idleTimeout;
    m_rxCount = 0;
    m_lastActivity = now();
    m_rxDeadline = m_lastActivity + ReplyTimeLimit(length, idleTimeout);
    m_rxCut = false;
    m_port->write(AccessCode + char(command));
    return previousComplete;
}

void TCom::SendByte(uchar b)
{
    if (!m_port->isOpen())
        return;
    m_lastActivity = now();
    m_port->write(QByteArray(1, char(b)));
}

void TCom::SendParams(const QByteArray &params)
{
    if (!m_port->isOpen())
        return;
    m_lastActivity = now();
    m_port->write(params.left(255));
}

bool TCom::WaitReply()
{
    return WaitForBytes(m_rxExpected, m_rxTimeout);
}

void TCom::ComPort1RxChar()
{
    const qint64 n = m_port->bytesWaiting();
    if (n <= 0)
        return;
    m_lastActivity = now();
    if (m_rxCount >= m_rxExpected) {
        m_port->discardInput();
    } else if (m_rxCount + n <= m_rxExpected) {
        const qint64 got = m_port->read(m_rxDest, n);
        m_rxDest += got;
        m_rxCount += qint32(got);
        emit replyProgress(m_rxCount, m_rxExpected);
    } else {
        const qint64 room = m_rxExpected - m_rxCount;
        const qint64 got = m_port->read(m_rxDest, room);
        m_rxDest += got;
        m_rxCount += qint32(got);
        if (got == room)
            m_port->discardInput();
        emit replyProgress(m_rxCount, m_rxExpected);
    }
}

bool TCom::WaitForBytes(qint32 count, quint32 timeout)
{
    QPointer<TCom> self(this);
    if (++m_waitDepth == 1)
        emit waitingChanged(true);
    const auto done = [&] {
        if (self && --m_waitDepth == 0)
            emit waitingChanged(false);
    };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    deadline.setTimerType(Qt::PreciseTimer);
    bool woken = false;
    const auto wake = [&] {
        woken = true;
        loop.quit();
    };
    connect(m_port, &TSerialPort::charsReceived, &loop, wake, Qt::QueuedConnection);
    connect(m_port, &TSerialPort::failed, &loop, wake, Qt::QueuedConnection);
    connect(&deadline, &QTimer::timeout, &loop, wake);

    for (;;) {
        // Events first: bytes that queued up while the caller was busy count before the
        // idle test, so a slow caller never loses a reply that came in time.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        if (!self)
            return false;
        if (!m_port->isOpen())
            break; // closed, or failed: nothing more can arrive
        const quint32 at = now();
        const quint32 idle = at - m_lastActivity;
        if (idle >= timeout)
            break;
        if (m_rxCount >= count)
            break;
        // The armed reply's overall limit: past it, the reply ends incomplete however
        // lively the line still is.
        const qint32 left = qint32(m_rxDeadline - at);
        if (left <= 0) {
            m_rxCut = true;
            break;
        }
        // Sleep on the event loop until bytes come, the port fails, the line has been
        // idle for the timeout or the reply's limit is reached.
        deadline.start(int(qMin<quint32>(timeout - idle, quint32(left))));
        woken = false;
        loop.exec();
        deadline.stop();
        if (!self)
            return false;
        if (!woken)
            break; // the loop was ended from outside (the program is quitting)
    }
    done();
    return m_rxCount >= count;
}

QString TCom::ReadTables(const std::function<void(int)> &progress)
{
    const auto report = [&](int position) {
        if (progress)
            progress(position);
    };
    report(0);
    m_rxExpected = m_rxCount;
    constexpr int kBlocks = kTableBufferSize / BoxRequest::kBlockLength; // 192
    for (int i = 0; i < kBlocks; ++i) {
        const quint16 address = quint16(BoxRequest::kBlockLength * i);
        report(int(std::lround(i * 100.0 / (kBlocks - 1))));
        if (!SendCommand(BoxRequest::kExtended, TableBuffer.data() + address, BoxRequest::kBlockLength,
                         BoxRequest::kBlockTimeout))
            return QStringLiteral("Box not responding");
        for (uchar b : {uchar(0x0C), uchar(address >> 8), uchar(address & 0xFF), uchar(0x00), uchar(0x02), uchar(0x00),
                        uchar(BoxRequest::kBlockLength)})
            SendByte(b);
    }
    report(100);
    if (!WaitReply())
        return QStringLiteral("Box not responding");
    return {};
}

QString TCom::takePortError()
{
    return std::exchange(m_portError, QString());
}
