#include "desktopapp.h"

#include "vindraversion.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <memory>
#include <optional>

void loadVindraResources()
{
    static const bool loaded = [] {
        Q_INIT_RESOURCE(vindra);
        return true;
    }();
    Q_UNUSED(loaded);
}

QIcon drawVindraIcon()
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

namespace {

// The icon drawn at its first use instead of when it is set: drawing it costs the start
// about a millisecond before the first paint, and where nothing shows a window's icon
// (offscreen, or a desktop that does not ask for it) it is never drawn at all. Every
// question is answered by the icon as drawn, so it looks and scales as that icon would
// if it had been set itself. The engine's copies share one drawing.
class TDrawnAtFirstUseIconEngine : public QIconEngine
{
public:
    TDrawnAtFirstUseIconEngine()
        : m_drawn(std::make_shared<std::optional<QIcon>>())
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        // The rectangle was fitted to actualSize already, so the drawn icon takes it whole.
        drawn().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    // The engine is asked in device pixels; a ratio of 1 keeps the drawn icon from
    // applying the screen's ratio a second time.
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal) override
    {
        return pixmap(size, mode, state);
    }
    // A pixmap icon's pixmap has the size it reports as actual: the best of its sizes,
    // shrunk to fit.
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return pixmap(size, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawn().availableSizes(mode, state);
    }
    bool isNull() override { return drawn().isNull(); }
    QString key() const override { return QStringLiteral("vindra-icon"); }
    QIconEngine *clone() const override { return new TDrawnAtFirstUseIconEngine(*this); }

private:
    const QIcon &drawn()
    {
        if (!*m_drawn)
            *m_drawn = drawVindraIcon();
        return **m_drawn;
    }

    std::shared_ptr<std::optional<QIcon>> m_drawn;
};

} // namespace

QIcon vindraIcon()
{
    return QIcon(new TDrawnAtFirstUseIconEngine);
}

void setUpDesktopApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vindra"));
    QApplication::setApplicationVersion(QStringLiteral(VINDRA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VINDRA_APP_ID));
    QApplication::setWindowIcon(vindraIcon());
}
