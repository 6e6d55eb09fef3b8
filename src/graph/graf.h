#pragma once

#include "grafmodel.h"

#include <QWidget>
#include <functional>

// The graph control: a widget that draws its model on every paint, straight from the
// host's arrays. PlotBox is a child lying over the 2D plot area; it draws nothing of its
// own (the graph's picture shows through it) and gives the plot area a place of its own
// for the cursor mark and the mouse.
class TGraf : public QWidget
{
    Q_OBJECT
public:
    explicit TGraf(QWidget *owner = nullptr);
    ~TGraf() override;

    TGrafModel &model() { return m_model; }
    const TGrafModel &model() const { return m_model; }
    QWidget *PlotBox() const { return m_plotBox; }

    // The key-down entry for hosts: Key is set to 0 when the graph used it.
    using KeyHandlerFn = std::function<void(QObject *sender, quint16 &key, Qt::KeyboardModifiers shift)>;
    KeyHandlerFn KeyHandler;
    // The graph's own key handling (zoom, move, print, save).
    void GrafKeyDown(QObject *sender, quint16 &key, Qt::KeyboardModifiers shift);

    // Paints so far; every axis change paints at once.
    int paintCount() const { return m_paints; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    TGrafModel m_model;
    QWidget *m_plotBox;
    int m_paints = 0;
};
