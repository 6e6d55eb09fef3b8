#include "refwrite.h"

#include "filesave.h"
#include "regularfile.h"

#include <limits>

bool writeReferencePart(const QString &path, int offset, QByteArrayView part, QString *reason)
{
    // The whole file, as large as it is when it is opened: a regular file only, so no pipe
    // holds the command and no device is read without end.
    std::optional<QByteArray> read = readRegularFile(path, std::numeric_limits<qint64>::max(), reason);
    if (!read)
        return false;
    QByteArray content = std::move(*read);
    if (content.size() < offset + part.size())
        content.resize(offset + part.size(), '\0');
    std::copy(part.begin(), part.end(), content.begin() + offset);
    return writeFileAtomically(path, content, reason);
}

bool recordBelongsToReferenceFile(const TMainData &data, const TCnfVars &cfg)
{
    return !data.RefOrigin.isEmpty() && data.RefOrigin == cfg.PrmFileName();
}
