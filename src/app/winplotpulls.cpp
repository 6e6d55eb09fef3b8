// The plot window's "Analyse > Træk…": the pulls window, and the pulls it chooses laid
// over each other on an RPM axis, with the comparison's full-load curves dashed under them.

#include "winplot.h"

#include "carfile.h"

#include "graf.h"
#include "logdata.h"
#include "maindata.h"
#include "pullsform.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

// Which full-load curve matches a value: its load, its lambda (in volts), or neither.
enum class CurveKind { None, Load, Lambda };

CurveKind curveKindOf(const TPullsOverlay &overlay)
{
    if (overlay.valueCaption.compare(QLatin1String("Load"), Qt::CaseInsensitive) == 0)
        return CurveKind::Load;
    if (overlay.valueCaption.compare(QLatin1String("Lambda"), Qt::CaseInsensitive) == 0
        && overlay.valueUnit.compare(QLatin1String("Volt"), Qt::CaseInsensitive) == 0)
        return CurveKind::Lambda;
    return CurveKind::None;
}

// A full-load curve as RPM and the matching value, in their units.
TPullLine curveLine(const TFullLoadCurve &curve, CurveKind kind, const QString &name)
{
    TPullLine line;
    line.name = name;
    const double scale = channelUnit(kind == CurveKind::Load ? chLoad : chLambda).scale();
    for (int i = 0; i < curve.PointCount && i < TFullLoadCurve::kSize; ++i) {
        line.xs.push_back(curve.Rpm[size_t(i)] * 64.0);
        line.ys.push_back((kind == CurveKind::Load ? curve.Load[size_t(i)] : curve.Lambda[size_t(i)]) * scale);
    }
    return line;
}

bool comparisonLoaded(const TMainData *data)
{
    return data && (data->BoxCurve.PointCount > 0 || data->RefCurve.PointCount > 0);
}

// Lays the comparison's full-load curves after the pulls, where they are asked for and one
// of them matches the value shown; returns a note where they cannot be shown.
QString addFullLoadCurves(std::vector<TPullLine> &lines, const TPullsOverlay &overlay, const TMainData *comparison)
{
    if (!overlay.curves || !comparisonLoaded(comparison))
        return {};
    const CurveKind kind = curveKindOf(overlay);
    if (kind == CurveKind::None)
        return QCoreApplication::translate(
            "TWinPlotForm", "Fuldlastkurverne er af belastning og lambda (Volt): vælg en af dem som Y for at se dem.");
    const struct {
        const TFullLoadCurve &curve;
        QString name;
    } curves[] = {{comparison->BoxCurve, QCoreApplication::translate("TWinPlotForm", "Boksens fulde last")},
                  {comparison->RefCurve, QCoreApplication::translate("TWinPlotForm", "Referencens fulde last")}};
    for (const auto &c : curves)
        if (c.curve.PointCount > 0 && int(lines.size()) < kReplayMaxLines)
            lines.push_back(curveLine(c.curve, kind, c.name));
    return {};
}

// Hands the lines to the graph, which borrows their points: the pulls in the replay's
// colours, then the curves dashed, the box's black and the reference's grey.
void setPullLines(TGrafModel &g, const std::vector<TPullLine> &lines, int pulls)
{
    const auto &colours = replayLineColors();
    for (int i = 0; i < kReplayMaxLines; ++i) {
        const bool used = i < int(lines.size());
        const TPullLine *line = used ? &lines[size_t(i)] : nullptr;
        const qint32 n = used ? qint32(line->xs.size()) : 0;
        g.XData[size_t(i)] = {1.0, 0, n, n ? line->xs.data() : nullptr};
        g.YData[size_t(i)] = {1.0, 0, n, n ? line->ys.data() : nullptr};
        g.LineNames[size_t(i)] = used ? line->name : QString();
        const bool curve = i >= pulls;
        g.LineColors[size_t(i)] = curve ? (i == pulls ? QColor(0, 0, 0) : QColor(128, 128, 128)) : colours[size_t(i)];
        g.LineStyles[size_t(i)] = curve && used ? Qt::DashLine : Qt::SolidLine;
    }
}

// Fits both axes, rounded, to the lines' points; without a point, 0 to 8000 RPM and 0 to 1.
void fitPullAxes(TGrafModel &g, const std::vector<TPullLine> &lines)
{
    double x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const TPullLine &line : lines) {
        for (size_t k = 0; k < line.xs.size(); ++k) {
            x0 = std::min(x0, line.xs[k]);
            x1 = std::max(x1, line.xs[k]);
            y0 = std::min(y0, line.ys[k]);
            y1 = std::max(y1, line.ys[k]);
        }
    }
    if (!(x0 <= x1)) {
        x0 = 0;
        x1 = 8000;
        y0 = 0;
        y1 = 1;
    }
    for (auto [axis, lo, hi] : {std::tuple{&g.XAxis(), x0, x1}, std::tuple{&g.YAxis(), y0, y1}}) {
        if (!(lo < hi))
            hi = lo + 1;
        axis->SetValue(TAxis::iStart, lo);
        axis->SetValue(TAxis::iSlut, hi);
        axis->SetValue(TAxis::iZero, lo);
        roundAxisRange(*axis);
    }
}

} // namespace

TPullsForm *TWinPlotForm::pullsForm() const
{
    return m_pullsForm;
}

void TWinPlotForm::PullsClick()
{
    TAnalysisSource source = analysisSource();
    if (source.empty()) {
        dialogs().message(
            tr("Der er ingen træk at finde endnu.\nÅbn en optagelse (Filer > Åbn optagelse\u2026) først."));
        return;
    }
    delete m_pullsForm;
    m_pullsOnReplay = !source.logs;
    m_pullsForm = new TPullsForm(
        std::move(source), analysisDialogs(), [this](const TPullsOverlay &overlay) { return showPulls(overlay); }, this);
    m_pullsForm->setChannels(storedChannels());
    m_pullsForm->setCarPath(carFilePath());
    m_pullsForm->setCurvesOffered(comparisonLoaded(m_comparison ? m_comparison() : nullptr));
    m_pullsForm->show();
    m_pullsForm->raise();
}

void TWinPlotForm::clearPulls()
{
    if (m_pullLines.empty())
        return;
    TGrafModel &g = m_graf->model();
    // The graph lets go of the lines before they go.
    for (int i = 0; i < kReplayMaxLines; ++i) {
        for (TGrafData *series : {&g.XData[size_t(i)], &g.YData[size_t(i)]}) {
            series->Count = 0;
            series->Data = nullptr;
        }
    }
    g.LineStyles.fill(Qt::SolidLine);
    m_pullLines.clear();
}

QString TWinPlotForm::showPulls(const TPullsOverlay &overlay)
{
    std::vector<TPullLine> lines = overlay.lines;
    const int pulls = int(std::min<size_t>(lines.size(), kReplayMaxLines));
    lines.resize(size_t(pulls));
    const QString note = addFullLoadCurves(lines, overlay, m_comparison ? m_comparison() : nullptr);

    TGrafModel &g = m_graf->model();
    // Whatever the graph showed lets go of its data before the new lines are set.
    g.Scatter.Enabled = false;
    g.Scatter.Sets.clear();
    m_scatter.clear();
    clearPulls();
    g.Lanes = false;
    g.VMarkers.clear(); // the pulls' X is RPM: a recording's time markers have no place on it
    g.RoundTicks = true;
    g.XTime = {};
    g.Subtitle.clear();
    replayDrawn(false);
    m_pullLines = std::move(lines);
    setWindowTitle(overlay.title);
    m_graf->hostChange([&] {
        g.XAxis().SetAxisLabel(QStringLiteral("RPM"));
        g.YAxis().SetAxisLabel(overlay.valueLabel);
        for (TAxis *axis : {&g.XAxis(), &g.YAxis()}) {
            axis->SetDataType(TReal48);
            axis->SetValue(TAxis::iDataOffset, 0);
        }
        setPullLines(g, m_pullLines, pulls);
        fitPullAxes(g, m_pullLines);
    });
    show();
    raise();
    return note;
}
