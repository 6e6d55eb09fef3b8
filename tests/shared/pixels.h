#pragma once

// Looking for a colour in a picture around a point, where antialiasing or the end of a stroke
// may put it a pixel or two away from where the drawing's mapping says.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>

// Whether `colour` (its red, green and blue) shows at `at` or within `reach` of it: up to
// reach.width() pixels to either side and reach.height() up or down. Places outside the
// picture do not count.
inline bool hasColourNear(const QImage &image, QPoint at, const QColor &colour, QSize reach)
{
    for (int dy = -reach.height(); dy <= reach.height(); ++dy)
        for (int dx = -reach.width(); dx <= reach.width(); ++dx) {
            const QPoint p = at + QPoint(dx, dy);
            if (image.rect().contains(p) && QColor(image.pixel(p)) == colour)
                return true;
        }
    return false;
}

// The same within `reach` pixels every way.
inline bool hasColourNear(const QImage &image, QPoint at, const QColor &colour, int reach)
{
    return hasColourNear(image, at, colour, QSize(reach, reach));
}
