#include "refwrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool writeReferenceRecord(const QString &path, const TRefImage &record, QString *reason)
{
    const auto fail = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return fail(in.errorString());
    QByteArray content = in.readAll();
    in.close();
    if (!QFileInfo(path).isWritable())
        return fail(QStringLiteral("the file is read-only"));
    if (content.size() < TRefImage::kSize)
        content.resize(TRefImage::kSize);
    std::copy(record.bytes.begin(), record.bytes.end(), content.begin());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    if (out.write(content) != content.size()) {
        out.cancelWriting();
        return fail(out.errorString());
    }
    if (!out.commit())
        return fail(out.errorString());
    return true;
}

bool recordBelongsToReferenceFile(const TMainData &data, const TCnfVars &cfg)
{
    return !data.RefOrigin.isEmpty() && data.RefOrigin == cfg.PrmFileName();
}
