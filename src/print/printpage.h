#pragma once

#include <QList>
#include <QWidget>

class TPictureItem;

// The outline that frames the selected picture. The mouse passes through it to the
// picture below, which it covers by one pixel all round.
class TSelectFrame : public QWidget
{
    Q_OBJECT
public:
    explicit TSelectFrame(QWidget *page);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// The white A4 landscape page of the print preview at 96 page pixels per inch. Its
// children are the empty title band, the selection frame and the pictures; their order is
// the stacking order, back to front.
class TPrintPage : public QWidget
{
    Q_OBJECT
public:
    TPrintPage(int titleBandLeft, int titleBandWidth, QWidget *parent = nullptr);

    // The pictures on the page, back to front.
    QList<TPictureItem *> Pictures() const;
};
