/*
 * Places pictures in rows from the top-left margin, keeping a cursor that ComputeGaps spaces,
 * PlaceImage advances and wraps, and the other methods reset or shift.
 */
#include "pagelayout.h"

#include <algorithm>

TPageLayout::TPageLayout(int ppi, int pageWidth, int pageHeight)
    : Ppi(ppi)
    , PageWidth(pageWidth)
    , PageHeight(pageHeight)
{
    // Gives the gaps defined values before any picture has been sized.
    ComputeGaps(1, 1);
    Restart();
}

int TPageLayout::M() const
{
    return marginPixelsRounded(Ppi);
}

void TPageLayout::ComputeGaps(int w, int h)
{
    w = std::max(w, 1);
    h = std::max(h, 1);
    const double margin = marginPixels(Ppi);
    UsableWidth = roundPixels(PageWidth - margin - margin);
    UsableHeight = roundPixels(PageHeight - margin - margin);
    const int columns = UsableWidth / w;
    const int rows = UsableHeight / h;
    // Leftover space splits into columns + 2 parts: at 96 ppi, 300-pixel pictures give 1047 / 300
    // = 3 columns and GapX (1047 - 900) / 5 = 29.
    GapX = (UsableWidth - columns * w) / (columns + 2);
    GapY = (UsableHeight - rows * h) / (rows + 2);
}

void TPageLayout::PlaceImage(QRect &p)
{
    const int halfGapX = GapX / 2;
    const int halfGapY = GapY / 2;
    p.moveTo(NextLeft + halfGapX, RowTop + GapY);
    NextLeft = p.left() + p.width() + halfGapX;
    // NextLeft - GapX is the right edge less about half a gap, so a picture may overhang the
    // margin that much before wrapping.
    if (NextLeft - GapX > PageWidth - marginPixels(Ppi)) {
        p.moveTo(M() + halfGapX, NextRowTop + halfGapY);
        RowTop = NextRowTop - halfGapY;
        NextLeft = p.left() + p.width() + halfGapX;
        NextRowTop = p.top() + p.height() + GapY;
    }
    // The first row's height is known once its first picture is placed.
    if (NextRowTop == 0)
        NextRowTop = p.top() + p.height() + GapY;
}

void TPageLayout::Restart()
{
    NextLeft = M();
    NextRowTop = 0;
    RowTop = M();
}

void TPageLayout::PictureMoved(const QRect &p)
{
    NextLeft = p.left() + p.width() + 5;
    NextRowTop = p.top() + p.height() + 5;
}

void TPageLayout::PictureTakenBack(const QRect &p)
{
    NextLeft = p.left();
}
