#pragma once

#include "analysisdialogs.h"
#include "analysissource.h"
#include "report.h"

#include <QDialog>
#include <QImage>
#include <QList>

#include <functional>

class QLabel;
class QVBoxLayout;

// The drive report in a window: its A4 pages as they print, one under the other, with
// "Gem som PDF…", "Gem som HTML…" and "Udskriftsvisning", which hands the pages to the
// program's print preview. The report is made before the window opens and saved as it is
// shown, through the atomic save.
class TReportForm : public QDialog
{
    Q_OBJECT
public:
    TReportForm(TReport report, TAnalysisDialogs dialogs, std::function<void(const QImage &)> toPrintPreview,
                QWidget *parent = nullptr);

    const TReport &report() const { return m_report; }
    int pageCount() const { return int(m_pages.size()); }

public slots:
    void SavePdfClick();
    void SaveHtmlClick();
    void PrintPreviewClick();

private:
    void save(const QString &filter, const QString &suffix, const QByteArray &bytes);

    TReport m_report;
    TAnalysisDialogs m_dialogs;
    std::function<void(const QImage &)> m_toPrintPreview;
    QList<QImage> m_pages;
};
