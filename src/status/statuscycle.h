#pragma once

#include "boxreply.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

class TBoxSession;

// What one cycle of the live status display got from the box: whether the box answered
// the request of the cycle before, and if so the record it sent.
struct StatusCycleResult
{
    // The reply to the previous cycle's request came whole. A short reply is no answer, nor
    // one that was still coming when the cycle looked, nor one whose request went onto a
    // line that did not fall quiet, and neither is a cycle with no request before it (the
    // first one, or one after the port failed): nothing old ever passes for new, and no
    // rest of one reply passes for the start of another.
    bool answered = false;
    // The reply's 114 bytes when answered, else empty.
    QByteArray record;
};

// One cycle of the live status display: waits for the reply to the previous cycle's
// request (`pending`) if it is still coming, shows the texts of the status record as it
// stands now, then sends the next ReadStatus request and keeps it in `pending` for the
// next cycle. The status monitor runs it every 200 ms.
StatusCycleResult statusCycle(TBoxSession &box, TBoxReply &pending,
                              const std::function<void(const QStringList &texts)> &show);
