#pragma once

#include "picturehandles.h"

#include <QImage>
#include <QWidget>

// A picture on the preview page: its own copy of a bitmap, stretched to the item's size.
// It reports the mouse to the preview, which decides what pressing and dragging does, and
// shows the cursor of the resize handle the mouse hovers over.
class TPictureItem : public QWidget
{
    Q_OBJECT
public:
    TPictureItem(const QImage &bitmap, QWidget *page);

    const QImage &Picture() const { return m_picture; }

    // The handle the cursor currently shows; a resize drag follows it.
    TResizeHandle Handle() const { return m_handle; }
    void SetHandle(TResizeHandle handle);

signals:
    void mouseDown(TPictureItem *picture, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);
    void mouseMove(TPictureItem *picture, Qt::KeyboardModifiers shift, QPoint pos);
    void mouseUp(TPictureItem *picture, Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint pos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage m_picture;
    TResizeHandle m_handle = TResizeHandle::None;
};
