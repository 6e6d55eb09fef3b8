#include "limitspresenter.h"

#include "limitsdialog.h"
#include "monitorform.h"

#include <QLabel>

#include <cmath>

TLimitsPresenter::TLimitsPresenter(TMonitorForm &form, QWidget *window)
    : QObject(window)
    , m_form(form)
    , m_window(window)
{
}

QColor TLimitsPresenter::outsideColour()
{
    return QColor(0xD0, 0x20, 0x20);
}

void TLimitsPresenter::setFile(const QString &path)
{
    m_path = path;
    const TStatusLimitsRead read = loadStatusLimits(path);
    m_fileError = read.error;
    setLimits(read.limits);
}

void TLimitsPresenter::setLimits(const TStatusLimits &limits)
{
    m_limits = limits;
    for (int row = 0; row < kStatusRowCount; ++row) {
        bool limited = false;
        for (const int c : columnsOfRow(row))
            limited = limited || m_limits[size_t(c)].isSet();
        m_form.setPeaksShown(row, limited);
    }
    show(TStatusPoll());
    emit changed(m_limits);
}

void TLimitsPresenter::openDialog()
{
    if (m_dialog) {
        m_dialog->raise();
        return;
    }
    m_dialog = new TLimitsDialog(m_limits, m_window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    TLimitsDialog *dialog = m_dialog;
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        setLimits(dialog->limits());
        if (!m_path.isEmpty()) {
            if (const QString error = saveStatusLimits(m_limits, m_path); !error.isEmpty() && message)
                message(error);
        }
    });
    // Not modal to the program: the monitor polls on while the limits are edited.
    dialog->open();
}

void TLimitsPresenter::closeDialog()
{
    if (m_dialog)
        m_dialog->reject();
}

void TLimitsPresenter::startAnew()
{
    m_peaks.resetAll();
    m_lastAnswered = noStatusValues();
    show(TStatusPoll());
}

void TLimitsPresenter::resetPeaks(int row)
{
    if (row < 0 || row >= kStatusRowCount)
        return;
    for (const int c : columnsOfRow(row))
        m_peaks.reset(c);
    show(TStatusPoll());
}

void TLimitsPresenter::show(const TStatusPoll &cycle)
{
    // A cycle without a request before it (one of those made up here) counts for nothing.
    if (cycle.answered) {
        m_lastAnswered = statusValues(QByteArrayView(cycle.record));
        m_peaks.add(m_lastAnswered);
    }
    // The red judges the values the box last sent, not a record it never sent whole.
    const std::array<bool, kStatusRowCount> outside = rowsOutside(m_limits, m_lastAnswered);
    for (int i = 0; i < kStatusRowCount; ++i) {
        if (outside[size_t(i)] != m_outside[size_t(i)])
            paintOutside(i, outside[size_t(i)]);
        showPeaks(i);
    }
}

void TLimitsPresenter::paintOutside(int row, bool outside)
{
    QLabel *value = m_form.values[size_t(row)];
    m_outside[size_t(row)] = outside;
    if (outside) {
        QPalette p = value->palette();
        p.setColor(QPalette::Window, outsideColour());
        p.setColor(QPalette::WindowText, Qt::white);
        value->setPalette(p);
    } else {
        value->setPalette(QPalette());
    }
    value->setAutoFillBackground(outside);
}

void TLimitsPresenter::showPeaks(int row)
{
    QLabel *peak = m_form.peaks[size_t(row)];
    if (!peak->isVisibleTo(peak->parentWidget()))
        return;
    // A row of two quantities (lambda's volts or air-fuel ratio) shows the peaks of the one
    // with limits that the box sent last.
    int shown = -1;
    for (const int c : columnsOfRow(row)) {
        if (!m_limits[size_t(c)].isSet())
            continue;
        if (shown < 0 || !std::isnan(m_lastAnswered[size_t(c)]))
            shown = c;
        if (!std::isnan(m_lastAnswered[size_t(c)]))
            break;
    }
    const QString text = shown >= 0 ? m_peaks.text(shown) : QString();
    if (peak->text() != text)
        peak->setText(text);
}
