#pragma once

#include "workspace.h"

#include <QSize>
#include <QString>

// vindra-plotview REC.csv --workspace WS.vws [--export-all DIR [--format png|svg|pdf]
// [--size WxH]] [--save-workspace OUT.vws] [--alias OLD=NEW]...: every view of the workspace
// applied to the recording, written to files without a window, and the workspace as applied
// (the aliases given included) saved.

struct TExportAllRequest {
    QString recording;
    TWorkspace workspace; // the aliases of --alias added
    QString folder;       // empty: no views are written
    QString format = QStringLiteral("png");
    QSize size;
    QString saveTo; // empty: the workspace is not saved
};

// The exit status: 0 when every file was written; 1 when the recording cannot be read or a
// file cannot be written; 2 when the recording lacks names the workspace uses (one line
// naming every one) or a view cannot be made of it (an expression with a fault). Problems
// go to standard error, one line each.
int exportAll(const TExportAllRequest &request);
