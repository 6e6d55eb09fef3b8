#pragma once

#include "graflook.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The picture of a graph as an image of `size`, white beneath, drawn with `options`.
QImage renderPicture(const TGrafModel &model, const QSize &size, const TRenderOptions &options);

// The picture formats a graph saves, told by the file name's extension in any letter case.
enum class TPictureFormat { Unknown, Bmp, Png, Svg, Pdf };
TPictureFormat pictureFormatOf(const QString &fileName);

// Writes the picture of `size` to `fileName` in the format its extension names: a Windows
// bitmap or PNG of the pixels, or an SVG or one-page PDF of vector lines (decimated per
// column of the vector grid, so a file of a line of millions of points stays small) and
// text. The file is written whole or not at all. Returns an error text, empty on success.
QString savePicture(const TGrafModel &model, const QSize &size, const TRenderOptions &options, const QString &fileName);

// The samples of every drawn line that lie inside the visible X range, as CSV (UTF-8, "."
// as decimal point): a header, then one row a sample: the line's name, its X and its Y in
// axis units. The columns are named after the axes with their units: "X (Min)", "Y (RPM)".
// With the scatter layer on: the points drawn inside the visible X and Y ranges, one row a
// point, under a header naming X, Y, Z (the axes' labels and ZLabel) and the time (TLabel)
// where a set has times; a first column names the set where there are several.
QByteArray visibleDataCsv(const TGrafModel &model);

// Writes visibleDataCsv to `fileName`, whole or not at all; an error text, empty on success.
QString saveVisibleData(const TGrafModel &model, const QString &fileName);
