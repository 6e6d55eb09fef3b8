#include "pictureitem.h"
#include "printpreview.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

// The preview printed through its real print path to a PDF file, which poppler's tools
// (poppler-utils) then read back as a person's printout would look.
class TestPagePrint : public QObject
{
    Q_OBJECT
private slots:
    void printsThePageAsShown();
    void choicesKeptForTheNextPrint();
    void cancelledDialogPrintsNothing();
    void failedPrintKeepsThePictures();
    void defaultDialog();

private:
    static QImage solid(int w, int h, QColor colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    }
    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }
    // pdfinfo's "Key: value" lines.
    static QMap<QString, QString> pdfInfo(const QString &pdf)
    {
        QMap<QString, QString> info;
        const QStringList lines = run(QStringLiteral("pdfinfo"), {pdf}).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            const int colon = line.indexOf(QLatin1Char(':'));
            if (colon > 0)
                info.insert(line.left(colon), line.mid(colon + 1).trimmed());
        }
        return info;
    }
    QTemporaryDir m_dir;
};

void TestPagePrint::printsThePageAsShown()
{
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty(),
             "pdfinfo and pdftoppm come with poppler-utils (scripts/setup installs it)");
    const QString pdf = m_dir.filePath(QStringLiteral("page.pdf"));

    QWidget owner;
    TPrintPreview preview(&owner);
    preview.AddPicture(solid(300, 200, QColor(220, 0, 0)));
    preview.AddPicture(solid(200, 150, QColor(0, 0, 220)));
    const QList<TPictureItem *> pictures = preview.Pictures();
    // The blue one is dragged so that it hangs over the page's bottom edge and then made
    // wider; the red one stays where it was placed, selected (its frame is not printed).
    TPictureItem *red = pictures[0];
    TPictureItem *blue = pictures[1];
    blue->setGeometry(600, 700, 250, 150);
    QTest::mouseClick(red, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(preview.Select()->isVisible());
    const QRect redAt = red->geometry();
    const QRect blueAt = blue->geometry();

    int dialogs = 0;
    preview.PrintDialog = [&](QPrinter &printer) {
        ++dialogs;
        // The dialog opens on the page's settings.
        [&] {
            QCOMPARE(printer.copyCount(), 1);
            QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
            QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
        }();
        printer.setOutputFileName(pdf);
        return true;
    };
    preview.BT_PrintClick();
    QCOMPARE(dialogs, 1);
    QVERIFY(preview.Pictures().isEmpty());
    QVERIFY(preview.Select()->isHidden());

    const QMap<QString, QString> info = pdfInfo(pdf);
    QCOMPARE(info.value(QStringLiteral("Pages")), QStringLiteral("1"));
    QCOMPARE(info.value(QStringLiteral("Title")), QStringLiteral("Link Quality & RSSI Indication"));
    static const QRegularExpression size(QStringLiteral("^([\\d.]+) x ([\\d.]+) pts"));
    const auto m = size.match(info.value(QStringLiteral("Page size")));
    QVERIFY2(m.hasMatch(), qPrintable(info.value(QStringLiteral("Page size"))));
    QVERIFY(qAbs(m.captured(1).toDouble() - 841.89) < 1.0); // A4 landscape in points
    QVERIFY(qAbs(m.captured(2).toDouble() - 595.28) < 1.0);

    const QString png = m_dir.filePath(QStringLiteral("page"));
    run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    const QImage page(png + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    QVERIFY(qAbs(page.width() - 1123) <= 1 && qAbs(page.height() - 794) <= 1);

    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) <= 24 && qAbs(a.green() - b.green()) <= 24 && qAbs(a.blue() - b.blue()) <= 24;
    };
    const auto expect = [&](QPoint at, QColor colour) {
        const QColor seen = page.pixelColor(at);
        QVERIFY2(near(seen, colour),
                 qPrintable(QStringLiteral("at %1,%2: %3, expected %4").arg(at.x()).arg(at.y()).arg(seen.name(), colour.name())));
    };
    // Each picture fills its place to within 2 pixels of its edges, and no further.
    for (const auto &[rect, colour] : {std::pair{redAt, QColor(220, 0, 0)}, std::pair{blueAt, QColor(0, 0, 220)}}) {
        const QRect on = rect.intersected(QRect(0, 0, page.width(), page.height()));
        const QRect in = on.adjusted(2, 2, -2, -2);
        for (QPoint at : {in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight(), in.center()})
            expect(at, colour);
        expect(QPoint(rect.left() - 3, rect.center().y()), Qt::white);
        expect(QPoint(rect.right() + 3, on.center().y()), Qt::white);
        expect(QPoint(rect.center().x(), rect.top() - 3), Qt::white);
    }
    // Where the red picture's frame was on screen: white paper.
    expect(redAt.topLeft() - QPoint(1, 1), Qt::white);
    // The blue picture is cut at the page's bottom edge, not pushed to a second page.
    expect(QPoint(blueAt.center().x(), page.height() - 2), QColor(0, 0, 220));
}

void TestPagePrint::choicesKeptForTheNextPrint()
{
    const QString first = m_dir.filePath(QStringLiteral("first.pdf"));
    const QString second = m_dir.filePath(QStringLiteral("second.pdf"));
    QWidget owner;
    TPrintPreview preview(&owner);
    QStringList seen;
    preview.PrintDialog = [&](QPrinter &printer) {
        seen << QStringLiteral("%1 copies to %2").arg(printer.copyCount()).arg(QFileInfo(printer.outputFileName()).fileName());
        if (seen.size() == 1) {
            printer.setCopyCount(2);
            printer.setOutputFileName(first);
        } else {
            printer.setOutputFileName(second);
        }
        return true;
    };
    preview.AddPicture(solid(100, 100, Qt::red));
    preview.BT_PrintClick();
    preview.AddPicture(solid(100, 100, Qt::red));
    preview.BT_PrintClick();
    QCOMPARE(seen, (QStringList{QStringLiteral("1 copies to "), QStringLiteral("2 copies to first.pdf")}));
    // A PDF file cannot make copies itself, so it holds the page twice.
    QCOMPARE(pdfInfo(second).value(QStringLiteral("Pages")), QStringLiteral("2"));
}

void TestPagePrint::cancelledDialogPrintsNothing()
{
    const QString pdf = m_dir.filePath(QStringLiteral("cancelled.pdf"));
    QWidget owner;
    TPrintPreview preview(&owner);
    preview.PrintDialog = [&](QPrinter &printer) {
        printer.setOutputFileName(pdf);
        return false;
    };
    preview.AddPicture(solid(100, 100, Qt::red));
    preview.AddPicture(solid(100, 100, Qt::red));
    preview.BT_PrintClick();
    QVERIFY(!QFile::exists(pdf));
    QCOMPARE(preview.Pictures().size(), 2);
}

void TestPagePrint::failedPrintKeepsThePictures()
{
    QWidget owner;
    TPrintPreview preview(&owner);
    preview.PrintDialog = [&](QPrinter &printer) {
        printer.setOutputFileName(m_dir.filePath(QStringLiteral("no/such/folder/page.pdf")));
        return true;
    };
    QStringList reports;
    preview.ReportPrintFailure = [&](const QString &message) { reports << message; };
    preview.AddPicture(solid(100, 100, Qt::red));
    QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
    preview.BT_PrintClick();
    QCOMPARE(reports.size(), 1);
    QCOMPARE(preview.Pictures().size(), 1);
}

// Without a test's dialog the preview asks with Qt's print dialog, modal over its window
// and working on the kept printer; closing it prints nothing.
void TestPagePrint::defaultDialog()
{
    QWidget owner;
    TPrintPreview preview(&owner);
    preview.AddPicture(solid(100, 100, Qt::red));
    // The dialog lives only while it is open, so what it was given is noted then.
    bool shown = false;
    QPrinter *printer = nullptr;
    QWidget *parent = nullptr;
    bool modal = false;
    QTimer poll;
    int polls = 0;
    connect(&poll, &QTimer::timeout, this, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *dialog = qobject_cast<QPrintDialog *>(w); dialog && dialog->isVisible()) {
                shown = true;
                printer = dialog->printer();
                parent = dialog->parentWidget();
                modal = dialog->isModal();
                dialog->reject();
                return;
            }
        }
        // After 10 s without a print dialog, close whatever modal window holds the run.
        if (++polls > 500 && QApplication::activeModalWidget())
            QApplication::activeModalWidget()->close();
    });
    poll.start(20);
    preview.BT_PrintClick();
    poll.stop();
    QVERIFY(shown);
    QCOMPARE(printer, &preview.Printer());
    QCOMPARE(parent, preview.PreviewWindow());
    QVERIFY(modal);
    QCOMPARE(preview.Pictures().size(), 1);
}

QTEST_MAIN(TestPagePrint)
#include "tst_pageprint.moc"
