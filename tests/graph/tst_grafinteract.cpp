// Working the graph: zoom and move keys, the popup menu following the bindings, the 3D
// view's keys and cursor, printing and saving, and the key capture dialog.

#include "graf.h"
#include "grafrender.h"
#include "shortcut.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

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

private:
    static std::unique_ptr<TGraf> graf2D();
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
    QCOMPARE(names, (QStringList{"M_MoveDown", "M_MoveLeft", "M_MoveRight", "M_MoveUp", "M_ZoomIn_X", "M_ZoomIn_Y",
                                 "M_ZoomOut_X", "M_ZoomOut_Y"}));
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

QTEST_MAIN(TestGrafInteract)
#include "tst_grafinteract.moc"
