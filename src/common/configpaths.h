#pragma once

#include <QString>

// Where the program keeps its configuration, every path named once: the folder
// $XDG_CONFIG_HOME/vindra (~/.config/vindra by default) and what lies in it. The program,
// `vindra-cli` and the tests all take their paths from here.

// $XDG_CONFIG_HOME/vindra
QString configFolder();

// The configuration record, Vindra.cfg (see config.h).
QString configFilePath();
// The folder of the last status recording, one line in recording-folder.
QString recordingFolderFilePath();
// The folder of the monitor's auto-recordings, one line in auto-record-folder.
QString autoRecordFolderFilePath();
// The status values' limits, status-limits.json (see statuslimits.h).
QString statusLimitsFilePath();
// The plot window's choices (the time axis), plot-view.json (see config.h).
QString plotViewFilePath();
// The user's computed channels, channels.json (see channelstore.h).
QString channelsFilePath();
// The language the "Sprog" menu chose, one line in language (see language.h).
QString languageFilePath();
// The folder of the links that give ports a fixed name, ports/ (see portlist.h).
QString namedPortsDir();
