#pragma once

#include "drivestats.h"

#include <QObject>

#include <optional>

class QWidget;
class TGraf;
struct TDrive;
struct TReplay;

// The stretch of time marked in a replay. While the graph shows a replay's time lines
// (in lanes or on one axis), a drag with Ctrl over the plot marks a stretch there instead
// of zooming to a rubber band, and Esc or a click clears it. The stretch is kept in seconds
// since the recording began and drawn over the plot as a shaded band at the time it
// covers, whatever the zoom; it goes when another recording is shown or the graph shows
// anything else (a plot command, a scatter, pulls).
class TReplayStretch : public QObject
{
    Q_OBJECT
public:
    // `window` is the graph's window, whose Esc clears the stretch.
    TReplayStretch(TGraf &graf, QWidget &window);

    // The replay whose time lines the graph shows now; none when it shows anything else.
    // The same recording drawn again (other lanes, the shared axis) keeps its stretch.
    void replayShown(const TReplay *replay);
    const std::optional<TStretch> &stretch() const { return m_stretch; }
    // Marks the stretch (in seconds) or, with none, clears it.
    void setStretch(const std::optional<TStretch> &stretch);

signals:
    void stretchChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The graph's X per second: a recording longer than five minutes is drawn in minutes.
    double xPerSecond() const;

    TGraf &m_graf;
    QWidget *m_overlay;
    const TDrive *m_drive = nullptr;
    std::optional<TStretch> m_stretch;
};
