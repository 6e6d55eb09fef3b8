/*
 * Tests a print preview that collects pictures on a white page, lays them out in rows, and lets
 * the user select, drag, resize, delete and cancel them from its own main window. Each test builds
 * a fresh Preview fixture, whose owner widget parents the preview and whose print-dialog hook is
 * swapped for a counter so nothing modal opens. The tests then drive the widgets with QTest mouse,
 * key and action events and check positions, geometry, the selection frame and window visibility.
 * Pictures go in through AddPicture and come back through LastImage and Pictures.
 */
#include "pictureitem.h"
#include "printpage.h"
#include "printpreview.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QTest>

namespace {

// RGB32 has no alpha, so every pixel reads back as exactly `colour`.
QImage solid(int w, int h, QColor colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A preview owned by a graph stand-in, with a print dialog that is never shown.
struct Preview {
    QWidget owner;
    TPrintPreview preview{&owner};
    int dialogs = 0;
    Preview()
    {
        // The hook returns false on each call; counting calls lets a test see that the
        // printer-setup action reached it.
        preview.PrintDialog = [this](QPrinter &) {
            ++dialogs;
            return false;
        };
    }
    // qobject_cast yields null if the preview window is not a QMainWindow, which the first QVERIFY
    // in window() catches.
    QMainWindow *window() const { return qobject_cast<QMainWindow *>(preview.PreviewWindow()); }
    QAction *action(const char *name) const { return window()->findChild<QAction *>(QLatin1String(name)); }
    // LastImage is read right after AddPicture, so it names the item made for this image; the
    // default size is 500 x 300.
    TPictureItem *add(int w = 500, int h = 300, QColor colour = Qt::red)
    {
        preview.AddPicture(solid(w, h, colour));
        return preview.LastImage();
    }
    // The selection frame is expected one pixel wider on each side: a picture at (43, 67) sized
    // 500 x 300 gives (42, 66) sized 502 x 302.
    QRect frameOf(const QWidget *picture) const { return picture->geometry().adjusted(-1, -1, 1, 1); }
    // Pictures() lists stacking order with the front-most last, as rightButtonSelectsWithoutDrag
    // shows, so positions come back in that order.
    QList<QPoint> places() const
    {
        QList<QPoint> result;
        for (const TPictureItem *p : preview.Pictures())
            result << p->pos();
        return result;
    }
};

} // namespace

// Each private slot is one QtTest case; handles_data supplies handles with one row per run.
class TestPrintPreview : public QObject
{
    Q_OBJECT
private slots:
    void window();
    void menu();
    void ownedByTheGraph();
    void addPicture();
    void dragMoves();
    void rightButtonSelectsWithoutDrag();
    void handles_data();
    void handles();
    void deleteKey();
    void cancel();
    void cancelAll();
    void printerSetupLaysOutAfresh();
    void closeHides();
};

void TestPrintPreview::window()
{
    Preview p;
    QVERIFY(p.window());
    QVERIFY(p.window()->isWindow());
    QVERIFY(!p.window()->isVisible());
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Print Preview"));
    p.preview.SetCaption(QStringLiteral("Graf"));
    QCOMPARE(p.window()->windowTitle(), QStringLiteral("Print Preview of Graf"));

    TPrintPage *page = p.preview.Page();
    QCOMPARE(page->size(), QSize(1123, 794));
    QCOMPARE(page->palette().color(QPalette::Window), QColor(Qt::white));
    QVERIFY(page->autoFillBackground());
    QVERIFY(p.preview.Select()->isHidden());
    QVERIFY(p.preview.Pictures().isEmpty());
    // The window shows the whole page where the screen allows it.
    QVERIFY(p.window()->width() >= 1123 || p.window()->width() == p.window()->screen()->availableGeometry().width());
}

void TestPrintPreview::menu()
{
    Preview p;
    auto *file = p.window()->findChild<QMenu *>(QStringLiteral("FileMenu"));
    auto *setup = p.window()->findChild<QMenu *>(QStringLiteral("SetupMenu"));
    QVERIFY(file && setup);
    // Exactly the two menus, File first, and nothing else on the bar.
    QCOMPARE(p.window()->menuBar()->actions(), (QList<QAction *>{file->menuAction(), setup->menuAction()}));
    QCOMPARE(file->title(), QStringLiteral("&File"));
    QCOMPARE(setup->title(), QStringLiteral("&Setup"));

    struct Item {
        const char *name;
        const char *text;
        QKeySequence key;
    };
    const QList<Item> fileItems = {
        {"BT_Print", "&Print", QKeySequence(QStringLiteral("Ctrl+P"))},
        {"N1", "", QKeySequence()},
        {"BT_Cancel", "&Cancel", QKeySequence(QStringLiteral("Ctrl+C"))},
        {"BT_CancelAll", "Cancel &All", QKeySequence(QStringLiteral("Ctrl+A"))},
        {"N2", "", QKeySequence()},
        {"Close1", "Close", QKeySequence(QStringLiteral("Ctrl+F4"))},
    };
    // A separator is described by empty text, so one table checks both plain items and separators.
    const auto check = [](const QList<QAction *> &actions, const QList<Item> &items) {
        QCOMPARE(actions.size(), items.size());
        for (int i = 0; i < items.size(); ++i) {
            QCOMPARE(actions[i]->objectName(), QLatin1String(items[i].name));
            QCOMPARE(actions[i]->isSeparator(), QByteArray(items[i].text).isEmpty());
            QCOMPARE(actions[i]->text(), QLatin1String(items[i].text));
            QCOMPARE(actions[i]->shortcut(), items[i].key);
        }
    };
    check(file->actions(), fileItems);
    check(setup->actions(), {{"BT_Printersetup", "Printer setup", QKeySequence(QStringLiteral("Ctrl+Alt+S"))}});

    // The items reach their handlers: Printer setup shows the print dialog.
    p.action("BT_Printersetup")->trigger();
    QCOMPARE(p.dialogs, 1);
}

void TestPrintPreview::ownedByTheGraph()
{
    // Built without the fixture so the owner can be deleted by hand; QPointer turns null once its
    // object is destroyed.
    auto *owner = new QWidget;
    auto *preview = new TPrintPreview(owner);
    QPointer<QWidget> window = preview->PreviewWindow();
    QPointer<TPrintPreview> alive = preview;
    QCOMPARE(window->parentWidget(), owner);
    delete owner;
    QVERIFY(!window);
    QVERIFY(!alive);
}

void TestPrintPreview::addPicture()
{
    Preview p;
    // The graph may hand over an image on a buffer of its own, which it reuses.
    QImage drawn = solid(500, 300, Qt::green);
    QImage bitmap(drawn.bits(), drawn.width(), drawn.height(), drawn.bytesPerLine(), drawn.format());
    p.preview.AddPicture(bitmap);
    QVERIFY(p.window()->isVisible());
    QVERIFY(p.window()->windowState() & Qt::WindowMinimized);

    // `bitmap` points into `drawn`'s buffer, so this fill overwrites it; the green check below
    // passes only if the picture holds pixels of its own.
    drawn.fill(Qt::black);
    TPictureItem *first = p.preview.LastImage();
    QCOMPARE(first->Picture().pixelColor(10, 10), QColor(Qt::green));
    // The first picture opens the first row at (43, 67).
    QCOMPARE(first->geometry(), QRect(43, 67, 500, 300));

    // Every addition minimises the window again, also when the user has opened it.
    p.window()->showNormal();
    p.add();
    QVERIFY(p.window()->windowState() & Qt::WindowMinimized);
    // The second goes to the right of the first: 43 + 500 + 10 = 553.
    QCOMPARE(p.places(), (QList<QPoint>{{43, 67}, {553, 67}}));
    QCOMPARE(p.preview.Pictures().last(), p.preview.LastImage());

    // An empty bitmap would give a picture nobody can see or grab.
    p.preview.AddPicture(QImage());
    // A null image is refused, so the count stays at two.
    QCOMPARE(p.preview.Pictures().size(), 2);
}

void TestPrintPreview::dragMoves()
{
    Preview p;
    TPictureItem *picture = p.add();
    // The press at (100, 100) selects the picture and shows the frame; later moves are measured
    // from this grab point.
    QTest::mousePress(picture, Qt::LeftButton, {}, QPoint(100, 100));
    QCOMPARE(p.preview.SelectedImage(), picture);
    QVERIFY(p.preview.Select()->isVisible());
    // Positions are relative to the picture, which follows the mouse.
    QTest::mouseMove(picture, QPoint(130, 90));
    QCOMPARE(picture->pos(), QPoint(73, 57));
    QTest::mouseMove(picture, QPoint(110, 100));
    // QTest positions follow the moved picture: from (73, 57), (110, 100) is 10 right of the grab
    // point, so 73 + 10 = 83 and y stays 57.
    QCOMPARE(picture->pos(), QPoint(83, 57));
    QCOMPARE(p.preview.Select()->geometry(), p.frameOf(picture));
    QTest::mouseRelease(picture, Qt::LeftButton, {}, QPoint(110, 100));
    // After release, moving the mouse no longer drags.
    QTest::mouseMove(picture, QPoint(200, 200));
    QCOMPARE(picture->pos(), QPoint(83, 57));

    // The next picture goes 5 pixels plus half a gap to the right, on the row's top.
    TPictureItem *next = p.add(200, 100);
    QCOMPARE(next->pos(), QPoint(83 + 500 + 5 + 3, 38 + 2));
}

void TestPrintPreview::rightButtonSelectsWithoutDrag()
{
    Preview p;
    TPictureItem *first = p.add();
    TPictureItem *second = p.add();
    // A right press selects and raises the picture but starts no drag; positions are checked
    // unchanged after the move below.
    QTest::mousePress(first, Qt::RightButton, {}, QPoint(100, 100));
    QCOMPARE(p.preview.SelectedImage(), first);
    QCOMPARE(p.preview.Pictures().last(), first); // brought to the front
    QVERIFY(p.preview.Select()->isVisible());
    QCOMPARE(p.preview.Select()->geometry(), QRect(42, 66, 502, 302));
    // The frame is kept as the page's last child, so it paints above the raised picture.
    QCOMPARE(p.preview.Page()->children().last(), p.preview.Select());
    QTest::mouseMove(first, QPoint(150, 150));
    QTest::mouseRelease(first, Qt::RightButton, {}, QPoint(150, 150));
    QCOMPARE(first->pos(), QPoint(43, 67));
    QCOMPARE(second->pos(), QPoint(553, 67));
}

void TestPrintPreview::handles_data()
{
    // A 500 x 300 picture is hovered at `hover`, pressed there and dragged to `drag`
    // (relative to the picture as it was when pressed).
    QTest::addColumn<QPoint>("hover");
    QTest::addColumn<Qt::CursorShape>("cursor");
    QTest::addColumn<QPoint>("drag");
    QTest::addColumn<QRect>("result");
    // The edge band of a 500-wide picture begins at x = 496, so 495 still moves; dragging 25 right
    // and 10 down gives (68, 77).
    QTest::newRow("inside: moves") << QPoint(495, 150) << Qt::ArrowCursor << QPoint(520, 160) << QRect(68, 77, 500, 300);
    QTest::newRow("right edge: width") << QPoint(496, 150) << Qt::SizeHorCursor << QPoint(320, 999)
                                       << QRect(43, 67, 320, 300);
    QTest::newRow("bottom edge: height") << QPoint(250, 296) << Qt::SizeVerCursor << QPoint(999, 120)
                                         << QRect(43, 67, 500, 120);
    QTest::newRow("corner: both") << QPoint(499, 299) << Qt::SizeFDiagCursor << QPoint(600, 400) << QRect(43, 67, 600, 400);
    // Dragging the corner past the top-left clamps the size at 8 x 8 instead of going negative.
    QTest::newRow("corner past the top-left: smallest")
        << QPoint(497, 297) << Qt::SizeFDiagCursor << QPoint(-50, 3) << QRect(43, 67, 8, 8);
}

void TestPrintPreview::handles()
{
    QFETCH(QPoint, hover);
    QFETCH(Qt::CursorShape, cursor);
    QFETCH(QPoint, drag);
    QFETCH(QRect, result);
    Preview p;
    TPictureItem *picture = p.add();
    QTest::mouseMove(picture, QPoint(250, 150));
    QCOMPARE(picture->cursor().shape(), Qt::ArrowCursor);
    QTest::mouseMove(picture, hover);
    QCOMPARE(picture->cursor().shape(), cursor);
    QTest::mousePress(picture, Qt::LeftButton, {}, hover);
    QTest::mouseMove(picture, drag);
    QCOMPARE(picture->geometry(), result);
    QCOMPARE(p.preview.Select()->geometry(), p.frameOf(picture));
    // Only a move shifts the picture, so the release point is moved back by that shift: in the
    // move row, (520, 160) − (25, 10) = (495, 150), the point under the mouse.
    QTest::mouseRelease(picture, Qt::LeftButton, {}, drag - (result.topLeft() - QPoint(43, 67)));
    // Releasing ends any drag or resize.
    QCOMPARE(p.preview.MouseMode(), TPrintPreview::TMouseMode::None);
}

void TestPrintPreview::deleteKey()
{
    Preview p;
    TPictureItem *first = p.add();
    QPointer<TPictureItem> second = p.add();

    // Nothing selected: nothing happens.
    QTest::keyClick(p.preview.Page(), Qt::Key_Delete);
    QCOMPARE(p.preview.Pictures().size(), 2);

    // The key reaches the window from the page, through the scroll area.
    QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::keyClick(p.preview.Page(), Qt::Key_Delete);
    QVERIFY(!second);
    QCOMPARE(p.preview.Pictures(), QList<TPictureItem *>{first});
    QVERIFY(p.preview.Select()->isHidden());
    QVERIFY(!p.preview.SelectedImage());
    // The deleted picture was the last added, so LastImage is cleared too.
    QVERIFY(!p.preview.LastImage());

    // A second Delete finds nothing selected; the layout cursor was left as it was.
    QTest::keyClick(p.window(), Qt::Key_Delete);
    QCOMPARE(p.preview.Pictures().size(), 1);
    // The next slot is still after the deleted second picture; a third 500-wide picture would pass
    // the 1123-wide page there, so it wraps to a new row.
    QCOMPARE(p.add()->pos(), QPoint(43, 410));
}

void TestPrintPreview::cancel()
{
    Preview p;
    p.add();
    p.add();
    TPictureItem *third = p.add();
    QCOMPARE(third->pos(), QPoint(43, 410));
    QTest::mouseClick(third, Qt::LeftButton, {}, QPoint(10, 10));

    // Cancel removes the last picture added, here also the selected one, so the frame goes with
    // it.
    p.action("BT_Cancel")->trigger();
    QCOMPARE(p.preview.Pictures().size(), 2);
    QVERIFY(p.preview.Select()->isHidden());
    QVERIFY(!p.preview.SelectedImage());
    // Only the last one can be taken back, and only once.
    p.action("BT_Cancel")->trigger();
    QCOMPARE(p.preview.Pictures().size(), 2);
    QVERIFY(p.window()->isVisible());

    // The next picture takes the cancelled one's left edge on the row it opened.
    QCOMPARE(p.add()->pos(), QPoint(48, 411));

    // Cancelling a picture that is not the selected one leaves the selection framed.
    TPictureItem *first = p.preview.Pictures().first();
    // Right-clicking selects the first picture; Cancel then removes the last-added one, leaving
    // the selection alone.
    QTest::mouseClick(first, Qt::RightButton, {}, QPoint(10, 10));
    p.action("BT_Cancel")->trigger();
    QCOMPARE(p.preview.SelectedImage(), first);
    QVERIFY(p.preview.Select()->isVisible());
}

void TestPrintPreview::cancelAll()
{
    Preview p;
    TPictureItem *first = p.add();
    p.add(200, 100);
    QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(10, 10));
    p.action("BT_CancelAll")->trigger();
    QVERIFY(p.preview.Pictures().isEmpty());
    QVERIFY(p.preview.Select()->isHidden());
    QVERIFY(!p.preview.SelectedImage() && !p.preview.LastImage());
    QVERIFY(p.preview.Page()->findChild<QWidget *>(QStringLiteral("TitleBand1")));
    // The page's own children, the title band and the frame, survive clearing.
    QCOMPARE(p.preview.Page()->findChild<QWidget *>(QStringLiteral("Select")), p.preview.Select());
    QVERIFY(p.window()->isVisible());

    // On an empty page, Delete and Cancel do nothing.
    QTest::keyClick(p.window(), Qt::Key_Delete);
    p.action("BT_Cancel")->trigger();
    // Layout restarts at the first slot after Cancel All.
    QCOMPARE(p.add()->pos(), QPoint(43, 67));
}

void TestPrintPreview::printerSetupLaysOutAfresh()
{
    Preview p;
    TPictureItem *a = p.add();
    TPictureItem *b = p.add();
    // A is dragged away and so comes to the front; B is made smaller.
    QTest::mousePress(a, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(a, QPoint(60, 300));
    QTest::mouseRelease(a, Qt::LeftButton, {}, QPoint(10, 10));
    // Resizing directly bypasses the preview, so only a fresh layout can place B.
    b->resize(300, 200);

    p.action("BT_Printersetup")->trigger();
    QCOMPARE(p.dialogs, 1);
    // Front-most first, with the gaps of its size (500 x 300: 11 and 29).
    QCOMPARE(a->pos(), QPoint(43, 67));
    QCOMPARE(b->pos(), QPoint(553, 67));
    QCOMPARE(p.preview.Select()->geometry(), p.frameOf(a));
    // B is the last placed, so the next picture wraps to the next row.
    QCOMPARE(p.add()->pos(), QPoint(43, 410));
}

void TestPrintPreview::closeHides()
{
    Preview p;
    p.add();
    p.window()->showNormal();
    // Close hides the window but keeps the pictures.
    p.action("Close1")->trigger();
    QVERIFY(!p.window()->isVisible());
    QCOMPARE(p.preview.Pictures().size(), 1);
    // Adding a picture shows the hidden window again, minimised.
    p.add();
    QVERIFY(p.window()->isVisible());
    QVERIFY(p.window()->windowState() & Qt::WindowMinimized);
}

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
