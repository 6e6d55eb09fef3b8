// The start-up benchmark's second yardstick, the one its goal is set against: a bare Qt
// Widgets window that draws one line of text, shown at the same size as the empty one.
// Any real window draws text, and the first text drawn loads the fonts (fontconfig's
// configuration and cache, the font file, the glyph cache), which the empty window never
// does.

#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class TextWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("A bare window with one line of text"));
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TextWindow window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
