#pragma once

#include "boxreply.h"

#include <QByteArray>
#include <QString>

class TBoxSession;

// What one poll got from the box: whether it answered the request of the poll before, and
// if so the record it sent.
struct TStatusPoll {
    // The reply to the previous request came whole. A short reply is no answer, nor one
    // that was still coming when the poll looked, nor one whose request went onto a line
    // that did not fall quiet, and neither is a poll with no request before it (the first
    // one, or one after the port failed): nothing old ever passes for new, and no rest of
    // one reply passes for the start of another.
    bool answered = false;
    // The reply's bytes when answered, else empty.
    QByteArray record;
    // How many bytes of that reply came, whole or not (0 without a request before).
    qint32 received = 0;
};

// Polls the box's status record, one request per cycle: a cycle first collects the reply
// to the request the cycle before sent (which has had the cycle's time to come), then
// sends the next request. Every reply also lands in the session's StatusBuffer. The status
// monitor and `vindra-cli status` both poll through it, every 200 ms.
class TStatusPoller
{
public:
    explicit TStatusPoller(TBoxSession &box);

    // Opens the port again when it is not open (it failed: a cable pulled), so polling
    // comes back by itself once the box is there again; the opening's error, or empty.
    QString reopen(const QByteArray &portName);
    // Waits for the reply to the last request if it is still coming (unless the box is
    // late it has come, and this returns at once) and tells what it brought. A reply of a
    // port that was opened anew since is no longer awaited and stays as it came.
    TStatusPoll collect();
    // Sends the next request; its reply is what the next collect() looks at.
    void request();
    // Lets the request on its way go: its reply is no news to the next collect().
    void forget() { m_pending = {}; }

private:
    TBoxSession &m_box;
    TBoxReply m_pending; // the request of the cycle before
};
