#pragma once

#include <QFont>
#include <QString>

// The font in which `text` fits into `width` pixels: `base`, or the same a pixel smaller
// at a time, but never smaller than `minPixelSize`. For value fields whose text may be
// wider than the field: drawn smaller, rather than cut off.
QFont fittingFont(const QFont &base, const QString &text, int width, int minPixelSize);
