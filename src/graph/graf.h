#pragma once

#include "grafmapping.h"
#include "grafmodel.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <optional>

class QMenu;

// The graph control: a widget that draws its model on every paint, straight from the
// host's arrays. PlotBox is a child lying over the 2D plot area; it draws nothing of its
// own (the graph's picture shows through it). The graph is worked by keys that its host
// forwards to KeyHandler and by its own popup menu: zoom and move the axes, move the 3D
// cursor and turn the view, print and save a bitmap. Printing hands the picture to the
// host (pictureToPrint): the graph knows no printer and no page.
class TGraf : public QWidget
{
    Q_OBJECT
public:
    explicit TGraf(QWidget *owner = nullptr);
    ~TGraf() override;

    TGrafModel &model() { return m_model; }
    const TGrafModel &model() const { return m_model; }
    QWidget *PlotBox() const { return m_plotBox; }
    // The mapping the last paint on screen used; the cursor mark is placed by it.
    const TGrafMapping &mapping() const { return m_mapping; }
    QMenu *popupMenu() const { return m_popup; }

    // The key-down entry for hosts: Key is the key's code (low byte of a shortcut value)
    // and is set to 0 when the graph used or reserved it.
    using KeyHandlerFn = std::function<void(QObject *sender, quint16 &key, Qt::KeyboardModifiers shift)>;
    KeyHandlerFn KeyHandler;
    void GrafKeyDown(QObject *sender, quint16 &key, Qt::KeyboardModifiers shift);
    // A move or zoom item of the popup menu: does what its axis binding's key does.
    void MenuClick(QObject *item);

    // The graph in print colours (white background, black text and grid, the window's
    // title as caption), the size of the graph.
    QImage MakeBitmap() const;
    // Hands MakeBitmap's picture to whoever hosts the graph, through pictureToPrint.
    void PrintGraf();
    // Saves the picture in print colours, in the format the chosen name's ending says
    // (.bmp, .png, .svg, .pdf); the dialog offers "<name>.Bmp".
    void SaveGraf();
    // "Save data as CSV…": the samples of the lines inside the visible X range.
    void SaveDataCsv();

    // The save dialog, preset to a file name (its ending picks the dialog's filters);
    // nothing when cancelled. Qt's own dialog unless a test scripts it.
    std::function<std::optional<QString>(const QString &fileName)> SaveDialog;

    // Paints so far; every axis change paints at once.
    int paintCount() const { return m_paints; }

signals:
    // "Print": the graph's picture in print colours, for the host's print preview.
    void pictureToPrint(const QImage &picture);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // The point the cursor mark shows, in axis units; placed by the paint that draws it.
    struct CursorMark {
        bool plotBox;   // 2D: on the plot area (x, y); 3D: on the graph (x, z, y)
        double x, y, z;
    };
    void buildPopupMenu();
    void RotateCursor();
    std::optional<CursorMark> cursorMark2D() const;
    std::optional<CursorMark> cursorMark3D() const;

    TGrafModel m_model;
    TGrafMapping m_mapping;
    QWidget *m_plotBox;
    QMenu *m_popup = nullptr;
    std::optional<CursorMark> m_mark; // drawn by the next paint only
    int m_paints = 0;
};
