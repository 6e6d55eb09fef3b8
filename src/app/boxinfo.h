#pragma once

#include <QByteArray>
#include <QString>
#include <array>

// The box's identity as a comparison run gathers it, stored as one block in the
// comparison file:
//   0   4    SampleCount  samples of the box's data set, signed, little-endian
//   4   4    TableSum     first four bytes of the checksum reply, little-endian
//   8   4    ProgramSum   last four bytes of the checksum reply
//   12  201  SWName       the identity reply, text padded with NUL bytes
//   213 3    padding
struct TBoxInfo {
    static constexpr int kSize = 216;
    static constexpr int kSampleCountOffset = 0, kTableSumOffset = 4, kProgramSumOffset = 8;
    static constexpr int kSWNameOffset = 12, kSWNameSize = 201;

    std::array<uchar, kSize> bytes{};

    qint32 SampleCount() const;
    void setSampleCount(qint32 v);
    quint32 TableSum() const;
    void setTableSum(quint32 v);
    quint32 ProgramSum() const;
    void setProgramSum(quint32 v);
    uchar *SWName() { return bytes.data() + kSWNameOffset; }
    const uchar *SWName() const { return bytes.data() + kSWNameOffset; }
    // The software name up to its first NUL, 8-bit characters read as Latin-1.
    QString SWNameText() const;
    // Stores `text` padded with NUL bytes to 201 bytes (cut when longer).
    void setSWNameText(const QByteArray &text);
};
static_assert(sizeof(TBoxInfo) == TBoxInfo::kSize);
