#pragma once

#include <QStringList>

// vindra-cli report FILE.csv [--against OTHER.csv] [--workspace WS.vws] [--alias OLD=NEW]...
// [--mass KG] [--cda M2] [--crr C] [--pressure HPA] [--speed EXPR] [--stamp] --out R.html|R.pdf
int driveReportCommand(const QStringList &args);
