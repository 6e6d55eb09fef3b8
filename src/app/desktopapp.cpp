#include "desktopapp.h"

#include "configpaths.h"
#include "language.h"
#include "vindraversion.h"

#include <QApplication>
#include <QIconEngine>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QTextStream>

#include <functional>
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

// An icon drawn at its first use instead of when it is made: the program's icon, set for
// every window, and the pictures Qt's style hands to widgets while they are made and shows
// only now and then. Each is costly to make before the first paint (an SVG drawn at eight
// sizes; PNG files, reading one of which makes Qt load all of its image plug-ins and the
// JPEG library with them), and where nothing shows it, it is never drawn at all. Every
// question is answered by the icon as drawn, so it looks and scales as that icon would if
// it had been made at once. The engine's copies share one drawing.
class TDrawnAtFirstUseIconEngine : public QIconEngine
{
public:
    explicit TDrawnAtFirstUseIconEngine(std::function<QIcon()> draw)
        : m_icon(std::make_shared<Drawing>())
    {
        m_icon->draw = std::move(draw);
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
    QString key() const override { return QStringLiteral("drawn-at-first-use"); }
    QIconEngine *clone() const override { return new TDrawnAtFirstUseIconEngine(*this); }

private:
    struct Drawing {
        std::function<QIcon()> draw;
        std::optional<QIcon> icon;
    };

    const QIcon &drawn()
    {
        if (!m_icon->icon)
            m_icon->icon = m_icon->draw();
        return *m_icon->icon;
    }

    std::shared_ptr<Drawing> m_icon;
};

// The desktop's style (or the one the user asked for with -style), except that the menu
// bar's extension button, which shows only when the menus do not fit, gets its picture
// drawn when it is first shown rather than when each menu bar is made.
class TDesktopStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        if (icon != SP_ToolBarHorizontalExtensionButton && icon != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(icon, option, widget);
        // The picture faces the way that holds now, as the style would have chosen it now.
        QStyleOption asked;
        if (option)
            asked = *option;
        else
            asked.direction = QGuiApplication::layoutDirection();
        return QIcon(new TDrawnAtFirstUseIconEngine([style = QPointer<QStyle>(baseStyle()), icon, asked] {
            return (style ? style.data() : QApplication::style())->standardIcon(icon, &asked, nullptr);
        }));
    }
};

} // namespace

QIcon vindraIcon()
{
    return QIcon(new TDrawnAtFirstUseIconEngine(drawVindraIcon));
}

void setUpDesktopApplication()
{
    QApplication::setApplicationName(QStringLiteral("Vindra"));
    QApplication::setApplicationVersion(QStringLiteral(VINDRA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(VINDRA_APP_ID));
    QApplication::setWindowIcon(vindraIcon());
    QApplication::setStyle(new TDesktopStyle);
}

QString setUpLanguage(const QString &commandLine)
{
    const QString language =
        chooseLanguage(commandLine, loadLanguageSetting(languageFilePath()), QLocale::system().uiLanguages());
    QString problem;
    if (!installLanguage(language, &problem))
        QTextStream(stderr) << QCoreApplication::applicationName() << ": " << problem << "\n";
    return language;
}
