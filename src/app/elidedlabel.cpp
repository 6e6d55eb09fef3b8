/*
 * Paints the label's text shortened in the middle to the contents width, keeping its alignment,
 * palette and enabled state.
 */
#include "elidedlabel.h"

#include <QPainter>
#include <QStyle>

void TElidedLabel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QRect r = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, r.width());
    style()->drawItemText(&p, r, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}
