#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QSerialPort;

// The serial port as the link needs it: open a device with the box's line settings,
// queued writes that go out in order, the count of bytes waiting, reads that never block,
// discarding the input, and a signal for received characters.
//
// A port whose device goes away (a USB adapter pulled, the other end of a pseudo-terminal
// hung up) is closed at the first error and reported once through failed(); the port
// would otherwise keep reporting the same error at full processor load.
class TSerialPort : public QObject
{
    Q_OBJECT
public:
    explicit TSerialPort(QObject *parent = nullptr);
    ~TSerialPort() override;

    // 8 data bits, no parity, 2 stop bits, no flow control, DTR and RTS off. On failure
    // returns false with the system's reason.
    bool open(const QString &device, qint32 baud, QString *reason);
    void close();
    bool isOpen() const;

    // Hands the bytes to the port; they go out after every earlier write. False when the
    // port is closed or refused them.
    bool write(const QByteArray &bytes);
    qint64 bytesWaiting() const;
    // Reads at most n of the bytes already received.
    qint64 read(uchar *dest, qint64 n);
    void discardInput();

    // "Error " followed by the system's error number for a reason that has one, else by
    // the reason itself.
    static QString errorText(const QString &reason);
    // An error text of errorText() with the system's message for its number added:
    // "Error 25 (Inappropriate ioctl for device)". Any other text comes back as it is.
    static QString describedErrorText(const QString &text);

signals:
    void charsReceived();
    void failed(const QString &errorText);

private:
    void onError(int error);

    QSerialPort *m_port;
    bool m_failed = false;
};
