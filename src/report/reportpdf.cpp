#include "report.h"
#include "reporthtml.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <map>

namespace {

constexpr double kMarginMm = 15;

// The same HTML, its pictures handed to the document as resources by name: the text is
// laid out by Qt's text engine and written as text, so it can be searched.
void fill(QTextDocument &document, const TReport &report)
{
    int n = 0;
    const QByteArray html = reportHtmlWith(report, [&document, &n](const QImage &image) {
        const QString name = QStringLiteral("picture-%1.png").arg(++n);
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        return name;
    });
    document.setHtml(QString::fromUtf8(html));
    document.setDocumentMargin(0);
}

// The text area of an A4 page within the margins, in the document's pixels (96 to the
// inch). The document is laid out on it with no margin of its own, for the pages shown and
// printed alike: without a page size QTextDocument::print would add 2 cm of its own.
QSizeF textArea()
{
    const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const double pixelsPerMm = 96 / 25.4;
    return QSizeF((paper.width() - 2 * kMarginMm) * pixelsPerMm, (paper.height() - 2 * kMarginMm) * pixelsPerMm);
}

} // namespace

QList<QImage> reportPages(const TReport &report, int dotsPerInch)
{
    QTextDocument document;
    fill(document, report);
    // The text area of an A4 page in the document's pixels (96 to the inch), laid out as
    // QTextDocument::print lays it out, then drawn page by page at the size asked for.
    const QSizeF paper = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    const double pixelsPerMm = 96 / 25.4;
    const QSizeF text = textArea();
    document.setPageSize(text);
    const double scale = dotsPerInch / 96.0;
    const QSize page(qRound(paper.width() * pixelsPerMm * scale), qRound(paper.height() * pixelsPerMm * scale));
    QList<QImage> pages;
    for (int i = 0; i < document.pageCount(); ++i) {
        QImage image(page, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(kMarginMm * pixelsPerMm, kMarginMm * pixelsPerMm - i * text.height());
        document.drawContents(&p, QRectF(QPointF(0, i * text.height()), text));
        pages.append(image);
    }
    return pages;
}

void useFixedHashOrder()
{
    QHashSeed::setDeterministicGlobalSeed();
}

QByteArray reportPdf(const TReport &report)
{
    QTextDocument document;
    fill(document, report);
    document.setPageSize(textArea());

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter));
        pdf.setTitle(report.title);
        pdf.setCreator(QStringLiteral("Vindra"));
        document.print(&pdf);
    }
    return bytes;
}
