// The yardstick of the start-up benchmark: the barest Qt Widgets program, one empty window
// shown at the program's size.

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(800, 600);
    window.show();
    return app.exec();
}
