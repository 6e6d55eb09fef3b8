#include "statuscycle.h"

#include "boxcom.h"
#include "boxrequests.h"
#include "linkbuffers.h"
#include "statustext.h"

void statusCycle(TCom &com, const std::function<void(const QStringList &texts)> &show)
{
    show(statusTexts(StatusBuffer.data()));
    com.SendCommand(BoxRequest::kExtended, StatusBuffer.data(), BoxRequest::kStatusLength, BoxRequest::kStatusTimeout);
    com.SendParams(BoxRequest::ReadStatus());
}
