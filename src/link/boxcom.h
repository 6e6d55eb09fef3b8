#pragma once

#include "boxreply.h"
#include "portlist.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <functional>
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
// after its wait gave up still land in it. They never land in the next reply: with no
// framing on the line, a rest that started the next reply would pass for the box's answer
// to it. So a request goes out only onto a quiet line. After a reply that did not come
// whole, and after bytes that nobody awaited (a surplus beyond a reply, bytes while no
// reply was in progress), the next request first waits until the line has been silent
// for the previous reply's idle timeout, and after a reply that did not come whole for
// one idle timeout more (at most kSettleMargin): one idle timeout ended the reply, the
// other lets its rest, or a reply that came late, pass. For a reply that had begun to
// come, that margin of silence also follows the moment its wait gave up. What is still
// waiting then is thrown away. A line that does not fall quiet within the previous
// reply's overall limit past that wait gets the request all the same, but its reply is
// unsettled and never counts as whole.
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

    // Waits for the reply in progress and for the line to be quiet (see above), then starts
    // a new reply of `length` bytes and sends the access code and the command byte. A null
    // reply when the port is closed, or failed during the wait: nothing was sent then.
    // `previousComplete`, when given, says whether the reply waited for came whole.
    TBoxReply SendCommand(uchar command, qint32 length, quint32 idleTimeout, bool *previousComplete = nullptr);
    void SendByte(uchar b);
    void SendParams(const QByteArray &params);
    // Waits for the reply in progress; true when it came whole (TBoxReply::whole).
    bool WaitReply();
    // Waits for `reply` while it is the reply in progress; whether it came whole.
    bool Await(const TBoxReply &reply);
    // Whether the reply in progress was cut off by its overall limit before it was complete.
    bool ReplyCut() const { return m_reply && m_reply->cut(); }
    // The most a reply may take from its request on: three times its line time at the
    // box's line rate (11 bits a byte) plus its idle timeout. A box that answers within
    // its idle timeout and then sends at the line rate always ends well inside it.
    static quint32 ReplyTimeLimit(qint32 length, quint32 idleTimeout);
    // The most the wait for a quiet line adds to the idle timeout after a reply that did
    // not come whole.
    static constexpr quint32 kSettleMargin = 500;

    // Ends the reply in progress where it stands, without waiting: later bytes are thrown
    // away, and make the next request wait for a quiet line.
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
    // How a wait on the line ended.
    enum class WaitEnd { Quiet, Done, Limit, Closed, Interrupted, Gone };

    // 1-based place of a port name in the list (0: not there, or no "COM" in it).
    quint32 portIndex(const QByteArray &name) const;
    // Takes its own hold on the reply: the link may start another while events run.
    bool WaitForBytes(std::shared_ptr<TReplyBuffer> reply, quint32 timeout);
    // Runs the event loop until the line has been silent for `quiet` ms, counted from the
    // last activity but not from before `since` (Quiet), `done` holds (Done), the link's
    // clock reaches `limitAt` (Limit), the port closes or fails (Closed), the loop is
    // ended from outside (Interrupted: the program is quitting) or the link goes away
    // (Gone: nothing may be touched then).
    WaitEnd waitOnLine(quint32 quiet, quint32 since, quint32 limitAt, const std::function<bool()> &done);
    // Before a request: waits for a quiet line when the last exchange left it in doubt,
    // then throws away what is waiting. False when the line did not fall quiet in time;
    // `gone` when the link went away meanwhile.
    bool settleLine(bool previousWhole, qint32 length, quint32 idleTimeout, bool *gone);
    // Bytes were thrown away: a surplus, or bytes that no reply awaited.
    void noteStray();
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
    bool m_stray = false;     // bytes were thrown away since the last request went out
    QString m_portError;
    int m_waitDepth = 0;
};
