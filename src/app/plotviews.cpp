/*
 * Fills a TGrafModel for each plot of the main window from TMainData. Series index 0 is the box
 * and 1 the reference; the third series is set only by the load plot and emptied by the others.
 * Time plots go through timePlot, which first builds the shared minute X axis with SetTidsXAkse.
 * Full-load plots go through fullLoadAxes for their RPM X axis. Every series only points into
 * arrays inside TMainData, so that data must stay in place while the plot uses it.
 */
#include "plotviews.h"

#include <QCoreApplication>

namespace {

// The texts of the plots, in the windows' language; the main window says "Ingen data..."
// in its own words too.
QString translated(const char *text)
{
    return QCoreApplication::translate("TPlotViews", text);
}

QString noData()
{
    return QCoreApplication::translate("TVindraMain", "Ingen data...");
}

void setAxis(TAxis &axis, const QString &label, double start, double end, double resolution)
{
    axis.SetAxisLabel(label);
    axis.SetValue(TAxis::iStart, start);
    axis.SetValue(TAxis::iSlut, end);
    axis.SetValue(TAxis::iResolution, resolution);
    axis.SetValue(TAxis::iZero, axis.Start());
    axis.SetValue(TAxis::iDataOffset, 0);
    axis.SetDataType(TSmallInt);
}

// Data is only pointed to; Count tells the graph how many values to read from it.
void setSeries(TGrafData &series, double scale, qint32 count, const qint16 *data)
{
    series.Scale = scale;
    series.Reserved = 0;
    series.Count = count;
    series.Data = data;
}

void clearSeries(TGrafData &series)
{
    setSeries(series, 1.0, 0, nullptr);
}

void say(const TPlotTarget &t, const QString &text)
{
    // A target without a message callback shows nothing.
    if (t.message)
        t.message(text);
}

struct TimePlot {
    const char *title;
    const char *yLabel;
    double start, end, resolution;
    TChannel channel;
    double scale;
};

void timePlot(const TMainData &data, const TPlotTarget &t, const TimePlot &plot)
{
    if (t.setTitle)
        t.setTitle(translated(plot.title));
    // One sample or none across both sets gives no usable time axis, so the plot only reports no
    // data; its title is already set at that point.
    if (SetTidsXAkse(data, *t.graf) <= 1) {
        say(t, noData());
        return;
    }
    TGrafModel &g = *t.graf;
    setAxis(g.YAxis(), translated(plot.yLabel), plot.start, plot.end, plot.resolution);
    // Both series read the same channel at the same scale, but each keeps its own sample count, so
    // sets of different lengths share one axis.
    setSeries(g.YData[0], plot.scale, data.BoxData.SampleCount, data.BoxData.Ch[plot.channel].data());
    setSeries(g.YData[1], plot.scale, data.RefData.SampleCount, data.RefData.Ch[plot.channel].data());
    if (t.show)
        t.show();
}

// Sets up a full-load plot; false (and "Ingen data...") when the two curves have fewer
// than two points together.
bool fullLoadAxes(const TMainData &data, const TPlotTarget &t, const char *title)
{
    // Example: one curve with a single point and the other empty gives 1, too few to draw.
    if (data.RefCurve.PointCount + data.BoxCurve.PointCount <= 1) {
        say(t, noData());
        return false;
    }
    if (t.setTitle)
        t.setTitle(translated(title));
    TGrafModel &g = *t.graf;
    setAxis(g.XAxis(), translated(QT_TRANSLATE_NOOP("TPlotViews", "RPM")), 2000, 7500, 1000);
    // The curves hold RPM as stored values of RPM/64, so the scale 64 turns them into revolutions
    // per minute.
    setSeries(g.XData[0], 64, data.BoxCurve.PointCount, data.BoxCurve.Rpm.data());
    setSeries(g.XData[1], 64, data.RefCurve.PointCount, data.RefCurve.Rpm.data());
    return true;
}

} // namespace

int SetTidsXAkse(const TMainData &data, TGrafModel &g)
{
    // The axis length follows the longer of the two sets.
    const int n = std::max(data.RefData.SampleCount, data.BoxData.SampleCount);
    clearSeries(g.YData[2]);
    clearSeries(g.XData[2]);
    // LogInterval divided by 6000 gives minutes per sample; an interval of 12000 gives 2 minutes.
    const double minutesPerSample = data.RefImage.LogInterval() / 6000.0;
    //: The time axis in minutes.
    setAxis(g.XAxis(), translated(QT_TRANSLATE_NOOP("TPlotViews", "Min")), 0, minutesPerSample * n, 0);
    // Box X values are sample numbers scaled to minutes: sample 30 at 0.5 minutes per sample lies
    // at minute 15.
    setSeries(g.XData[0], minutesPerSample, data.BoxData.SampleCount, data.BoxData.Ch[chSampleNo].data());
    // A reference sample is 0.2 s after the one before it.
    setSeries(g.XData[1], 1.0 / 300.0, data.RefData.SampleCount, data.RefData.Ch[chSampleNo].data());
    return n;
}

void plotWaterTemp(const TMainData &d, const TPlotTarget &t)
{
    timePlot(d, t,
             {QT_TRANSLATE_NOOP("TPlotViews", "Vandtemperatur / tids log"), QT_TRANSLATE_NOOP("TPlotViews", "Gr C"),
              -30, 130, 10, chWaterTemp, channelUnit(chWaterTemp).scale()});
}

void plotAirTemp(const TMainData &d, const TPlotTarget &t)
{
    timePlot(d, t,
             {QT_TRANSLATE_NOOP("TPlotViews", "Lufttemperatur / tids log"), QT_TRANSLATE_NOOP("TPlotViews", "Gr C"),
              -30, 130, 10, chAirTemp, channelUnit(chAirTemp).scale()});
}

void plotLoad(const TMainData &d, const TPlotTarget &t)
{
    timePlot(d, t,
             {QT_TRANSLATE_NOOP("TPlotViews", "Belastning / tids log"), "%", 0, 100, 10, chLoad, channelUnit(chLoad).scale()});
}

void plotKL87(const TMainData &d, const TPlotTarget &t)
{
    timePlot(d, t,
             {QT_TRANSLATE_NOOP("TPlotViews", "Klemme 87 / tids log"), QT_TRANSLATE_NOOP("TPlotViews", "Volt"), 0, 20,
              1, chKL87, channelUnit(chKL87).scale()});
}

void plotLambda(const TMainData &d, const TPlotTarget &t)
{
    timePlot(d, t,
             {QT_TRANSLATE_NOOP("TPlotViews", "Lambda spænding / tids log"), QT_TRANSLATE_NOOP("TPlotViews", "Volt"), 0,
              1.5, 0.1, chLambda, channelUnit(chLambda).scale()});
}

void plotRpm(const TMainData &d, const TPlotTarget &t)
{
    timePlot(d, t,
             {QT_TRANSLATE_NOOP("TPlotViews", "Omdrejninger / tids log"), QT_TRANSLATE_NOOP("TPlotViews", "RPM"), 0,
              8000, 1000, chRpm, channelUnit(chRpm).scale()});
}

void plotPotmeter(const TMainData &d, const TPlotTarget &t)
{
    timePlot(d, t,
             {QT_TRANSLATE_NOOP("TPlotViews", "Potmeter / tids log"), "%", 0, 100, 10, chPot, channelUnit(chPot).scale()});
}

void plotRpmLoad(const TMainData &d, const TPlotTarget &t)
{
    if (!fullLoadAxes(d, t, QT_TRANSLATE_NOOP("TPlotViews", "Belastnings kontrol")))
        return;
    TGrafModel &g = *t.graf;
    // The third X series repeats the reference RPM points for the raised reference line set below.
    setSeries(g.XData[2], 64, d.RefCurve.PointCount, d.RefCurve.Rpm.data());
    setAxis(g.YAxis(), QStringLiteral("%"), 0, 100, 10);
    setSeries(g.YData[0], channelUnit(chLoad).scale(), d.BoxCurve.PointCount, d.BoxCurve.Load.data());
    setSeries(g.YData[1], channelUnit(chLoad).scale(), d.RefCurve.PointCount, d.RefCurve.Load.data());
    // The reference's full-load line raised by the 4 % the box may exceed it.
    setSeries(g.YData[2], 0.40625, d.RefCurve.PointCount, d.RefCurve.Load.data()); // the load scale 0.390625 x 1.04
    if (t.show)
        t.show();
}

void plotRpmLambda(const TMainData &d, const TPlotTarget &t)
{
    if (!fullLoadAxes(d, t, QT_TRANSLATE_NOOP("TPlotViews", "Lambda Kontrol")))
        return;
    TGrafModel &g = *t.graf;
    // The lambda plot has no third line; both third series are emptied in case the load plot
    // filled them on the same model.
    clearSeries(g.XData[2]);
    setAxis(g.YAxis(), translated(QT_TRANSLATE_NOOP("TPlotViews", "Volt")), 0, 1.5, 0.1);
    setSeries(g.YData[0], channelUnit(chLambda).scale(), d.BoxCurve.PointCount, d.BoxCurve.Lambda.data());
    setSeries(g.YData[1], channelUnit(chLambda).scale(), d.RefCurve.PointCount, d.RefCurve.Lambda.data());
    clearSeries(g.YData[2]);
    if (t.show)
        t.show();
}
