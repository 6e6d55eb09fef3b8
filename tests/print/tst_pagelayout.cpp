/*
 * Tests the page layout arithmetic and the resize handles. Each `_data` slot fills a table that
 * the slot of the same name reads row by row through `QFETCH`. `roundPixels` and the fixed layout
 * start values are checked first. `flow` then replays scripts that call `ComputeGaps`,
 * `PlaceImage`, `PictureMoved` and `PictureTakenBack` in the order a user would trigger them on
 * one layout. `handleAt` and `resizedBy` are checked on a fixed 100 x 60 picture.
 */
#include "pagelayout.h"
#include "picturehandles.h"

#include <QTest>

// Without this declaration `TResizeHandle` cannot be a column type for `addColumn` or be read back
// by `QFETCH`, and the handle and resize tables would not compile.
Q_DECLARE_METATYPE(TResizeHandle)

class TestPageLayout : public QObject
{
    Q_OBJECT
private slots:
    void rounding_data();
    void rounding();
    void start();
    void gaps_data();
    void gaps();
    void flow_data();
    void flow();
    void handles_data();
    void handles();
    void resize_data();
    void resize();
};

void TestPageLayout::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("rounded");
    // Ties go to the even neighbour in both signs; rounding half away from zero would give 3 and
    // -4 for the first and third rows, and these rows would fail.
    QTest::newRow("half down to even") << 2.5 << 2;
    QTest::newRow("half up to even") << 3.5 << 4;
    QTest::newRow("negative half to even") << -2.5 << -2;
    QTest::newRow("negative odd half") << -3.5 << -4;
    QTest::newRow("below half") << 1047.41 << 1047;
    QTest::newRow("above half") << 37.8 << 38;
}

void TestPageLayout::rounding()
{
    QFETCH(double, value);
    QFETCH(int, rounded);
    QCOMPARE(roundPixels(value), rounded);
}

// A new layout starts at the top-left margin corner with no gaps and no row below.
void TestPageLayout::start()
{
    // A default-built layout has the same usable size, 1047 x 718, as the 96 ppi rows of
    // `gaps_data`; `NextRowTop` 0 means no row has been started below.
    const TPageLayout layout;
    QCOMPARE(layout.M(), 38);
    QCOMPARE(layout.NextLeft, 38);
    QCOMPARE(layout.RowTop, 38);
    QCOMPARE(layout.NextRowTop, 0);
    QCOMPARE(layout.GapX, 0);
    QCOMPARE(layout.GapY, 0);
    QCOMPARE(layout.UsableWidth, 1047);
    QCOMPARE(layout.UsableHeight, 718);
}

void TestPageLayout::gaps_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("usable");
    QTest::addColumn<int>("gapX");
    QTest::addColumn<int>("gapY");
    // Free space 1047 - 2 x 500 = 47 gives `GapX` 11, and 718 - 2 x 300 = 118 gives `GapY` 29; the
    // 120 ppi row's 29 and 100 give 7 and 25, so each expected gap is a quarter of the free space,
    // rounded down.
    QTest::newRow("2 x 2 of 500 x 300") << 96 << QSize(500, 300) << QSize(1047, 718) << 11 << 29;
    // The picture is wider than the page, yet `GapX` is 523, half the usable width rounded down;
    // the vertical gap is unchanged from the first row.
    QTest::newRow("wider than the page") << 96 << QSize(1100, 300) << QSize(1047, 718) << 523 << 29;
    QTest::newRow("exactly the usable size") << 96 << QSize(1047, 718) << QSize(1047, 718) << 0 << 0;
    QTest::newRow("120 ppi margins") << 120 << QSize(500, 300) << QSize(1029, 700) << 7 << 25;
    // A zero or negative size must not produce a gap; the expected gaps are 0 for both axes.
    QTest::newRow("empty counts as 1 x 1") << 96 << QSize(0, -3) << QSize(1047, 718) << 0 << 0;
}

void TestPageLayout::gaps()
{
    QFETCH(int, ppi);
    QFETCH(QSize, picture);
    QFETCH(QSize, usable);
    QFETCH(int, gapX);
    QFETCH(int, gapY);
    TPageLayout layout(ppi);
    layout.ComputeGaps(picture.width(), picture.height());
    QCOMPARE(QSize(layout.UsableWidth, layout.UsableHeight), usable);
    QCOMPARE(layout.GapX, gapX);
    QCOMPARE(layout.GapY, gapY);
}

// Each row is a script of steps, separated by ";":
//   "WxH@L,T"  add a W x H picture (gaps for its size, then placed) and expect it at (L, T);
//   "move L,T" the user drags the picture added last to (L, T);
//   "cancel"   the picture added last is taken back.
void TestPageLayout::flow_data()
{
    QTest::addColumn<int>("ppi");
    QTest::addColumn<QString>("script");
    QTest::newRow("five 500 x 300: odd GapY, fifth below the margin")
        << 96 << "500x300@43,67; 500x300@553,67; 500x300@43,410; 500x300@553,411; 500x300@43,753";
    QTest::newRow("wider than the page: wraps above the top margin") << 96 << "1100x300@299,14; 1100x300@299,357";
    QTest::newRow("after a move: right of the moved picture, on the row's top, then below it")
        << 96 << "500x300@43,67; move 50,200; 500x300@560,67; 500x300@43,519";
    QTest::newRow("cancel after a wrap: its left edge, the new row kept")
        << 96 << "500x300@43,67; 500x300@553,67; 500x300@43,410; cancel; 500x300@48,411";
    QTest::newRow("gaps follow the latest size") << 96 << "500x300@43,67; 200x100@551,40";
    QTest::newRow("margins at 120 ppi") << 120 << "500x300@50,72; 500x300@556,72; 500x300@50,409";
}

void TestPageLayout::flow()
{
    QFETCH(int, ppi);
    QFETCH(QString, script);
    TPageLayout layout(ppi);
    QList<QRect> pictures;
    static const QRegularExpression add(QStringLiteral("^(\\d+)x(\\d+)@(-?\\d+),(-?\\d+)$"));
    static const QRegularExpression move(QStringLiteral("^move (-?\\d+),(-?\\d+)$"));
    // Empty parts are skipped, so a trailing ";" does not fail the script.
    const QStringList steps = script.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (int i = 0; i < steps.size(); ++i) {
        const QString step = steps[i].trimmed();
        // Used only in failure text, so a failing row names the step number and its text.
        const QString where = QStringLiteral("step %1 (%2)").arg(i + 1).arg(step);
        if (const auto m = add.match(step); m.hasMatch()) {
            const int w = m.captured(1).toInt();
            const int h = m.captured(2).toInt();
            // The gaps are recomputed before every placement, so a picture of another size changes
            // the spacing from then on ("gaps follow the latest size").
            layout.ComputeGaps(w, h);
            QRect p(0, 0, w, h);
            // `PlaceImage` repositions `p` in place; only its top-left may change, which the size
            // check below confirms.
            layout.PlaceImage(p);
            QVERIFY2(p.topLeft() == QPoint(m.captured(3).toInt(), m.captured(4).toInt()),
                     qPrintable(where + QStringLiteral(": placed at %1,%2").arg(p.left()).arg(p.top())));
            QCOMPARE(p.size(), QSize(w, h));
            pictures << p;
        } else if (const auto m = move.match(step); m.hasMatch()) {
            // A move always applies to the most recently added picture, and the layout is told of
            // the new geometry.
            pictures.last().moveTo(m.captured(1).toInt(), m.captured(2).toInt());
            layout.PictureMoved(pictures.last());
        } else if (step == QLatin1String("cancel")) {
            // `takeLast` also removes the picture from the list, so a later step refers to the one
            // added before it.
            layout.PictureTakenBack(pictures.takeLast());
        } else {
            QFAIL(qPrintable(QStringLiteral("bad step: ") + where));
        }
    }
}

void TestPageLayout::handles_data()
{
    // A 100 x 60 picture: the edge handles are centred on x = 50 and y = 30.
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<TResizeHandle>("handle");
    // For 100 x 60, a handle needs x >= 96 (Width - 4); the right handle covers y 26 to 34 (30 ±
    // 4) and the bottom handle, with y >= 56, covers x 46 to 54. The corner is where both x >= 96
    // and y >= 56 hold; points just outside those bands get `None`.
    QTest::newRow("inside") << QPoint(50, 30) << TResizeHandle::None;
    QTest::newRow("right edge, Width - 5") << QPoint(95, 30) << TResizeHandle::None;
    QTest::newRow("right edge, Width - 4") << QPoint(96, 30) << TResizeHandle::Right;
    QTest::newRow("right edge, lowest") << QPoint(99, 26) << TResizeHandle::Right;
    QTest::newRow("right edge, highest") << QPoint(99, 34) << TResizeHandle::Right;
    QTest::newRow("right edge, above the handle") << QPoint(99, 25) << TResizeHandle::None;
    QTest::newRow("right edge, below the handle") << QPoint(99, 35) << TResizeHandle::None;
    QTest::newRow("bottom edge, Height - 5") << QPoint(50, 55) << TResizeHandle::None;
    QTest::newRow("bottom edge, Height - 4") << QPoint(50, 56) << TResizeHandle::Bottom;
    QTest::newRow("bottom edge, leftmost") << QPoint(46, 59) << TResizeHandle::Bottom;
    QTest::newRow("bottom edge, rightmost") << QPoint(54, 59) << TResizeHandle::Bottom;
    QTest::newRow("bottom edge, left of the handle") << QPoint(45, 59) << TResizeHandle::None;
    QTest::newRow("bottom edge, right of the handle") << QPoint(55, 59) << TResizeHandle::None;
    QTest::newRow("corner") << QPoint(96, 56) << TResizeHandle::Corner;
    QTest::newRow("corner, outermost pixel") << QPoint(99, 59) << TResizeHandle::Corner;
    QTest::newRow("bottom edge beside the corner") << QPoint(95, 59) << TResizeHandle::None;
    QTest::newRow("right edge above the corner") << QPoint(99, 55) << TResizeHandle::None;
}

void TestPageLayout::handles()
{
    QFETCH(QPoint, pos);
    QFETCH(TResizeHandle, handle);
    QCOMPARE(handleAt(QSize(100, 60), pos), handle);
}

void TestPageLayout::resize_data()
{
    QTest::addColumn<TResizeHandle>("handle");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("size");
    // The right handle sets the width to the pointer's x and keeps the height of 60.
    QTest::newRow("right edge follows x only") << TResizeHandle::Right << QPoint(150, 200) << QSize(150, 60);
    QTest::newRow("bottom edge follows y only") << TResizeHandle::Bottom << QPoint(10, 90) << QSize(100, 90);
    QTest::newRow("corner follows both") << TResizeHandle::Corner << QPoint(120, 20) << QSize(120, 20);
    // A pointer left of or onto the opposite edge does not give a zero or negative size; each such
    // side is held at 8, as in the three rows here.
    QTest::newRow("right edge past the left edge") << TResizeHandle::Right << QPoint(-20, 30) << QSize(8, 60);
    QTest::newRow("bottom edge onto the top edge") << TResizeHandle::Bottom << QPoint(50, 0) << QSize(100, 8);
    QTest::newRow("corner past the top-left") << TResizeHandle::Corner << QPoint(3, -5) << QSize(8, 8);
    QTest::newRow("no handle keeps the size") << TResizeHandle::None << QPoint(10, 10) << QSize(100, 60);
}

void TestPageLayout::resize()
{
    QFETCH(TResizeHandle, handle);
    QFETCH(QPoint, pos);
    QFETCH(QSize, size);
    QCOMPARE(resizedBy(handle, QSize(100, 60), pos), size);
}

// Creates no application object, so these tests may use neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestPageLayout)
#include "tst_pagelayout.moc"
