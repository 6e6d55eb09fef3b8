#pragma once

#include "grafmodel.h"

#include <QColor>
#include <QString>
#include <optional>

constexpr int kVectorUnitsPerPixel = 4;

// How one picture is drawn beside what the model holds: the look of a printed or saved
// picture comes through here, so a paint never changes the model to get it.
struct TRenderOptions {
    // Draw long lines per pixel column (first, lowest, highest and last point of each
    // column): the same picture as drawing every point, at a cost that follows the width.
    bool decimate = true;
    // For a vector file (SVG, PDF): lines as whole polylines cut to the plot area, decimated
    // per column of a grid kVectorUnitsPerPixel times finer than the pixels, so the file
    // stays small for any number of points and sharp when enlarged.
    bool vector = false;
    // Replace the model's background, text and grid colours and its caption.
    std::optional<QColor> Color, FontColor, GridColor;
    std::optional<QString> Caption;

    // The print look: white background, black text and grid, `caption` as the title.
    static TRenderOptions printLook(const QString &caption);
};

// The colours and caption one paint uses.
struct TGrafLook {
    QColor Color, GridColor, FontColor;
    QString Caption;
};
TGrafLook lookOf(const TGrafModel &model, const TRenderOptions &options);
