#include "keycapture.h"

#include "shortcut.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

TKeyCapture::TKeyCapture(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("KeyCapture"));
    const QString title = tr("Press the key(s) you want for this action...");
    setWindowTitle(title);
    setModal(true);
    // Only the title bar is of use: the window is as small as it can be.
    const int width = fontMetrics().horizontalAdvance(title) + 100;
    setFixedSize(width, 1);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - QPoint(width / 2, 0));
}

void TKeyCapture::keyPressEvent(QKeyEvent *event)
{
    const quint16 value = shortcutFromKeyEvent(event->key(), event->modifiers());
    if (value == 0) {
        // A modifier alone, or a key without a code: wait for the next.
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        QDialog::keyPressEvent(event); // Esc closes, as the close box does
        return;
    }
    m_value = value;
    accept();
}

quint16 TKeyCapture::capture(QWidget *parent)
{
    TKeyCapture dialog(parent);
    return dialog.exec() == QDialog::Accepted ? dialog.captured() : 0;
}
