/*
 * Builds the white fixed-size preview page and its selection outline; Pictures filters the page's
 * children by type, so the title band and frame are skipped.
 */
#include "printpage.h"

#include "pagegeometry.h"
#include "pictureitem.h"

#include <QPainter>

TSelectFrame::TSelectFrame(QWidget *page)
    : QWidget(page)
{
    setObjectName(QStringLiteral("Select"));
    // Clicks on the frame reach whatever lies beneath it, such as the selected picture.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 65, 65);
    hide();
}

void TSelectFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::NoBrush);
    // Shrinking by one pixel keeps the right and bottom lines of the 1-pixel pen inside the
    // widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

TPrintPage::TPrintPage(int titleBandLeft, int titleBandWidth, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PrintPreview"));
    setFixedSize(TPageGeometry::kWidth, TPageGeometry::kHeight);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    // The report's title band: it holds nothing and takes no height, so the pictures
    // start at the top margin.
    auto *titleBand = new QWidget(this);
    titleBand->setObjectName(QStringLiteral("TitleBand1"));
    titleBand->setGeometry(titleBandLeft, titleBandLeft, titleBandWidth, 0);
}

QList<TPictureItem *> TPrintPage::Pictures() const
{
    QList<TPictureItem *> pictures;
    for (QObject *child : children()) {
        if (auto *picture = qobject_cast<TPictureItem *>(child))
            pictures << picture;
    }
    return pictures;
}
