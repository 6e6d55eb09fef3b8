#include "report.h"
#include "reporthtml.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QUrl>

#include <map>

QByteArray reportPdf(const TReport &report)
{
    // The same HTML, its pictures handed to the document as resources by name: the text is
    // laid out by Qt's text engine and written as text, so it can be searched.
    QTextDocument document;
    int n = 0;
    const QByteArray html = reportHtmlWith(report, [&document, &n](const QImage &image) {
        const QString name = QStringLiteral("picture-%1.png").arg(++n);
        document.addResource(QTextDocument::ImageResource, QUrl(name), image);
        return name;
    });
    document.setHtml(QString::fromUtf8(html));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15),
                                      QPageLayout::Millimeter));
        pdf.setTitle(report.title);
        pdf.setCreator(QStringLiteral("Vindra"));
        document.print(&pdf);
    }
    return bytes;
}
