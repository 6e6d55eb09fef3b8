#pragma once

#include <QStringList>
#include <functional>

class TBoxSession;

// One cycle of the live status display: show the texts of the status record as it stands
// now (the reply to the previous cycle's request), then send the next ReadStatus request,
// which first waits for the previous reply to finish. The status monitor and the
// command-line companion both run it every 200 ms.
void statusCycle(TBoxSession &box, const std::function<void(const QStringList &texts)> &show);
