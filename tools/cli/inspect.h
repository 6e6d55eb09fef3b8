#pragma once

#include "maindata.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

enum class FileKind { Prm, Cmp };

// The kind of a file by its extension, any letter case.
std::optional<FileKind> fileKindOf(const QString &path);

// A file loaded the way the program loads it, starting from a freshly started program.
struct TInspection {
    FileKind kind = FileKind::Prm;
    TMainData data;
    QList<PanelField> fields; // the fields the load sequence writes, in panel order
};

// Loads `path`; on failure returns nothing and sets `error` to a one-line reason.
std::unique_ptr<TInspection> inspectFile(const QString &path, FileKind kind, QString &error);

QString inspectionText(const TInspection &in);
QString inspectionJson(const TInspection &in);
QString inspectionCsv(const TInspection &in);
