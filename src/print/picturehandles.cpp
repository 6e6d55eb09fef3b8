/*
 * Finds the resize handle under a point and the size a handle drag gives.
 */
#include "picturehandles.h"

#include <algorithm>

TResizeHandle handleAt(QSize size, QPoint pos)
{
    const int w = size.width();
    const int h = size.height();
    const int x = pos.x();
    const int y = pos.y();
    // Strict comparisons make the edge zones 4 pixels deep, x from 96 to 99 for width 100, and the
    // middle zones 9 pixels wide, 46 to 54.
    const bool nearRight = x > w - 5;
    const bool nearBottom = y > h - 5;
    if (nearRight && nearBottom)
        return TResizeHandle::Corner;
    if (nearBottom && w / 2 - 5 < x && x < w / 2 + 5)
        return TResizeHandle::Bottom;
    if (nearRight && h / 2 - 5 < y && y < h / 2 + 5)
        return TResizeHandle::Right;
    return TResizeHandle::None;
}

QSize resizedBy(TResizeHandle handle, QSize size, QPoint pos)
{
    // Positions are relative to the picture's top-left corner, so they are the new width and
    // height directly.
    const int x = std::max(pos.x(), kMinPictureSide);
    const int y = std::max(pos.y(), kMinPictureSide);
    switch (handle) {
    case TResizeHandle::Corner: return QSize(x, y);
    case TResizeHandle::Bottom: return QSize(size.width(), y);
    case TResizeHandle::Right: return QSize(x, size.height());
    case TResizeHandle::None: break;
    }
    return size;
}
