#pragma once

#include "celltable.h"

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

// What the cell grid shows, made from a cell table or a difference table: per cell its
// count(s), the value to colour by (none under the minimum count), and the text that
// hovering it shows.
struct TCellGridData {
    std::vector<double> xEdges, yEdges;
    QString xName, yName;
    QString legend; // what the colours stand for: "Ignition_Time middel [deg]", "B - A ..."
    bool diverging = false;
    bool countValues = false; // the values are counts of rows, shown without decimals
    int minCount = 3;
    struct Cell {
        int count = 0;  // rows in the cell (for a difference: the fewer of the two)
        QString counts; // what a cell without a value shows: "2", or "2 | 5" for a difference
        std::optional<double> value;
        QString hover;
    };
    std::vector<Cell> cells;  // [yi * nx + xi]
    double low = 0, high = 0; // the colour scale's ends

    int nx() const { return int(xEdges.size()) - 1; }
    int ny() const { return int(yEdges.size()) - 1; }
    const Cell &cell(int xi, int yi) const { return cells[size_t(yi * nx() + xi)]; }
    // A value as the cells and the legend show it.
    QString number(double v) const;
    // The colour of a cell with a value; the grey of a cell under the minimum count; white
    // for a cell no row fell in.
    QColor fill(int xi, int yi) const;
};

TCellGridData cellGrid(const TCellTable &table);
TCellGridData cellGrid(const TCellDiff &diff, const QString &nameA, const QString &nameB);

// The grey of a cell with too few rows, and of its count.
inline const QColor kFewRowsFill(222, 222, 222);
inline const QColor kFewRowsText(120, 120, 120);

// The grid: X across, Y down (the first Y cell on top), a header of the X edges over it, the
// Y ranges left of it and a colour legend right of it. Hovering a cell shows its text.
class TCellGrid : public QWidget
{
    Q_OBJECT
public:
    explicit TCellGrid(QWidget *parent = nullptr);

    void setData(TCellGridData data);
    const TCellGridData &data() const { return m_data; }

    // Where a cell is drawn, and which cell a point is in (nothing outside the cells).
    QRect cellRect(int xi, int yi) const;
    std::optional<std::pair<int, int>> cellAt(QPoint at) const;
    QRect legendRect() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool event(QEvent *event) override;

private:
    struct Geometry {
        int left, top, cellW, cellH, legendLeft;
    };
    Geometry geometry() const;

    TCellGridData m_data;
};
