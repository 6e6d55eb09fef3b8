#include "desktopapp.h"

#include "vindraversion.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

void loadVindraResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(vindra);
        return true;
    }();
    Q_UNUSED(loaded);
}

QIcon vindraIcon()
{
    loadVindraResources();
    QSvgRenderer svg(QStringLiteral(":/vindra/vindra-icon.svg"));
    QIcon icon;
    if (!svg.isValid())
        return icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void setUpDesktopApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vindra"));
    QApplication::setApplicationVersion(QStringLiteral(VINDRA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VINDRA_APP_ID));
    QApplication::setWindowIcon(vindraIcon());
}
