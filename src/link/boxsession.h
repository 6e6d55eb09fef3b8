#pragma once

#include "boxreply.h"
#include "boxrequests.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class TCom;

// The records the session keeps for the program to read.
constexpr int kStatusBufferSize = BoxRequest::kStatusLength;
constexpr int kTableBufferSize = 6144;

// How long the line may be silent before each reply ends (ms): the box's own timings. Only
// tests change them, to shorten the wait for a box that stays silent.
struct TBoxTimeouts {
    quint32 boxInfo = BoxRequest::kBoxInfoTimeout;
    quint32 checkSums = BoxRequest::kCheckSumsTimeout;
    quint32 loggerData = BoxRequest::kLoggerDataTimeout;
    quint32 erase = BoxRequest::kEraseTimeout;
    quint32 status = BoxRequest::kStatusTimeout;
    quint32 block = BoxRequest::kBlockTimeout;
};

// The box's requests on top of the link: one operation per request, each sending it and
// returning its reply, which owns its bytes and knows whether it came whole. An operation
// does not wait for its own reply (Await does); the link still lets the reply in progress
// finish before the next request goes out, so a request that nobody awaited completes
// first.
//
// Two records belong to the session: StatusBuffer takes every status reply and
// TableBuffer the blocks of the table memory, each as its bytes come, also when they come
// late, so the program reads the newest of them whenever it looks. A reply whose request
// went onto a line that did not fall quiet (TBoxReply::unsettled) lands in neither.
class TBoxSession : public QObject
{
    Q_OBJECT
public:
    explicit TBoxSession(TCom &com, QObject *parent = nullptr);

    TCom &link() const { return m_com; }

    // (Re)opens the configured port at the box's line rate; an empty text on success.
    QString Open(const QByteArray &portName);
    bool isOpen() const;
    // The text of a port failure since the last call, or empty.
    QString takePortError();

    // The box's identity: its software name, up to 201 bytes.
    TBoxReply ReadBoxInfo();
    // Table and program checksums, 8 bytes, least significant byte first.
    TBoxReply ReadCheckSums();
    // The logger data: up to 8192 bytes of 32-byte records.
    TBoxReply ReadLoggerData();
    // Erases the log; the box confirms with one byte.
    TBoxReply EraseLog();
    // The 114-byte status record; it also lands in StatusBuffer.
    TBoxReply ReadStatus();
    // 32 bytes of the table memory at `address`; they also land in TableBuffer there.
    TBoxReply ReadMemoryBlock(quint16 address);
    // The whole table memory, block by block, into TableBuffer; reports 0..100. Empty on
    // success, else "Box not responding".
    QString ReadTables(const std::function<void(int)> &progress);

    // Waits for `reply` if it is still coming; whether it came whole (TBoxReply::whole).
    bool Await(const TBoxReply &reply);

    // The idle timeouts the requests use; the box's unless a test set others.
    TBoxTimeouts Timeouts;

    std::array<uchar, kStatusBufferSize> StatusBuffer{};
    std::array<uchar, kTableBufferSize> TableBuffer{};

private:
    TBoxReply extended(const QByteArray &params, qint32 length, quint32 idleTimeout);
    // A block request; with `previousComplete` given, its parameters go out only when the
    // reply before it came whole.
    TBoxReply memoryBlock(quint16 address, bool *previousComplete);
    // Copies the bytes of `m_landing` that have come into the record they belong to.
    void land();

    TCom &m_com;
    // The reply whose bytes also go into one of the session's records, and where.
    TBoxReply m_landing;
    uchar *m_landingPlace = nullptr;
};
