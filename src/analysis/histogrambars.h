#pragma once

#include "histogram.h"

#include <QWidget>

// A histogram drawn as bars, one per band side by side, as tall as the band's time in
// seconds or its share of the whole in per cent, with the value axis at the left and the
// bands' edges under them. Hovering a bar shows its band, rows, time and share.
class THistogramBars : public QWidget
{
    Q_OBJECT
public:
    explicit THistogramBars(QWidget *parent = nullptr);

    void setHistogram(const THistogram &histogram, bool percent);
    const THistogram &histogram() const { return m_histogram; }
    bool percent() const { return m_percent; }

    // What a bar stands for: seconds, or per cent of the whole.
    double barValue(int band) const;
    // Where the bars stand, and a band's bar (empty for a band without time); widget pixels.
    QRect plotRect() const;
    QRect barRect(int band) const;
    // The band whose column holds the point; -1 beside all of them.
    int bandAt(const QPoint &at) const;
    // The text hovering a band shows.
    QString bandText(int band) const;
    // The top of the value axis.
    double axisTop() const { return m_top; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    void fitAxis();
    // The unit the bands' time is counted in, as the window says it.
    QString timeUnitText() const;

    THistogram m_histogram;
    bool m_percent = false;
    double m_top = 1, m_step = 1;
};
