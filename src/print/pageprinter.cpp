#include "pageprinter.h"

#include "pagegeometry.h"
#include "pictureitem.h"
#include "printpage.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

void presetPagePrinter(QPrinter &printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    const double m = TPageGeometry::kMarginMm;
    printer.setPageMargins(QMarginsF(m, m, m, m), QPageLayout::Millimeter);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPaperSource(QPrinter::Auto);
    printer.setDocName(QString::fromUtf8(kReportTitle));
}

bool printPage(QPrinter &printer, const TPrintPage &page)
{
    // The page's pixels already include its margins, so they are laid from the paper's
    // corner rather than from the printable area's.
    printer.setFullPage(true);
    printer.setDocName(QString::fromUtf8(kReportTitle));

    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const double scaleX = double(printer.logicalDpiX()) / TPageGeometry::kDpi;
    const double scaleY = double(printer.logicalDpiY()) / TPageGeometry::kDpi;
    // Printers that cannot make copies themselves get the page once per copy.
    const int copies = printer.supportsMultipleCopies() ? 1 : qMax(1, printer.copyCount());
    const QList<TPictureItem *> pictures = page.Pictures();
    for (int copy = 0; copy < copies; ++copy) {
        if (copy > 0)
            printer.newPage();
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.setClipRect(QRect(QPoint(0, 0), page.size()));
        for (const TPictureItem *picture : pictures)
            painter.drawImage(picture->geometry(), picture->Picture());
        painter.restore();
    }
    return painter.end();
}
