#include "fittingfont.h"

#include <QFontInfo>
#include <QFontMetrics>

QFont fittingFont(const QFont &base, const QString &text, int width, int minPixelSize)
{
    if (QFontMetrics(base).horizontalAdvance(text) <= width)
        return base;
    QFont f = base;
    // A font given in points shrinks by pixels from the size it is drawn at.
    if (f.pixelSize() <= 0)
        f.setPixelSize(QFontInfo(base).pixelSize());
    while (f.pixelSize() > minPixelSize && QFontMetrics(f).horizontalAdvance(text) > width)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}
