#pragma once

#include "grafmodel.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

class QFontMetrics;
class QPainter;

// Grid and tick loops never run longer than this, whatever the axes say: a step that
// vanishes against a huge value would otherwise never reach the end of the range.
constexpr int kMaxGridLines = 10000;

// The grid step for a range: the stored resolution (or a tenth of the range when it is 0),
// doubled while the range holds `many` steps or more, halved while it holds `few` or
// fewer. 0 when the range or the step gives no usable grid. Finite ends further apart than
// a double holds still get their step.
double gridStep(double resolution, double start, double slut, double many, double few);

// Text of an X tick label: an integer when the step is whole, else one decimal when the
// range reaches above 10 and two below; in exponent notation from 1e15 on, where plain
// decimals would be wider than the graph.
QString xTickText(double step, double value, double high);

// Text of a Y tick label: wide enough for the axis's largest magnitude and its sign, with
// up to 4 significant places of decimals when the step has a fraction; on an axis that
// reaches 1e15 or beyond, in exponent notation, so the label strip stays narrow.
QString FormatYLabel(const TAxis &yAxis, double value);
inline QString FormatYLabel(const TGrafModel &model, double value)
{
    return FormatYLabel(model.YAxis(), value);
}

// Text at a point, the point being the text's top-left corner.
void textOut(QPainter &painter, const QFontMetrics &fm, int x, int y, const QString &text);

// The 2D grid of one paint: where its lines lie in the plot area and which tick labels
// are written where (graph pixels, top-left corners). An X label is left out where it would
// run into the axis label or come closer than a blank to the label before it; a Y label
// where it would come too close to the one below it or to the top.
struct TTickLabel {
    QPoint at;
    QString text;
};
struct TGridTicks {
    QList<int> xLines; // plot-area x of each vertical line
    QList<int> yLines; // plot-area y of each horizontal line
    QList<TTickLabel> labels;
};
// The general form takes the two axes and what the options below say; Y's labels are
// placed beside the mapping's PlotBox (a lane's band in lane mode).
struct TTickOptions {
    bool xLabels = true;         // X's tick labels wanted (lanes write them once, at the bottom)
    double yMany = 16, yFew = 8; // the range of Y grid lines gridStep aims at
    bool yOnMultiples = false;   // Y lines at multiples of the step rather than from Start
    // Round ticks on both axes (TGrafModel::RoundTicks), X as time when xTime is on; Y's
    // labels then end at the left margin's right edge.
    bool round = false;
    TTimeAxis xTime;
};

// Round ticks of an axis drawn over `pixels`: as many as leave the labels room (a blank
// either side of X's widest label; for Y, which stacks them, a text height and a half apart in a
// short lane, two and a half on a taller axis).
TRoundTicks roundTicksX(const TAxis &xAxis, const TTimeAxis &time, int pixels, const QFontMetrics &fm);
TRoundTicks roundTicksY(double start, double slut, int pixels, const QFontMetrics &fm);
// A round tick's label, as time where the axis is.
QString roundLabel(double value, double step, const TTimeAxis &time = {});
// The widest of the round Y labels of a range drawn over `pixels`.
int roundYLabelWidth(double start, double slut, int pixels, const QFontMetrics &fm);
TGridTicks gridTicks2D(const TAxis &xAxis, const TAxis &yAxis, const TGrafMapping &mapping, const QSize &size,
                       const QFontMetrics &fm, const TTickOptions &options = {});
inline TGridTicks gridTicks2D(const TGrafModel &model, const TGrafMapping &mapping, const QSize &size, const QFontMetrics &fm)
{
    TTickOptions options;
    options.round = model.RoundTicks;
    if (!model.Scatter.Enabled) // a scatter's X is no time
        options.xTime = model.XTime;
    return gridTicks2D(model.XAxis(), model.YAxis(), mapping, size, fm, options);
}
