#include "serialport.h"

#include <QRegularExpression>
#include <QSerialPort>
#include <QTimer>

#include <cstring>

TSerialPort::TSerialPort(QObject *parent)
    : QObject(parent)
    , m_port(new QSerialPort(this))
{
    connect(m_port, &QSerialPort::readyRead, this, [this] {
        if (!m_failed)
            emit charsReceived();
    });
    connect(m_port, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { onError(int(e)); });
}

TSerialPort::~TSerialPort() = default;

bool TSerialPort::open(const QString &device, qint32 baud, QString *reason)
{
    if (m_port->isOpen())
        m_port->close();
    m_failed = false;
    m_port->setPortName(device);
    m_port->setBaudRate(baud);
    m_port->setDataBits(QSerialPort::Data8);
    m_port->setParity(QSerialPort::NoParity);
    m_port->setStopBits(QSerialPort::TwoStop);
    m_port->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port->open(QIODevice::ReadWrite)) {
        if (reason)
            *reason = m_port->errorString();
        m_port->clearError();
        return false;
    }
    // A pseudo-terminal has no modem lines and refuses these; that is no error here.
    m_port->setDataTerminalReady(false);
    m_port->setRequestToSend(false);
    m_port->clearError();
    m_port->clear(QSerialPort::AllDirections);
    return true;
}

void TSerialPort::close()
{
    if (m_port->isOpen())
        m_port->close();
    m_port->clearError();
}

bool TSerialPort::isOpen() const
{
    return m_port->isOpen() && !m_failed;
}

bool TSerialPort::write(const QByteArray &bytes)
{
    if (!isOpen())
        return false;
    return m_port->write(bytes) == bytes.size();
}

qint64 TSerialPort::bytesWaiting() const
{
    return isOpen() ? m_port->bytesAvailable() : 0;
}

qint64 TSerialPort::read(uchar *dest, qint64 n)
{
    if (!isOpen() || n <= 0)
        return 0;
    return m_port->read(reinterpret_cast<char *>(dest), n);
}

void TSerialPort::discardInput()
{
    if (!isOpen())
        return;
    m_port->readAll();
    m_port->clear(QSerialPort::Input);
}

QString TSerialPort::errorText(const QString &reason)
{
    // The port reports the system's message for the errno it met; find the number back.
    for (int e = 1; e < 256; ++e) {
        if (QString::fromLocal8Bit(std::strerror(e)) == reason)
            return QStringLiteral("Error %1").arg(e);
    }
    return QStringLiteral("Error ") + reason;
}

QString TSerialPort::describedErrorText(const QString &text)
{
    static const QRegularExpression kNumbered(QStringLiteral("^Error ([0-9]{1,3})$"));
    const QRegularExpressionMatch m = kNumbered.match(text);
    if (!m.hasMatch())
        return text;
    return text + QStringLiteral(" (") + QString::fromLocal8Bit(std::strerror(m.captured(1).toInt())) + QLatin1Char(')');
}

void TSerialPort::onError(int error)
{
    switch (QSerialPort::SerialPortError(error)) {
    case QSerialPort::NoError:
    case QSerialPort::UnsupportedOperationError: // modem lines of a pseudo-terminal
    case QSerialPort::TimeoutError: return;
    case QSerialPort::OpenError:
    case QSerialPort::NotOpenError: return; // reported by open() itself, or a call on a closed port
    default: break;
    }
    if (m_failed || !m_port->isOpen())
        return;
    m_failed = true;
    const QString text = errorText(m_port->errorString());
    // Close once the port's own notification has returned; from here on the port counts
    // as closed and its further errors are ignored.
    QTimer::singleShot(0, this, [this] {
        if (m_failed)
            close();
    });
    emit failed(text);
}
