#pragma once

// Runs the box emulator for a test: starts vindra-boxsim with the given options, reads the
// pseudo-terminal path it prints, and ends it when the object goes away.

#include <QProcess>
#include <QString>
#include <QStringList>

class BoxSimProcess
{
public:
    explicit BoxSimProcess(const QStringList &options);
    ~BoxSimProcess();

    bool started() const { return !m_path.isEmpty(); }
    QString path() const { return m_path; }          // the pseudo-terminal to open
    QString errorOutput();                          // what the emulator printed on stderr
    // Waits for the next path line (after a hang-up and reconnect).
    QString waitForNextPath(int ms);

private:
    QString readPathLine(int ms);
    QProcess m_process;
    QString m_path;
    QByteArray m_stdout;
};
