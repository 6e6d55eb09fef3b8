#pragma once

#include "limitsdialog.h"
#include "monitorfigures.h"
#include "statuslimits.h"
#include "statuspoller.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <utility>

class QWidget;
struct TMonitorForm;

// The limits of the monitor's values and what they show: a value outside its band on red,
// and beside a value with limits its highest and lowest value since the monitor opened
// (until a click on them starts them anew). "Grænser…" edits them in a dialog that is not
// modal, so the monitor polls on meanwhile; they are kept in a file (see setFile).
class TLimitsPresenter : public QObject
{
    Q_OBJECT
public:
    TLimitsPresenter(TMonitorForm &form, QWidget *window);

    // Reads the limits from `path` (the defaults when there is no file) and saves them
    // there when the dialog changes them. A file that cannot be read is kept to be said.
    void setFile(const QString &path);
    // Why the file could not be read, once; empty when it could.
    QString takeFileError() { return std::exchange(m_fileError, {}); }
    void setLimits(const TStatusLimits &limits);
    const TStatusLimits &limits() const { return m_limits; }

    // "Grænser…": the dialog, or the one open raised.
    void openDialog();
    void closeDialog();
    TLimitsDialog *dialog() const { return m_dialog.data(); }

    // After a cycle: the red of the values, and the peaks with the values the box sent.
    void show(const TStatusPoll &cycle);
    // The peaks and the red start from nothing (the monitor opened).
    void startAnew();
    void resetPeaks(int row);
    bool outside(int row) const { return m_outside[size_t(row)]; }
    const TStatusPeaks &peaks() const { return m_peaks; }
    static QColor outsideColour();

    // A message for the user (a save that failed), shown after the cycle in progress.
    std::function<void(const QString &text)> message;

signals:
    void changed(const TStatusLimits &limits);

private:
    void paintOutside(int row, bool outside);
    void showPeaks(int row);

    TMonitorForm &m_form;
    QWidget *m_window;
    TStatusLimits m_limits = defaultStatusLimits();
    QString m_path;
    QString m_fileError;
    QPointer<TLimitsDialog> m_dialog;
    TStatusPeaks m_peaks;
    TStatusValues m_lastAnswered = noStatusValues();
    std::array<bool, kStatusRowCount> m_outside{};
};
