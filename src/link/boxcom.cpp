#include "boxcom.h"

#include "boxrequests.h"
#include "serialport.h"
#include "threadedtimer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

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

QString TCom::takePortList()
{
    return takePortList(systemPortList());
}

QString TCom::takePortList(const QList<TPortEntry> &ports)
{
    m_deferredPortListError.clear();
    return setPortList(ports);
}

QString TCom::setPortList(const QList<TPortEntry> &ports) const
{
    m_portListDeferred = false;
    if (portListBytes(ports) > kPortListBytes) {
        m_ports.clear();
        m_portCount = 0;
        return QStringLiteral("No comports available");
    }
    m_ports = ports;
    m_portCount = quint32(ports.size());
    return {};
}

void TCom::deferPortList()
{
    m_portListDeferred = true;
}

void TCom::takeListIfDeferred() const
{
    if (m_portListDeferred)
        m_deferredPortListError = setPortList(systemPortList());
}

QString TCom::takeDeferredPortList()
{
    takeListIfDeferred();
    return std::exchange(m_deferredPortListError, QString());
}

quint32 TCom::PortCount() const
{
    takeListIfDeferred();
    return m_portCount;
}

const QList<TPortEntry> &TCom::ports() const
{
    takeListIfDeferred();
    return m_ports;
}

QByteArray TCom::GetPortName(quint32 index) const
{
    takeListIfDeferred();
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
    takeListIfDeferred();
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

QString TCom::OpenBoxLink(const QByteArray &configuredName, qint32 baud)
{
    m_port->close();
    m_portError.clear();
    m_reply.reset(); // idle: whatever comes before the first request is thrown away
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
    // 3 x length x 11 bits / line rate, in whole milliseconds rounded up.
    constexpr qint64 kBaud = BoxRequest::kBaudRate;
    const qint64 lineTimes3 = (qint64(qMax(length, 0)) * 3 * 11 * 1000 + kBaud - 1) / kBaud;
    return quint32(lineTimes3) + idleTimeout;
}

TBoxReply TCom::SendCommand(uchar command, qint32 length, quint32 idleTimeout, bool *previousComplete)
{
    if (previousComplete)
        *previousComplete = false;
    if (!m_port->isOpen())
        return {};
    const bool complete = WaitReply();
    if (previousComplete)
        *previousComplete = complete;
    if (!m_port->isOpen())
        return {}; // the port failed during the wait
    m_reply = std::make_shared<TReplyBuffer>(length);
    m_rxTimeout = idleTimeout;
    m_lastActivity = now();
    m_rxDeadline = m_lastActivity + ReplyTimeLimit(length, idleTimeout);
    m_port->write(AccessCode + char(command));
    return TBoxReply(m_reply);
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
    if (!m_reply)
        return true; // nothing asked for
    return WaitForBytes(m_reply, m_rxTimeout);
}

void TCom::EndReply()
{
    m_reply.reset();
}

bool TCom::Await(const TBoxReply &reply)
{
    if (!reply.isNull() && reply.buffer() == m_reply.get())
        return WaitReply();
    return reply.complete();
}

void TCom::ComPort1RxChar()
{
    const qint64 n = m_port->bytesWaiting();
    if (n <= 0)
        return;
    m_lastActivity = now();
    if (!m_reply || m_reply->complete()) {
        m_port->discardInput(); // nobody waits for these bytes
        return;
    }
    const qint64 room = m_reply->room();
    const qint64 got = m_port->read(m_reply->tail(), std::min(n, room));
    m_reply->advance(qint32(got));
    if (n > room && got == room)
        m_port->discardInput(); // a surplus beyond the reply's length
    emit replyProgress(m_reply->received(), m_reply->expected());
}

bool TCom::WaitForBytes(std::shared_ptr<TReplyBuffer> reply, quint32 timeout)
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
        if (reply->complete() || reply != m_reply)
            break; // whole, or no longer the reply in progress (the port was opened anew)
        // The reply's overall limit: past it, the reply ends incomplete however lively the
        // line still is.
        const qint32 left = qint32(m_rxDeadline - at);
        if (left <= 0) {
            reply->markCut();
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
    return reply->complete();
}

QString TCom::takePortError()
{
    return std::exchange(m_portError, QString());
}
