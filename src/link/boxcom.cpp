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
        return tr("No comports available");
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
    m_stray = false;
    // The name as a person reads it: the stored NUL is not shown.
    const QString shown = portNameText(configuredName);
    const quint32 index = portIndex(configuredName);
    if (index == 0)
        return tr("Invalid Comport:%1").arg(shown).left(116);
    QString reason;
    if (!m_port->open(m_ports[int(index - 1)].device, baud, &reason)) {
        // A listed port can still be held by another program or be gone: say so, so that
        // no caller goes on as if it were open.
        return tr("Kan ikke åbne %1: %2").arg(shown, reason);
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
    QPointer<TCom> self(this);
    const bool whole = WaitReply();
    if (!self)
        return {};
    if (previousComplete)
        *previousComplete = whole;
    if (!m_port->isOpen())
        return {}; // the port failed during the wait
    bool gone = false;
    const bool settled = settleLine(whole, length, idleTimeout, &gone);
    if (gone || !m_port->isOpen())
        return {};
    m_reply = std::make_shared<TReplyBuffer>(length);
    if (!settled)
        m_reply->markUnsettled();
    m_stray = false;
    m_rxTimeout = idleTimeout;
    m_lastActivity = now();
    m_rxDeadline = m_lastActivity + ReplyTimeLimit(length, idleTimeout);
    m_port->write(AccessCode + char(command));
    return TBoxReply(m_reply);
}

bool TCom::settleLine(bool previousWhole, qint32 length, quint32 idleTimeout, bool *gone)
{
    // After a whole reply and nothing stray the line is known to be quiet: the next
    // request follows at once, as block follows block in a table read.
    const bool notWhole = m_reply && !previousWhole;
    bool quietLine = true;
    if (notWhole || m_stray) {
        // The previous reply's timing, or, with none in progress, the new one's.
        const quint32 timeout = m_reply ? m_rxTimeout : idleTimeout;
        const qint32 expected = m_reply ? m_reply->expected() : length;
        const quint32 at = now();
        // After a reply that did not come whole: its idle timeout and a margin of silence.
        // One that had begun to come is the one whose rest would shift the next reply, so
        // the margin also runs from the moment its wait gave up: a rest held back by a
        // pause inside the reply lands where it belongs. One of which nothing came is at
        // worst late as a whole; the cycles of a silent box keep their pace.
        const quint32 quiet = timeout + (notWhole ? qMin(timeout, kSettleMargin) : 0);
        const quint32 since = notWhole && m_reply->received() > 0 ? at - timeout : m_lastActivity;
        const quint32 limitAt = at + quiet + ReplyTimeLimit(expected, timeout);
        // Bytes that come meanwhile land in the reply in progress while it has room, and
        // are thrown away after that.
        const WaitEnd end = waitOnLine(quiet, since, limitAt, nullptr);
        if (end == WaitEnd::Gone) {
            *gone = true;
            return false;
        }
        quietLine = end == WaitEnd::Quiet;
    }
    // Whatever the port holds came before the request, so it is not the new reply's; bytes
    // that no receive event has taken yet mean the line was not quiet after all.
    const bool waiting = m_port->bytesWaiting() > 0;
    m_port->discardInput();
    return quietLine && !waiting;
}

void TCom::noteStray()
{
    m_stray = true;
    m_port->discardInput();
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
    return reply.whole();
}

void TCom::ComPort1RxChar()
{
    const qint64 n = m_port->bytesWaiting();
    if (n <= 0)
        return;
    m_lastActivity = now();
    if (!m_reply || m_reply->complete()) {
        noteStray(); // nobody waits for these bytes
        return;
    }
    const qint64 room = m_reply->room();
    const qint64 got = m_port->read(m_reply->tail(), std::min(n, room));
    m_reply->advance(qint32(got));
    if (n > room && got == room)
        noteStray(); // a surplus beyond the reply's length
    emit replyProgress(m_reply->received(), m_reply->expected());
}

bool TCom::WaitForBytes(std::shared_ptr<TReplyBuffer> reply, quint32 timeout)
{
    // Whole, or no longer the reply in progress (the port was opened anew).
    const WaitEnd end =
        waitOnLine(timeout, m_lastActivity, m_rxDeadline, [&] { return reply->complete() || reply != m_reply; });
    // The reply's overall limit: past it, the reply ends incomplete however lively the
    // line still is.
    if (end == WaitEnd::Limit)
        reply->markCut();
    return reply->complete() && !reply->unsettled();
}

TCom::WaitEnd TCom::waitOnLine(quint32 quiet, quint32 since, quint32 limitAt, const std::function<bool()> &isDone)
{
    QPointer<TCom> self(this);
    if (++m_waitDepth == 1)
        emit waitingChanged(true);
    const auto done = [&](WaitEnd end) {
        if (self && --m_waitDepth == 0)
            emit waitingChanged(false);
        return end;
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
            return WaitEnd::Gone;
        if (!m_port->isOpen())
            return done(WaitEnd::Closed); // closed, or failed: nothing more can arrive
        const quint32 at = now();
        const quint32 from = qint32(m_lastActivity - since) > 0 ? m_lastActivity : since;
        const quint32 idle = qint32(at - from) > 0 ? at - from : 0;
        if (idle >= quiet)
            return done(WaitEnd::Quiet);
        if (isDone && isDone())
            return done(WaitEnd::Done);
        const qint32 left = qint32(limitAt - at);
        if (left <= 0)
            return done(WaitEnd::Limit);
        // Sleep on the event loop until bytes come, the port fails, the line has been
        // idle long enough or the limit is reached.
        deadline.start(int(qMin<quint32>(quiet - idle, quint32(left))));
        woken = false;
        loop.exec();
        deadline.stop();
        if (!self)
            return WaitEnd::Gone;
        if (!woken)
            return done(WaitEnd::Interrupted); // the loop was ended from outside (the program is quitting)
    }
}

QString TCom::takePortError()
{
    return std::exchange(m_portError, QString());
}
