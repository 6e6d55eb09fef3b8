#pragma once

#include <QPoint>
#include <QSize>

// The resize handles of a picture on the preview page: the bottom-right corner, the
// middle of the bottom edge and the middle of the right edge, each reaching 4 pixels in.
enum class TResizeHandle { None, Corner, Bottom, Right };

// The smallest width and height a picture can be dragged to, so that it never vanishes
// and can always be grabbed again.
inline constexpr int kMinPictureSide = 8;

// The handle under `pos` (relative to the picture's top-left corner) of a picture of
// `size`; the corner wins over the edges.
TResizeHandle handleAt(QSize size, QPoint pos);

// The picture's size while `handle` is dragged to `pos` (relative to the picture): the
// dragged edges follow the mouse, never below kMinPictureSide, so a handle dragged past
// the left or top edge leaves the smallest picture.
QSize resizedBy(TResizeHandle handle, QSize size, QPoint pos);
