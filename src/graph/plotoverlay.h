#pragma once

#include "graf.h"

#include <QEvent>
#include <QString>
#include <QWidget>

// A transparent widget over a graph's plot box, always as large as it, for its host to
// paint on (a stretch shaded, a band's level) by the mapping of the graph's last paint,
// which always comes just before the overlay's own. Mouse events pass through to the graph.
class TPlotOverlay : public QWidget
{
public:
    TPlotOverlay(TGraf &graf, const QString &name)
        : QWidget(graf.PlotBox())
        , m_graf(graf)
    {
        setObjectName(name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        graf.PlotBox()->installEventFilter(this);
        setGeometry(graf.PlotBox()->rect());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            setGeometry(static_cast<QWidget *>(watched)->rect());
        return false;
    }
    TGraf &graf() const { return m_graf; }

private:
    TGraf &m_graf;
};
