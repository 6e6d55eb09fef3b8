/*
 * Shows a finished report as a dialog of page images stacked in a scroll area, with buttons to
 * save it as PDF or HTML and to pass its pages on to print preview. The constructor renders the
 * pages once into m_pages. Preview reuses those images, while each save builds fresh PDF or HTML
 * bytes from m_report. Saving asks for a path through the injected dialogs, writes the file
 * atomically and reports any failure in a message.
 */
#include "reportform.h"

#include "filesave.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

TReportForm::TReportForm(TReport report, TAnalysisDialogs dialogs, std::function<void(const QImage &)> toPrintPreview,
                         QWidget *parent)
    : QDialog(parent)
    , m_report(std::move(report))
    , m_dialogs(std::move(dialogs))
    , m_toPrintPreview(std::move(toPrintPreview))
{
    setObjectName(QStringLiteral("ReportForm"));
    setWindowTitle(m_report.title);
    // The dialog deletes itself once closed, so any pointer kept to it is stale after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Rendered only here. pageCount() and the preview both use these same images.
    m_pages = reportPages(m_report);

    auto *layout = new QVBoxLayout(this);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("Pages"));
    auto *sheet = new QWidget(scroll);
    auto *pages = new QVBoxLayout(sheet);
    sheet->setStyleSheet(QStringLiteral("background: #808080;"));
    for (const QImage &page : m_pages) {
        auto *label = new QLabel(sheet);
        label->setPixmap(QPixmap::fromImage(page));
        label->setAlignment(Qt::AlignHCenter);
        pages->addWidget(label);
    }
    scroll->setWidget(sheet);
    scroll->setAlignment(Qt::AlignHCenter);
    layout->addWidget(scroll);

    auto *buttons = new QDialogButtonBox(this);
    const auto button = [&](const QString &text, const char *name, void (TReportForm::*slot)()) {
        QPushButton *b = buttons->addButton(text, QDialogButtonBox::ActionRole);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
    };
    button(tr("Gem som &PDF\u2026"), "SavePdf", &TReportForm::SavePdfClick);
    button(tr("Gem som &HTML\u2026"), "SaveHtml", &TReportForm::SaveHtmlClick);
    button(tr("&Udskriftsvisning"), "ToPrintPreview", &TReportForm::PrintPreviewClick);
    QPushButton *close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(tr("&Luk"));
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    layout->addWidget(buttons);
    // The window is the first page's width plus 60, capped at 900, or 820 with no pages, and
    // always 900 high. For example, a 794-pixel page gives 854 and a 1000-pixel page gives 900.
    resize(qMin(m_pages.isEmpty() ? 820 : m_pages.first().width() + 60, 900), 900);
}

void TReportForm::save(const QString &filter, const QString &suffix, const QByteArray &bytes)
{
    // completeBaseName drops only the last suffix, so drive file "run.a.log" suggests
    // "run.a-rapport.pdf".
    const QString preset = QFileInfo(m_report.drive.file).completeBaseName() + QStringLiteral("-rapport.") + suffix;
    const std::optional<QString> path = m_dialogs.saveFile(preset, filter);
    // A cancelled save dialog writes nothing and shows no message.
    if (!path)
        return;
    QString why;
    if (!writeFileAtomically(*path, bytes, &why))
        m_dialogs.message(tr("Rapporten kunne ikke gemmes som %1: %2").arg(*path, why));
}

void TReportForm::SavePdfClick()
{
    save(tr("PDF-fil|*.pdf"), QStringLiteral("pdf"), reportPdf(m_report));
}

void TReportForm::SaveHtmlClick()
{
    save(tr("HTML-fil|*.html"), QStringLiteral("html"), reportHtml(m_report));
}

void TReportForm::PrintPreviewClick()
{
    // Without a preview callback the button does nothing.
    if (!m_toPrintPreview)
        return;
    for (const QImage &page : m_pages)
        m_toPrintPreview(page);
}
