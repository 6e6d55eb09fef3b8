#pragma once

#include "pagegeometry.h"

#include <QRect>

// The flow layout of pictures on the preview page: where the next picture goes, the gaps
// that spread pictures of the last added size evenly, and how moving or taking back a
// picture shifts the layout cursor. All values are page pixels at `Ppi`.
struct TPageLayout {
    explicit TPageLayout(int ppi = TPageGeometry::kDpi, int pageWidth = TPageGeometry::kWidth,
                         int pageHeight = TPageGeometry::kHeight);

    int Ppi;
    int PageWidth; // the page's client size
    int PageHeight;

    int NextLeft = 0;   // horizontal layout cursor
    int NextRowTop = 0; // top of the next row; 0 while not yet known
    int RowTop = 0;     // top of the current row, above its gap
    int GapX = 0;
    int GapY = 0;
    int UsableWidth = 0; // the page less its margins
    int UsableHeight = 0;

    // The left margin in whole pixels; the layout starts there.
    int M() const;

    // Sets UsableWidth/Height and the gaps that fit as many w x h pictures as the usable
    // area holds, each column and row with room to spare between and around them. Sizes
    // below 1 count as 1.
    void ComputeGaps(int w, int h);

    // Moves `p` (its size kept) to the next free place and advances the layout cursor; a
    // picture that would end past the right margin starts a new row.
    void PlaceImage(QRect &p);

    // Starts the layout afresh at the top-left margin corner.
    void Restart();

    // The user moved `p`: the next picture goes 5 pixels to its right, the next row 5
    // pixels below it. The current row's top stays, so the next picture lines up with it.
    void PictureMoved(const QRect &p);

    // The last picture, at `p`, was taken back: the next one takes its horizontal place.
    void PictureTakenBack(const QRect &p);
};
