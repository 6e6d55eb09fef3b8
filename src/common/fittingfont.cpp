#include "fittingfont.h"

#include <QFontMetrics>

QFont fittingFont(const QFont &base, const QString &text, int width, int minPixelSize)
{
    QFont f = base;
    while (f.pixelSize() > minPixelSize && QFontMetrics(f).horizontalAdvance(text) > width)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}
