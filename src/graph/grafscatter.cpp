#include "grafscatter.h"

#include "grafmodel.h"

#include <algorithm>

qint64 TScatterSet::count() const
{
    qint64 n = std::min(X.Count, Y.Count);
    if (Z.Data)
        n = std::min(n, Z.Count);
    if (T.Data)
        n = std::min(n, T.Count);
    return std::max<qint64>(n, 0);
}

QString scatterMergeNote()
{
    return QStringLiteral("Marks on one pixel show their mean");
}

QRgb scatterColour(double, double, double)
{
    return kScatterMissingZ;
}

void fitScatterRanges(TGrafModel &)
{
}
