#pragma once

#include <QByteArrayView>
#include <QString>
#include <QTextStream>

// Standard output and error as vindra-cli's commands use them.

// Standard error as a text stream, for lines that need no escaping.
inline QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}

// One line on standard error, "vindra-cli: <text>", and `status` back for the command to
// return. The text's control characters are escaped: it may carry names and expressions
// from files and from the command line, which must not reach a terminal as control
// sequences.
int cliFailure(const QString &text, int status = 1);

// Writes `bytes` whole to standard output and returns the command's exit status: 0, or 1
// when the output could not be written (a full disk, a closed descriptor, a reader gone
// while SIGPIPE is ignored), said as one line on standard error. Output that did not
// arrive is never reported as success.
int writeOutput(QByteArrayView bytes);

// A program started with standard input, output or error closed would hand those numbers
// to the next file it opens, and its output would land there (in a port, a comparison
// file). Each closed one is held by /dev/null opened read-only, so a write to a closed
// output fails (EBADF) as it should, and a read of a closed input ends at once.
void holdClosedStandardDescriptors();
