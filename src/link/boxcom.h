#pragma once

#include "boxreply.h"
#include "portlist.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>

class TSerialPort;
class TThreadedTimer;

// The link to the box as a transport: one serial port, one request at a time, and the
// reply in progress collected by the receive handler into a buffer of the link's own and
// awaited by waits that keep the user interface alive. A reply ends when all its bytes
// have come or when the line has been silent for its idle timeout; there is no framing
// and no retry. A reply that keeps trickling in is cut off at its overall limit
// (ReplyTimeLimit), so a box that sends one byte now and then cannot hold a command for
// minutes. What the requests mean is the box session's business (boxsession.h).
//
// A reply stays the reply in progress until the next request is sent: bytes that come
// after its wait gave up still land in it.
class TCom : public QObject
{
    Q_OBJECT
public:
    explicit TCom(QObject *parent = nullptr);
    ~TCom() override;

    // Takes the port list, once. Returns "No comports available" when the names do not
    // fit the system's port list (no port is listed then), else an empty text.
    QString takePortList();
    QString takePortList(const QList<TPortEntry> &ports);
    // Leaves the machine's port list to be taken when it is first used, or by
    // takeDeferredPortList, whichever comes first: listing the machine's devices takes
    // milliseconds that a starting program would rather spend on its first paint. A list
    // taken with takePortList in between replaces it.
    void deferPortList();
    // Takes a deferred list now if no use has taken it yet, and returns what takePortList
    // returned for it; that text is returned once, an empty text after it and when no list
    // was deferred.
    QString takeDeferredPortList();

    // Name of port `index` (1-based) with its colon turned into NUL; empty outside the list.
    QByteArray GetPortName(quint32 index) const;
    bool IsPortPresent(const QByteArray &name) const;
    quint32 PortCount() const;
    const QList<TPortEntry> &ports() const;

    // (Re)opens the configured port; an empty text on success, else the reason.
    QString OpenBoxLink(const QByteArray &configuredName, qint32 baud);
    bool isOpen() const;

    // Waits for the reply in progress, then starts a new reply of `length` bytes and sends
    // the access code and the command byte. A null reply when the port is closed, or
    // failed during the wait: nothing was sent then. `previousComplete`, when given, says
    // whether the reply waited for came whole.
    TBoxReply SendCommand(uchar command, qint32 length, quint32 idleTimeout, bool *previousComplete = nullptr);
    void SendByte(uchar b);
    void SendParams(const QByteArray &params);
    // Waits for the reply in progress; true when it is complete.
    bool WaitReply();
    // Waits for `reply` while it is the reply in progress; whether it is complete.
    bool Await(const TBoxReply &reply);
    // Whether the reply in progress was cut off by its overall limit before it was complete.
    bool ReplyCut() const { return m_reply && m_reply->cut(); }
    // The most a reply may take from its request on: three times its line time at the
    // box's line rate (11 bits a byte) plus its idle timeout. A box that answers within
    // its idle timeout and then sends at the line rate always ends well inside it.
    static quint32 ReplyTimeLimit(qint32 length, quint32 idleTimeout);

    // Ends the reply in progress where it stands, without waiting: later bytes are thrown
    // away.
    void EndReply();
    // The reply in progress (null after opening, until the first request).
    TBoxReply current() const { return TBoxReply(m_reply); }
    qint32 RxCount() const { return m_reply ? m_reply->received() : 0; }
    qint32 RxExpected() const { return m_reply ? m_reply->expected() : 0; }

    // The text of a port failure ("Error 5") since the last call, or empty. A failure
    // closes the port and ends the wait in progress; the next OpenBoxLink starts afresh.
    QString takePortError();

    // Sent in front of every command byte; set by the password dialog.
    QByteArray AccessCode;

    // The link's threaded timer: disabled, 10 ms, normal priority, no handler, so it never
    // ticks.
    TThreadedTimer *ThreadedTimer1 = nullptr;

    // Handler of the port's characters-received notification.
    void ComPort1RxChar();

signals:
    // A wait for the box began (true) or the last one ended (false).
    void waitingChanged(bool waiting);
    void portFailed(const QString &text);
    // Bytes of the reply in progress stored so far, after every receive event that stored
    // some.
    void replyProgress(qint32 received, qint32 expected);

private:
    // 1-based place of a port name in the list (0: not there, or no "COM" in it).
    quint32 portIndex(const QByteArray &name) const;
    // Takes its own hold on the reply: the link may start another while events run.
    bool WaitForBytes(std::shared_ptr<TReplyBuffer> reply, quint32 timeout);
    quint32 now() const;
    // What takePortList does. A deferred list is taken by the readers, which are const,
    // hence the list's members are mutable.
    QString setPortList(const QList<TPortEntry> &ports) const;
    void takeListIfDeferred() const;

    TSerialPort *m_port;
    QElapsedTimer m_clock;
    mutable QList<TPortEntry> m_ports;
    mutable quint32 m_portCount = 0;
    mutable bool m_portListDeferred = false;
    mutable QString m_deferredPortListError;
    // The reply in progress; null while the receiver is idle, which throws bytes away.
    std::shared_ptr<TReplyBuffer> m_reply;
    quint32 m_lastActivity = 0;
    quint32 m_rxTimeout = 0;
    quint32 m_rxDeadline = 0; // the reply's overall limit, on the link's clock
    QString m_portError;
    int m_waitDepth = 0;
};
