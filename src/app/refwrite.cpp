#include "refwrite.h"

#include "filesave.h"

#include <QFile>

bool writeReferencePart(const QString &path, int offset, QByteArrayView part, QString *reason)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = in.errorString();
        return false;
    }
    QByteArray content = in.readAll();
    in.close();
    if (content.size() < offset + part.size())
        content.resize(offset + part.size(), '\0');
    std::copy(part.begin(), part.end(), content.begin() + offset);
    return saveFile(path, content, reason);
}

bool recordBelongsToReferenceFile(const TMainData &data, const TCnfVars &cfg)
{
    return !data.RefOrigin.isEmpty() && data.RefOrigin == cfg.PrmFileName();
}
