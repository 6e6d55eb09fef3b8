#pragma once

#include "portlist.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <array>
#include <functional>

class TSerialPort;
class TThreadedTimer;

// The link to the box: one serial port, one request at a time, replies of known maximum
// length collected by the receive handler and awaited by waits that keep the user
// interface alive. A reply ends when all its bytes have come or when the line has been
// silent for its idle timeout; there is no framing and no retry. A reply that keeps
// trickling in is cut off at its overall limit (ReplyTimeLimit), so a box that sends one
// byte now and then cannot hold a command for minutes.
//
// A destination handed to SendCommand must stay valid until the next SendCommand,
// OpenBoxLink or ReadTables: a reply that comes late still lands in it.
class TCom : public QObject
{
    Q_OBJECT
public:
    explicit TCom(QObject *parent = nullptr);
    ~TCom() override;

    // Takes the port list, once. Returns "No comports available" when the names do not
    // fit the system's port list (no port is listed then), else an empty text.
    QString FormCreate();
    QString FormCreate(const QList<TPortEntry> &ports);

    // Name of port `index` (1-based) with its colon turned into NUL; empty outside the list.
    QByteArray GetPortName(quint32 index) const;
    bool IsPortPresent(const QByteArray &name) const;
    quint32 PortCount() const { return m_portCount; }
    const QList<TPortEntry> &ports() const { return m_ports; }

    // (Re)opens the configured port; an empty text on success, else the reason.
    QString OpenBoxLink(const QByteArray &configuredName, qint32 baud);
    bool isOpen() const;

    // Waits for the previous reply, arms the receiver for the new one and sends the access
    // code and the command byte. Returns whether the previous reply was complete; false at
    // once when the port is closed.
    bool SendCommand(uchar command, uchar *destination, qint32 length, quint32 idleTimeout);
    void SendByte(uchar b);
    void SendParams(const QByteArray &params);
    // Waits for the armed reply; true when it is complete.
    bool WaitReply();
    // Whether the armed reply was cut off by its overall limit before it was complete.
    bool ReplyCut() const { return m_rxCut; }
    // The most a reply may take from its request on: three times its line time at 19200
    // baud (11 bits a byte) plus its idle timeout. A box that answers within its idle
    // timeout and then sends at the line rate always ends well inside it.
    static quint32 ReplyTimeLimit(qint32 length, quint32 idleTimeout);
    // Reads the 6144-byte table block into TableBuffer, reporting progress 0..100.
    QString ReadTables(const std::function<void(int)> &progress);

    qint32 RxCount() const { return m_rxCount; }
    qint32 RxExpected() const { return m_rxExpected; }
    // A byte of the link's own, for a reply whose content nobody keeps (the erase
    // acknowledgement): valid for as long as the link lives.
    uchar *ScratchByte() { return m_replyBuffer.data(); }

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
    // Bytes of the armed reply stored so far, after every receive event that stored some.
    void replyProgress(qint32 received, qint32 expected);

private:
    // 1-based place of a port name in the list (0: not there, or no "COM" in it).
    quint32 portIndex(const QByteArray &name) const;
    bool WaitForBytes(qint32 count, quint32 timeout);
    quint32 now() const;
    void makeIdle();

    TSerialPort *m_port;
    QElapsedTimer m_clock;
    QList<TPortEntry> m_ports;
    quint32 m_portCount = 0;
    std::array<uchar, 101> m_replyBuffer{};
    quint32 m_lastActivity = 0;
    quint32 m_rxTimeout = 0;
    qint32 m_rxExpected = 0;
    qint32 m_rxCount = 0;
    uchar *m_rxDest = nullptr;
    quint32 m_rxDeadline = 0; // the armed reply's overall limit, on the link's clock
    bool m_rxCut = false;
    QString m_portError;
    int m_waitDepth = 0;
};
