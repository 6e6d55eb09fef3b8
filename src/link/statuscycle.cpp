/*
 * Shows the current status record's texts, then requests the next record.
 */
#include "statuscycle.h"

#include "boxsession.h"
#include "statustext.h"

void statusCycle(TBoxSession &box, const std::function<void(const QStringList &texts)> &show)
{
    show(statusTexts(box.StatusBuffer.data()));
    box.ReadStatus();
}
