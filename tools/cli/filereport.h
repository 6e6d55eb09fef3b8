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
struct TFileReport {
    FileKind kind = FileKind::Prm;
    TMainData data;
    QList<TPanelField> fields; // the fields the load sequence writes, in panel order
};

// Loads `path`; on failure returns nothing and sets `error` to a one-line reason.
std::unique_ptr<TFileReport> loadFileReport(const QString &path, FileKind kind, QString &error);

QString reportText(const TFileReport &in);
QString reportJson(const TFileReport &in);
QString reportCsv(const TFileReport &in);
