#pragma once

#include "plotviews.h"

#include <QWidget>

class TGraf;
class TPrintPreview;

// The plot window: one graph over the whole client area, set up for the logger plots
// (white background, black bold font and grid, blue box line, lime reference line, red
// tolerance line). Closing it only hides it; the next plot command shows it again. It owns
// the print preview that the graph's "Print" adds its pictures to. Its "File" menu prints
// and saves the plot and saves the data shown, as the graph's popup menu does.
class TWinPlotForm : public QWidget
{
    Q_OBJECT
public:
    explicit TWinPlotForm(QWidget *parent = nullptr);

    TGraf *GrafView() const { return m_graf; }
    // The print preview, made when the first picture is printed (with it the printer
    // support, which is slow to load and not needed until then).
    TPrintPreview *PrintPreview();
    // The target the plot commands draw into; `message` shows "Ingen data...".
    TPlotTarget target(std::function<void(const QString &)> message);

    void FormPaint();
    // Hands the key to the graph, so its zoom, move, print and save keys work here.
    void FormKeyDown(QKeyEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    TGraf *m_graf;
    TPrintPreview *m_preview = nullptr;
    bool m_painting = false;
};
