#pragma once

#include "config.h"
#include "maindata.h"

#include <QByteArrayView>
#include <QString>

// Writes one part of the reference record (the reference log or the tables) back into the
// reference file at its offset: the whole file is read, only that part replaced and the
// result saved as every file is (writeFileAtomically), so the rest of the file keeps its bytes and a
// failed write leaves the old file whole. The file keeps its length unless the part lies
// past its end. False with the reason on failure.
bool writeReferencePart(const QString &path, int offset, QByteArrayView part, QString *reason = nullptr);

// Whether the record held may be written into the file named by the configuration: only a
// record read from exactly that file, never one of another origin (a comparison file, a
// refused file, or nothing at all).
bool recordBelongsToReferenceFile(const TMainData &data, const TCnfVars &cfg);
