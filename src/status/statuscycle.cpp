#include "statuscycle.h"

#include "boxsession.h"
#include "statustext.h"

StatusCycleResult statusCycle(TBoxSession &box, TBoxReply &pending,
                              const std::function<void(const QStringList &texts)> &show)
{
    // The reply has had its 200 ms: unless the box is late this returns at once. A reply
    // of a port that was opened anew since is no longer awaited and stays as it came.
    StatusCycleResult result;
    result.answered = box.Await(pending) && pending.whole();
    if (result.answered)
        result.record = pending.bytes();
    show(statusTexts(box.StatusBuffer.data()));
    pending = box.ReadStatus();
    return result;
}
