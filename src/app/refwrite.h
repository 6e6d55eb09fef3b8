#pragma once

#include "config.h"
#include "maindata.h"

#include <QString>

// Writes the reference record back into the reference file: the whole file is read, its
// first 67584 bytes replaced and the result saved through a temporary file and a rename,
// so a longer file keeps its bytes beyond the record and a failed write leaves the old
// file whole. A read-only file is refused, not replaced. False with the reason on failure.
bool writeReferenceRecord(const QString &path, const TRefImage &record, QString *reason = nullptr);

// Whether the record held may be written into the file named by the configuration: only a
// record read from exactly that file, never one of another origin (a comparison file, a
// refused file, or nothing at all).
bool recordBelongsToReferenceFile(const TMainData &data, const TCnfVars &cfg);
