#pragma once

#include "analysisdialogs.h"
#include "analysissource.h"
#include "histogram.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TExpressionEdit;
class THistogramBars;

// "Histogram…": how long a value stood in each band, as bars in seconds or in per cent of
// the time of the rows that pass the filter, over the stretch marked in the replay (the
// whole recording when none is). Edges as typed, else 20 equal bands over the value's
// range. With two sets (the comparison's box and reference logs) one is chosen; a log's
// rows are samples, each standing for one. "Kopiér" puts the bands on the clipboard
// tab-separated; "Gem som CSV…" writes them as `vindra-cli stats --histogram` does. A
// choice that cannot be used (edges that do not rise, a filter with a fault) is said in the
// window and leaves no bars.
class THistogramForm : public QWidget
{
    Q_OBJECT
public:
    THistogramForm(TAnalysisSource source, TAnalysisDialogs dialogs, QWidget *parent = nullptr);

    void setStretch(const std::optional<TStretch> &stretch);
    const std::optional<THistogram> &histogram() const { return m_histogram; }
    QString problem() const { return m_problem; }

    void copyClick();
    void saveCsvClick();

    QComboBox *setBox() const { return m_set; }
    QComboBox *columnBox() const { return m_column; }
    QLineEdit *edgesEdit() const { return m_edges; }
    TExpressionEdit *filterEdit() const { return m_filter; }
    QComboBox *unitBox() const { return m_unit; }
    THistogramBars *bars() const { return m_bars; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *saveButton() const { return m_save; }

private:
    void setChanged();
    void rebuild();

    TAnalysisSource m_source;
    TAnalysisDialogs m_dialogs;
    std::vector<std::vector<double>> m_times; // per set: the time each row stands for
    std::optional<TStretch> m_stretch;
    std::optional<THistogram> m_histogram;
    QString m_problem;
    QString m_lastCsv;

    QComboBox *m_set, *m_column, *m_unit;
    QLineEdit *m_edges;
    TExpressionEdit *m_filter;
    QLabel *m_stretchLabel, *m_problemLabel;
    THistogramBars *m_bars;
    QPushButton *m_copy, *m_save;
};
