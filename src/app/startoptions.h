#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The program's own command line: `vindra [FILE]`, FILE a reference (.prm) or comparison
// (.cmp) file that is opened once the password dialog has been answered.
struct TStartOptions {
    std::optional<int> exitStatus; // set when the program ends at once (help, version, error)
    QString file;                  // absolute path, empty for none
    QString language;              // --language: "da", "en", or empty for the configured one
};

// `beforeApplication`: the raw arguments, read before the application object exists, so
// that --help and --version answer without a screen; nothing else is judged then, since
// Qt's own options (-platform, -style ...) are still among them. Afterwards the
// application's arguments, with Qt's options taken out, are read in full.
TStartOptions parseStartOptions(const QStringList &arguments, bool beforeApplication = false);
