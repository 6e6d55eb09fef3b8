// Working the graph: zoom and move keys, the popup menu following the bindings, the 3D
// view's keys and cursor, printing and saving, and the key capture dialog.

#include "graf.h"
#include "grafrender.h"
#include "shortcut.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

class TestGrafInteract : public QObject
{
    Q_OBJECT
private slots:
    void keys2D_data();
    void keys2D();
    void menuFollowsTheBinding();
    void view3D();
    void cursorStaysOnAGridThatIsNotSquare();
    void printAndSaveKeys();
    void savedBitmap();
    void captureDialog();
    void cursorMarkNeverReadsPastTheSeries();
    void mouseGestures_data();
    void mouseGestures();
    void mouseIn3D();
    void readoutValues_data();
    void readoutValues();
    void readoutStaysOffThePicture();
    void readoutDigits_data();
    void readoutDigits();
    void viewAtTheEndsOfTheDoubles_data();
    void viewAtTheEndsOfTheDoubles();

private:
    static std::unique_ptr<TGraf> graf2D();
    // The mouse moving over the widget with no button held (QTest moves the system's
    // cursor for that, which an offscreen run has not got).
    static void hover(QWidget *w, QPoint at)
    {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &move);
    }
    static quint16 press(TGraf &g, const QString &text)
    {
        const quint16 sc = *textToShortcut(text);
        quint16 key = sc & 0xFF;
        Qt::KeyboardModifiers mods;
        if (sc & ShortcutShift)
            mods |= Qt::ShiftModifier;
        if (sc & ShortcutCtrl)
            mods |= Qt::ControlModifier;
        if (sc & ShortcutAlt)
            mods |= Qt::AltModifier;
        g.KeyHandler(&g, key, mods);
        return key;
    }
};

static void setRange(TAxis &a, double start, double slut, double resolution)
{
    a.SetValue(TAxis::iStart, start);
    a.SetValue(TAxis::iSlut, slut);
    a.SetValue(TAxis::iResolution, resolution);
}

std::unique_ptr<TGraf> TestGrafInteract::graf2D()
{
    auto g = std::make_unique<TGraf>();
    g->resize(400, 300);
    setRange(g->model().XAxis(), 30, 200, 10);
    setRange(g->model().YAxis(), -30, 130, 10);
    return g;
}

void TestGrafInteract::keys2D_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<double>>("axes"); // X start, X slut, Y start, Y slut after the keys
    QTest::addColumn<bool>("consumed");      // of the last key
    QTest::newRow("X move up") << QStringList{"Shift+Right"} << QList<double>{115, 285, -30, 130} << true;
    QTest::newRow("X move up and back") << QStringList{"Shift+Right", "Shift+Left"} << QList<double>{30, 200, -30, 130} << true;
    QTest::newRow("X zoom in") << QStringList{"Left"} << QList<double>{30, 200 / 1.2, -30, 130} << true;
    QTest::newRow("X zoom in and out") << QStringList{"Left", "Right"} << QList<double>{30, 200, -30, 130} << true;
    QTest::newRow("Y zoom out") << QStringList{"Up"} << QList<double>{30, 200, -30, 156} << true;
    QTest::newRow("Y move down") << QStringList{"Shift+Down"} << QList<double>{30, 200, -110, 50} << true;
    QTest::newRow("Z zoom keys are only consumed") << QStringList{"+"} << QList<double>{30, 200, -30, 130} << true;
    QTest::newRow("minus too") << QStringList{"-"} << QList<double>{30, 200, -30, 130} << true;
    QTest::newRow("Z move is not consumed") << QStringList{"Shift++"} << QList<double>{30, 200, -30, 130} << false;
    QTest::newRow("other keys pass") << QStringList{"Q"} << QList<double>{30, 200, -30, 130} << false;
    QTest::newRow("Ctrl+Left is no binding") << QStringList{"Ctrl+Left"} << QList<double>{30, 200, -30, 130} << false;
}

void TestGrafInteract::keys2D()
{
    QFETCH(QStringList, keys);
    QFETCH(QList<double>, axes);
    auto g = graf2D();
    g->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.get()));
    quint16 last = 1;
    const int paints = g->paintCount();
    for (const QString &k : keys)
        last = press(*g, k);
    const TGrafModel &m = g->model();
    QVERIFY(qFuzzyCompare(m.XAxis().Start(), axes[0]));
    QVERIFY(qFuzzyCompare(m.XAxis().Slut(), axes[1]));
    QVERIFY(qFuzzyCompare(m.YAxis().Start(), axes[2]));
    QVERIFY(qFuzzyCompare(m.YAxis().Slut(), axes[3]));
    QFETCH(bool, consumed);
    QCOMPARE(last == 0, consumed);
    if (QTest::currentDataTag() == QByteArray("X move up"))
        QCOMPARE(g->paintCount() - paints, 2); // Start, then Slut: each repaints at once
}

// A menu item does what its binding's key does, whatever key that is now.
void TestGrafInteract::menuFollowsTheBinding()
{
    auto g = graf2D();
    QAction *left = g->popupMenu()->findChild<QAction *>(QStringLiteral("M_MoveLeft"));
    QVERIFY(left);
    g->MenuClick(left);
    QCOMPARE(g->model().XAxis().Start(), 30.0 - 85);
    setRange(g->model().XAxis(), 30, 200, 10);
    g->model().XAxis().SetKey(TAxis::iMoveDown, QStringLiteral("Q"));
    press(*g, QStringLiteral("Shift+Left")); // the old key does nothing now
    QCOMPARE(g->model().XAxis().Start(), 30.0);
    g->MenuClick(left);
    QCOMPARE(g->model().XAxis().Start(), 30.0 - 85);
    QStringList names;
    for (QAction *a : g->popupMenu()->findChildren<QAction *>())
        if (!a->objectName().isEmpty())
            names << a->objectName();
    names.sort();
    QCOMPARE(names,
             (QStringList{"M_MoveDown", "M_MoveLeft", "M_MoveRight", "M_MoveUp", "M_ZoomIn_X", "M_ZoomIn_Y",
                          "M_ZoomOut_X", "M_ZoomOut_Y"}));

    // The right button still opens the menu, with the new item after "&Save".
    QStringList top;
    for (QAction *a : g->popupMenu()->actions())
        top << a->text();
    QCOMPARE(top.mid(0, 3), (QStringList{"&Print", "&Save", "Gem data som CSV\u2026"}));
    g->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.get()));
    bool opened = false;
    QTimer::singleShot(100, g.get(), [&] {
        opened = g->popupMenu()->isVisible();
        g->popupMenu()->close();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(100, 100), g->mapToGlobal(QPoint(100, 100)));
    QApplication::sendEvent(g.get(), &menu);
    QVERIFY(opened);
    QCOMPARE(g->model().XAxis().Start(), 30.0 - 85); // and moved nothing
}

void TestGrafInteract::view3D()
{
    TGraf g;
    g.resize(400, 300);
    g.model().GrafType = Type3D; // the built-in 16 x 16 grid
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    TGrafModel &m = g.model();
    m.CursorX = 3;
    m.CursorY = 5;
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(press(g, QStringLiteral("Space")), quint16(0x20));
        QVERIFY(m.CursorX >= 0 && m.CursorX <= 15 && m.CursorY >= 0 && m.CursorY <= 15);
    }
    QCOMPARE(m.Direction, Deg0);
    QCOMPARE(m.CursorX, 3.0);
    QCOMPARE(m.CursorY, 5.0);
    m.CursorY = 0;
    press(g, QStringLiteral("Right"));
    QCOMPARE(m.CursorY, 0.0);
    m.CursorY = 15;
    press(g, QStringLiteral("Left"));
    QCOMPARE(m.CursorY, 15.0);
    press(g, QStringLiteral("Down"));
    QCOMPARE(m.CursorX, 2.0);
    // The move items need Shift: nothing in 3D; the zoom items act as their arrow keys.
    g.MenuClick(g.popupMenu()->findChild<QAction *>(QStringLiteral("M_MoveRight")));
    QCOMPARE(m.CursorY, 15.0);
    g.MenuClick(g.popupMenu()->findChild<QAction *>(QStringLiteral("M_ZoomIn_Y"))); // Down
    QCOMPARE(m.CursorX, 1.0);
    QCOMPARE(m.XAxis().Slut(), 15.0);
}

void TestGrafInteract::cursorStaysOnAGridThatIsNotSquare()
{
    static const qint16 grid[6] = {};
    TGraf g;
    TGrafModel &m = g.model();
    m.GrafType = Type3D;
    m.XData[0].Count = 3; // 2 rows of 3 columns
    m.YData[0].Count = 2;
    m.ZData[0].Data = grid;
    for (int i = 0; i < 5; ++i) {
        press(g, QStringLiteral("Left"));
        press(g, QStringLiteral("Up"));
    }
    QCOMPARE(m.CursorY, 1.0); // last row
    QCOMPARE(m.CursorX, 2.0); // last column
    for (int turn = 0; turn < 4; ++turn) {
        press(g, QStringLiteral("Space"));
        QVERIFY(m.CursorY <= m.ViewRows() - 1 && m.CursorX <= m.ViewColumns() - 1);
        for (int i = 0; i < 5; ++i) {
            press(g, QStringLiteral("Left"));
            press(g, QStringLiteral("Up"));
        }
        QCOMPARE(m.CursorY, double(m.ViewRows() - 1));
        QCOMPARE(m.CursorX, double(m.ViewColumns() - 1));
    }
}

void TestGrafInteract::printAndSaveKeys()
{
    for (TPlotType type : {Type2D, Type3D}) {
        auto g = graf2D();
        g->model().GrafType = type;
        int saveAsked = 0;
        g->SaveDialog = [&](const QString &) -> std::optional<QString> {
            ++saveAsked;
            return std::nullopt;
        };
        QSignalSpy printed(g.get(), &TGraf::pictureToPrint);
        QCOMPARE(press(*g, QStringLiteral("Shift+P")), quint16(0x50));
        QCOMPARE(press(*g, QStringLiteral("Shift+S")), quint16(0x53));
        QCOMPARE(printed.count(), 0);
        QCOMPARE(saveAsked, 0);
        QCOMPARE(press(*g, QStringLiteral("P")), quint16(0));
        QCOMPARE(printed.count(), 1);
        QCOMPARE(printed[0][0].value<QImage>().size(), g->size());
        QCOMPARE(press(*g, QStringLiteral("S")), quint16(0));
        QCOMPARE(saveAsked, 1);
    }
}

// The offered name gives a Windows bitmap of the graph's size, white, with the window's
// title; the graph's own colours and caption are left as they were.
void TestGrafInteract::savedBitmap()
{
    QTemporaryDir dir;
    QWidget window;
    window.setWindowTitle(QStringLiteral("Omdrejninger / tids log"));
    auto *g = new TGraf(&window);
    g->setObjectName(QStringLiteral("GrafView"));
    g->resize(320, 240);
    g->model().Color = Qt::black;
    g->model().Caption = QStringLiteral(" ");
    QString preset;
    g->SaveDialog = [&](const QString &name) -> std::optional<QString> {
        preset = name;
        return dir.filePath(name);
    };
    g->SaveGraf();
    QCOMPARE(preset, QStringLiteral("GrafView.Bmp"));
    QFile f(dir.filePath("GrafView.Bmp"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.read(2), QByteArray("BM"));
    f.close();
    const QImage back(dir.filePath("GrafView.Bmp"), "BMP");
    QCOMPARE(back.size(), QSize(320, 240));
    QCOMPARE(QColor(back.pixel(2, back.height() - 2)), QColor(Qt::white));
    QImage scratch(g->size(), QImage::Format_RGB32);
    QPainter painter(&scratch);
    const int leftMargin = PaintGraf(painter, g->model(), g->size()).LeftMargin;
    QCOMPARE(QColor(back.pixel(leftMargin + 20, 100)), QColor(Qt::white));
    QCOMPARE(g->model().Color, QColor(Qt::black));
    QCOMPARE(g->model().Caption, QStringLiteral(" "));
    // The caption was drawn: dark pixels near the top right.
    int dark = 0;
    for (int y = 5; y < 25; ++y)
        for (int x = 150; x < 315; ++x)
            dark += qGray(back.pixel(x, y)) < 128;
    QVERIFY(dark > 20);
}

void TestGrafInteract::captureDialog()
{
    TGraf g;
    TAxis &x = g.model().XAxis();
    QTimer::singleShot(200, [] {
        QWidget *dialog = QApplication::activeModalWidget();
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Press the key(s) you want for this action..."));
        QTest::keyClick(dialog, Qt::Key_Control, Qt::ControlModifier); // held alone: not taken
        QVERIFY(dialog->isVisible());
        QTest::keyClick(dialog, Qt::Key_Q, Qt::ControlModifier);
    });
    x.SetKey(TAxis::iZoomIn, QString());
    QCOMPARE(x.KeyValue(TAxis::iZoomIn), quint16(0x4051));
    QCOMPARE(x.GetKey(TAxis::iZoomIn), QStringLiteral("Ctrl+Q"));

    QTimer::singleShot(200, [] { QApplication::activeModalWidget()->close(); });
    x.SetKey(TAxis::iZoomOut, QStringLiteral("no such key"));
    QCOMPARE(x.KeyValue(TAxis::iZoomOut), quint16(0));
    QCOMPARE(x.GetKey(TAxis::iZoomOut), QString());
}

void TestGrafInteract::cursorMarkNeverReadsPastTheSeries()
{
    static const qint16 xs[] = {40, 50, 60};
    auto g = graf2D();
    g->model().XData[0] = {1.0, 0, 3, xs};
    g->model().YData[0] = {1.0, 0, 3, xs};
    g->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.get()));
    for (double at : {0.0, 2.0, 3.0, 1e9}) {
        g->model().CursorX = at;
        press(*g, QStringLiteral("Q")); // draws the mark (run under the sanitizers)
        g->repaint();
    }
}

enum class Gesture { Wheel, Drag, Band, DoubleClick, RightDrag };
Q_DECLARE_METATYPE(Gesture)

void TestGrafInteract::mouseGestures_data()
{
    QTest::addColumn<Gesture>("gesture");
    QTest::addColumn<int>("notches"); // of the wheel, forward
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<double>("xWidth"); // the ranges' widths afterwards, as parts of before
    QTest::addColumn<double>("yWidth");
    QTest::newRow("wheel forward zooms X in") << Gesture::Wheel << 1 << Qt::KeyboardModifiers() << 1 / 1.2 << 1.0;
    QTest::newRow("two notches back zoom X out") << Gesture::Wheel << -2 << Qt::KeyboardModifiers() << 1.44 << 1.0;
    QTest::newRow("with Shift: Y") << Gesture::Wheel << 1 << Qt::KeyboardModifiers(Qt::ShiftModifier) << 1.0 << 1 / 1.2;
    QTest::newRow("with Ctrl: both") << Gesture::Wheel << -1 << Qt::KeyboardModifiers(Qt::ControlModifier) << 1.2 << 1.2;
    QTest::newRow("drag moves") << Gesture::Drag << 0 << Qt::KeyboardModifiers() << 1.0 << 1.0;
    QTest::newRow("Ctrl-drag zooms to the band")
        << Gesture::Band << 0 << Qt::KeyboardModifiers(Qt::ControlModifier) << -1.0 << -1.0;
    QTest::newRow("double-click goes home") << Gesture::DoubleClick << 0 << Qt::KeyboardModifiers() << 1.0 << 1.0;
    QTest::newRow("right button does not drag") << Gesture::RightDrag << 0 << Qt::KeyboardModifiers() << 1.0 << 1.0;
}

// Gestures on the real widget: the wheel zooms about the point under the mouse, which stays
// where it was; a drag carries the point grabbed along with the mouse; a Ctrl-drag's band
// becomes the view; a double-click brings back the host's view after the user's zooms,
// moves and keys; the right button moves nothing.
void TestGrafInteract::mouseGestures()
{
    QFETCH(Gesture, gesture);
    QFETCH(int, notches);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(double, xWidth);
    QFETCH(double, yWidth);
    auto g = graf2D();
    g->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.get()));
    const TGrafModel &m = g->model();
    const TAxis &xa = m.XAxis(), &ya = m.YAxis();
    const QRect plot = g->mapping().PlotBox;
    // The value at a graph pixel, and one pixel's worth of each axis, by the latest paint.
    const auto value = [&](QPoint at) {
        const TGrafMapping &map = g->mapping();
        return QPointF(map.FromPixelX(at.x() - plot.left()), map.FromPixelY(at.y() - plot.top()));
    };
    const auto pixel = [&] { return QPointF(1 / g->mapping().XFactor, 1 / g->mapping().YFactor); };
    const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 3);
    const QPoint to = from + QPoint(90, 60);
    const QPointF grabbed = value(from), released = value(to);
    const double x0 = xa.Slut() - xa.Start(), y0 = ya.Slut() - ya.Start();
    int paints = g->paintCount();

    switch (gesture) {
    case Gesture::Wheel: {
        QWheelEvent wheel(from, g->mapToGlobal(from), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.get(), &wheel);
        QVERIFY(wheel.isAccepted());
        // The point under the mouse stays there.
        QVERIFY(std::abs(value(from).x() - grabbed.x()) <= pixel().x());
        QVERIFY(std::abs(value(from).y() - grabbed.y()) <= std::abs(pixel().y()));
        QCOMPARE(g->paintCount() - paints, 1); // one step, one paint
        break;
    }
    case Gesture::Drag:
    case Gesture::Band:
    case Gesture::RightDrag: {
        const Qt::MouseButton button = gesture == Gesture::RightDrag ? Qt::RightButton : Qt::LeftButton;
        QTest::mousePress(g.get(), button, modifiers, from);
        QTest::mouseMove(g.get(), from + QPoint(30, 20));
        QTest::mouseMove(g.get(), to);
        QTest::mouseRelease(g.get(), button, modifiers, to);
        if (gesture == Gesture::Drag) {
            QVERIFY(std::abs(value(to).x() - grabbed.x()) <= pixel().x());
            QVERIFY(std::abs(value(to).y() - grabbed.y()) <= std::abs(pixel().y()));
            QCOMPARE(g->paintCount() - paints, 2); // one paint a mouse move
        }
        break;
    }
    case Gesture::DoubleClick: {
        // The user zooms, moves and presses keys; a double-click undoes all of it.
        QWheelEvent wheel(from, g->mapToGlobal(from), QPoint(), QPoint(0, 360), Qt::NoButton, Qt::ControlModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.get(), &wheel);
        QTest::mousePress(g.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(g.get(), to);
        QTest::mouseRelease(g.get(), Qt::LeftButton, {}, to);
        press(*g, QStringLiteral("Shift+Right"));
        press(*g, QStringLiteral("Up"));
        QVERIFY(xa.Start() != 30);
        QTest::mouseDClick(g.get(), Qt::LeftButton, {}, to);
        QCOMPARE(xa.Start(), 30.0);
        QCOMPARE(xa.Slut(), 200.0);
        QCOMPARE(ya.Start(), -30.0);
        QCOMPARE(ya.Slut(), 130.0);
        // A view the host sets is the new home.
        setRange(g->model().XAxis(), 0, 50, 5);
        press(*g, QStringLiteral("Left"));
        QTest::mouseDClick(g.get(), Qt::LeftButton, {}, to);
        QCOMPARE(xa.Slut(), 50.0);
        return;
    }
    }
    if (gesture == Gesture::Band) {
        // The band from `from` to `to` is the view now: its corners' values are the ends.
        const QPointF before(x0 / plot.width(), y0 / plot.height()); // a pixel's worth before
        QVERIFY(std::abs(xa.Start() - grabbed.x()) <= before.x());
        QVERIFY(std::abs(xa.Slut() - released.x()) <= 2 * before.x());
        QVERIFY(std::abs(ya.Slut() - grabbed.y()) <= before.y());
        QVERIFY(std::abs(ya.Start() - released.y()) <= 2 * before.y());
        QCOMPARE(g->paintCount() - paints, 1); // the band itself paints nothing of the graph
        return;
    }
    QVERIFY(qFuzzyCompare(xa.Slut() - xa.Start(), x0 * xWidth));
    QVERIFY(qFuzzyCompare(ya.Slut() - ya.Start(), y0 * yWidth));
    if (gesture == Gesture::RightDrag) {
        QCOMPARE(xa.Start(), 30.0);
        QCOMPARE(ya.Start(), -30.0);
    }
}

// In 3D the wheel zooms the view and a drag turns it; a double-click brings it back.
void TestGrafInteract::mouseIn3D()
{
    TGraf g;
    g.resize(400, 300);
    g.model().GrafType = Type3D;
    g.show();
    QVERIFY(QTest::qWaitForWindowExposed(&g));
    TGrafModel &m = g.model();
    const QPoint at(200, 150);
    QWheelEvent wheel(at, g.mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&g, &wheel);
    QVERIFY(qFuzzyCompare(m.ViewZoom, 1.2));
    QCOMPARE(g.mapping().ViewZoom, 1.2); // and the picture was drawn so
    QTest::mousePress(&g, Qt::LeftButton, {}, at);
    QTest::mouseMove(&g, at + QPoint(-20, 10));
    QTest::mouseRelease(&g, Qt::LeftButton, {}, at + QPoint(-20, 10));
    QVERIFY(m.ViewAngle < 1.35);
    QVERIFY(m.XSlope > -0.202);
    QCOMPARE(m.XAxis().Start(), 0.0);  // the axes are not what a 3D drag moves
    press(g, QStringLiteral("Space")); // the key still turns by a quarter
    QCOMPARE(m.Direction, Deg90);
    QTest::mouseDClick(&g, Qt::LeftButton, {}, at);
    QCOMPARE(m.ViewZoom, 1.0);
    QCOMPARE(m.ViewAngle, 1.35);
    QCOMPARE(m.XSlope, -0.202);
}

void TestGrafInteract::readoutValues_data()
{
    QTest::addColumn<double>("at");               // the X under the mouse
    QTest::addColumn<QList<QPointF>>("expected"); // per line its sample: X, Y
    QTest::addColumn<QString>("boksText");
    // Line 1: X 40..140 by 10 (scale 1), Y = 2 X; line 2 (X back and forth): X 40, 130,
    // 70, 100 with Y 1, 2, 3, 4; line 3: 11 values spread evenly over the range 30..200.
    QTest::newRow("between samples, nearer the lower")
        << 84.0 << QList<QPointF>{{80, 160}, {70, 3}, {81, 3}} << "Boks  160 ved 80 RPM";
    QTest::newRow("on a sample") << 100.0 << QList<QPointF>{{100, 200}, {100, 4}, {98, 4}} << "Boks  200";
    QTest::newRow("past the last sample") << 190.0 << QList<QPointF>{{140, 280}, {130, 2}, {183, 9}} << "Boks  280 ved 140 RPM";
    QTest::newRow("before the first") << 32.0 << QList<QPointF>{{40, 80}, {40, 1}, {30, 0}} << "Boks  80 ved 40 RPM";
}

// Hovering over the plot: the readout holds, for each drawn line, its sample nearest to
// the X under the mouse, whether the line's X rises, goes back and forth or is spread
// evenly; its texts carry the axes' units.
void TestGrafInteract::readoutValues()
{
    QFETCH(double, at);
    QFETCH(QList<QPointF>, expected);
    QFETCH(QString, boksText);
    static const qint16 xs[] = {40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140};
    static const qint16 ys[] = {80, 100, 120, 140, 160, 180, 200, 220, 240, 260, 280};
    static const qint16 wildX[] = {40, 130, 70, 100};
    static const qint16 wildY[] = {1, 2, 3, 4};
    static const qint16 even[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    auto g = graf2D();
    TGrafModel &m = g->model();
    m.XData[0] = {1.0, 0, 11, xs};
    m.YData[0] = {1.0, 0, 11, ys};
    m.XData[1] = {1.0, 0, 4, wildX};
    m.YData[1] = {1.0, 0, 4, wildY};
    m.XData[2] = {1.0, 0, 11, nullptr};
    m.YData[2] = {1.0, 0, 11, even};
    m.LineNames[0] = QStringLiteral("Boks");
    m.XAxis().SetAxisLabel(QStringLiteral("RPM"));
    m.YAxis().SetAxisLabel(QString());
    g->resize(800, 400);
    g->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.get()));
    const TGrafMapping &map = g->mapping();
    const QPoint pixel(map.PlotBox.left() + map.ToPixelX(at), map.PlotBox.center().y());
    hover(g.get(), pixel);
    QVERIFY(g->readout());
    const TReadout &r = *g->readout();
    QVERIFY(std::abs(r.x - at) <= 1 / map.XFactor);
    QCOMPARE(r.points.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QCOMPARE(r.points[i].line, int(i));
        QVERIFY2(std::abs(r.points[i].x - expected[i].x()) < 1e-9 && r.points[i].y == expected[i].y(),
                 qPrintable(QStringLiteral("line %1: %2, %3").arg(i + 1).arg(r.points[i].x).arg(r.points[i].y)));
    }
    const QStringList texts = readoutTexts(m, map, r);
    QCOMPARE(texts[1], boksText);
    QVERIFY2(texts[0].endsWith(QLatin1String(" RPM")), qPrintable(texts[0]));
    QVERIFY(texts[2].startsWith(QLatin1String("Kurve 2  ")));
}

// The readout is drawn over the graph on screen, and leaves the picture to print or save
// as it was; it goes away off the plot area and when the mouse leaves.
void TestGrafInteract::readoutStaysOffThePicture()
{
    static const qint16 xs[] = {40, 60, 80, 100, 120, 140};
    static const qint16 ys[] = {0, 20, 40, 60, 80, 100};
    auto g = graf2D();
    g->model().XData[0] = {1.0, 0, 6, xs};
    g->model().YData[0] = {1.0, 0, 6, ys};
    g->model().LineColors[0] = QColor(0, 0, 255);
    g->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.get()));
    const QImage print = g->MakeBitmap();
    const QImage screen = g->grab().toImage();
    const int paints = g->paintCount();
    const QRect plot = g->mapping().PlotBox;
    hover(g.get(), plot.center());
    QVERIFY(g->readout());
    QCOMPARE(g->MakeBitmap(), print);
    const QImage hovered = g->grab().toImage();
    QVERIFY(hovered != screen);                   // the line and the box show on screen
    QCOMPARE(g->paintCount(), paints + 1);        // grab() paints the whole; hovering drew no new picture
    hover(g.get(), QPoint(2, plot.center().y())); // over the Y labels
    QVERIFY(!g->readout());
    hover(g.get(), plot.center());
    QVERIFY(g->readout());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(g.get(), &leave);
    QVERIFY(!g->readout());
}

void TestGrafInteract::readoutDigits_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("large") << 2913.4 << "Kurve 1  2913 Volt";
    QTest::newRow("a tenth shows") << 26.234 << "Kurve 1  26.2 Volt";
    QTest::newRow("below one") << 0.8163 << "Kurve 1  0.816 Volt";
    QTest::newRow("small and negative") << -0.05 << "Kurve 1  -0.05 Volt";
    QTest::newRow("zero") << 0.0 << "Kurve 1  0 Volt";
}

// On an axis of ten units a pixel (an RPM beside a lambda voltage) a value still shows
// three significant digits, so a small one does not read as its nearest whole number.
void TestGrafInteract::readoutDigits()
{
    QFETCH(double, value);
    TGrafModel m;
    m.XAxis().SetAxisLabel(QStringLiteral("s"));
    m.YAxis().SetAxisLabel(QStringLiteral("Volt"));
    TGrafMapping map;
    map.XFactor = 100; // a hundredth of a second a pixel
    map.YFactor = 0.1;
    TReadout r;
    r.x = 1.5;
    r.points = {{0, 1.5, value}};
    const QStringList texts = readoutTexts(m, map, r);
    QCOMPARE(texts[0], QStringLiteral("1.5 s"));
    QTEST(texts[1], "text");
}

void TestGrafInteract::viewAtTheEndsOfTheDoubles_data()
{
    QTest::addColumn<QString>("key");   // pressed; empty or "bottom": a wheel notch forward with Shift, there
    QTest::addColumn<double>("yWidth"); // the value axis's width afterwards, as a part of before
    QTest::newRow("move up") << "Shift+Up" << 1.0;
    QTest::newRow("move down") << "Shift+Down" << 1.0;
    QTest::newRow("zoom out") << "Up" << 1.0;
    QTest::newRow("zoom in") << "Down" << (1 + 1 / 1.2) / 2;
    QTest::newRow("wheel in the middle") << "" << 1 / 1.2;
    QTest::newRow("wheel near the bottom") << "bottom" << 1 / 1.2;
}

// A value axis from the lowest to the largest double (a recording of +-1.797e308): a move
// or a zoom that would take an end past the doubles is not made, one that stays inside
// them is, and the axis never gets an end that is no number.
void TestGrafInteract::viewAtTheEndsOfTheDoubles()
{
    QFETCH(QString, key);
    QFETCH(double, yWidth);
    const double largest = std::numeric_limits<double>::max();
    auto g = graf2D();
    setRange(g->model().YAxis(), -largest, largest, 0);
    g->show();
    QVERIFY(QTest::qWaitForWindowExposed(g.get()));
    const TAxis &ya = g->model().YAxis();
    const double before = ya.Slut() / 2 - ya.Start() / 2;
    if (key.isEmpty() || key == QLatin1String("bottom")) {
        const QRect plot = g->mapping().PlotBox;
        const QPoint at = key.isEmpty() ? plot.center() : QPoint(plot.center().x(), plot.bottom() - plot.height() / 10);
        QWheelEvent wheel(at, g->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::ShiftModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(g.get(), &wheel);
    } else {
        press(*g, key);
    }
    QVERIFY2(std::isfinite(ya.Start()) && std::isfinite(ya.Slut()),
             qPrintable(QString("%1..%2").arg(ya.Start()).arg(ya.Slut())));
    const double after = ya.Slut() / 2 - ya.Start() / 2;
    QVERIFY2(std::abs(after / before - yWidth) < 0.01, qPrintable(QString::number(after / before)));
    QVERIFY(std::isfinite(g->mapping().YFactor) && g->mapping().YFactor > 0);
}

QTEST_MAIN(TestGrafInteract)
#include "tst_grafinteract.moc"
