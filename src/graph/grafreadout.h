#pragma once

#include "graflook.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <array>
#include <optional>
#include <vector>

class QFontMetrics;
class QPainter;

// What the value readout shows for one X: the X itself and, for each line the picture
// draws, its sample nearest to that X (in axis units).
struct TReadoutPoint {
    int line = 0; // 0 is line 1
    double x = 0, y = 0;
};
// In scatter mode: the drawn point nearest to the mouse, in pixels.
// Where several points share the pixel, the point is the first of them, and count and
// meanZ tell what the mark's colour shows.
struct TScatterHit {
    int set = 0;
    qint64 index = 0;
    double x = 0, y = 0, z = 0;
    std::optional<double> t; // when the set has times
    quint32 count = 1;       // points on the pixel
    double meanZ = 0;        // their mean Z (NaN when none has one)
    QPoint pixel;            // the pixel, in plot-area pixels
};
// In lane mode `points` holds one entry per line drawn, in band order, the lines drawn in
// another's band (TLane::Host) after that band's own.
struct TReadout {
    double x = 0;
    QList<TReadoutPoint> points;
    std::optional<TScatterHit> scatter;
};

// Finds each line's sample nearest to an X without going through the series on every
// mouse move: by binary search where the line's X never falls (what a log and a full-load
// curve are), else through an index of the nearest sample per pixel column, built once for
// the picture's mapping. What it learns of the series is kept until invalidate(), which
// the host's changes call.
class TReadoutIndex
{
public:
    void invalidate();
    TReadout lookup(const TGrafModel &model, const TGrafMapping &mapping, double x);
    // Scatter mode: the drawn point nearest (in pixels) to `at`, a point in plot-area
    // pixels; none when no point is drawn.
    TReadout lookupScatter(const TGrafModel &model, const TGrafMapping &mapping, QPointF at);

private:
    struct Line {
        bool known = false;           // rises found out
        bool rises = false;           // X never falls and is always a number
        std::vector<qint64> byColumn; // without rising X: per column the sample nearest to it
        TGrafMapping indexedFor;      // the mapping byColumn was built for
    };
    std::optional<qint64> nearest(const TGrafModel &model, const TGrafMapping &mapping, int line, double x);
    std::array<Line, 8> m_lines;
    // The scatter's occupied pixels, found once for a mapping.
    struct Mark {
        int px, py, set;
        qint32 first;
        quint32 count;
        double meanZ;
    };
    std::vector<Mark> m_marks;
    std::optional<TGrafMapping> m_marksFor;
};

// Draws the readout over a picture: a thin vertical line at the X, a dot on each line's
// sample and, beside the line, a box with the X and each line's value with the axes'
// units ("at <x>" where the sample lies more than a pixel away from the X). Returns the
// rectangles it drew on, in graph pixels.
QList<QRect> drawReadout(QPainter &painter, const TGrafModel &model, const TGrafLook &look, const TGrafMapping &mapping,
                         const TReadout &readout, const QFontMetrics &fm, int mouseY);

// The readout's texts: the X line, then one line a point. X has the decimals that tell
// a pixel apart; each value those, or at least three significant digits.
QStringList readoutTexts(const TGrafModel &model, const TGrafMapping &mapping, const TReadout &readout);
