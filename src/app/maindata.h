#pragma once

#include "boxinfo.h"
#include "comparisonfile.h"
#include "fullloadcurve.h"
#include "logdata.h"
#include "panels.h"
#include "refimage.h"

// Everything the main window owns about the box and the reference: the box identity and
// raw log, both channel sets and curves, the reference record with its checksums, and the
// texts and colours of both panels. The steps of the comparison run and of the comparison
// and reference loads work on it without any window, so the program and the command-line
// companion share them.
struct TMainData {
    TBoxInfo BoxInfo;
    TBoxLog BoxLog{};
    TLogData BoxData;
    TLogData RefData;
    TFullLoadCurve BoxCurve;
    TFullLoadCurve RefCurve;
    TRefImage RefImage;
    quint32 RefProgramSum = 0;
    quint32 RefTableSum = 0;
    TPanels Panels;
    // The file the reference record was read from: a .prm file, or a comparison file whose
    // first part it is; empty while it holds no file's content. Only a record read from the
    // reference file may ever be written back into it.
    QString RefOrigin;

    // Decodes the first `recordCount` records of the raw log into BoxData and shows the
    // byte count. The count is clamped to 0..256, whatever a file claimed.
    void CalcBoxData(int recordCount);
    // The box's checksums against the reference's: their texts, green where they match.
    void judgeCheckSums();
    // Statistics and panel texts of both sets, then both full-load curves.
    void fillPanelsAndCurves();
    // Checksums, software name and reference log of the record held.
    void ConvertPRMData();
    // After the reference dialog: "0 Bytes", the chosen path, then the file's bytes over
    // the record and ConvertPRMData. TooShort leaves the record and the derived values
    // as they were.
    TPrmRead loadReference(const QString &path, QByteArrayView fileBytes);
    // The same, reading the file itself; CannotOpen, with `reason` set, when it cannot be
    // read or is no regular file.
    TPrmRead loadReferenceFile(const QString &path, QString *reason = nullptr);
    // The load sequence of a comparison file, from its bytes; `path` is shown as FileName.
    // A file too short to hold a reference (as for a .prm file) is refused: TooShort, and
    // nothing changes.
    TPrmRead loadComparison(const QString &path, QByteArrayView fileBytes);
    // The 82136 bytes of a comparison file for the present data.
    QByteArray comparisonFile() const;

private:
    // The reference panel's file fields, and the conversion of a record that was read.
    TPrmRead referenceRead(const QString &path, TPrmRead result);
};
