/*
 * Keeps its own copy of a bitmap, paints it stretched to the widget, and passes press, move and
 * release on as signals; SetHandle stores the hovered handle and sets its cursor.
 */
#include "pictureitem.h"

#include <QMouseEvent>
#include <QPainter>

TPictureItem::TPictureItem(const QImage &bitmap, QWidget *page)
    : QWidget(page)
    // A deep copy: the caller's image may wrap a buffer that it reuses or frees.
    , m_picture(bitmap.copy())
{
    // Move events must arrive with no button pressed, so hovering can pick a handle and its
    // cursor.
    setMouseTracking(true);
    resize(bitmap.size());
}

void TPictureItem::SetHandle(TResizeHandle handle)
{
    m_handle = handle;
    switch (handle) {
    case TResizeHandle::Corner: setCursor(Qt::SizeFDiagCursor); break;
    case TResizeHandle::Bottom: setCursor(Qt::SizeVerCursor); break;
    case TResizeHandle::Right: setCursor(Qt::SizeHorCursor); break;
    case TResizeHandle::None: unsetCursor(); break;
    }
}

void TPictureItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(rect(), m_picture);
}

void TPictureItem::mousePressEvent(QMouseEvent *event)
{
    // Positions are relative to this item, as handleAt and resizedBy expect.
    emit mouseDown(this, event->button(), event->modifiers(), event->position().toPoint());
}

void TPictureItem::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMove(this, event->modifiers(), event->position().toPoint());
}

void TPictureItem::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseUp(this, event->button(), event->modifiers(), event->position().toPoint());
}
