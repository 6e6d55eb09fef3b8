#pragma once

#include "report.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

// The report's HTML, with each picture named by `source` (its data inside the file, or a
// name the PDF's document resolves). Every text is escaped.
QByteArray reportHtmlWith(const TReport &report, const std::function<QString(const QImage &)> &source);

// The picture as PNG bytes: the same pixels give the same bytes.
QByteArray pngBytes(const QImage &image);
