#pragma once

#include "analysisdialogs.h"
#include "analysissource.h"
#include "drivestats.h"
#include "statscompare.h"

#include <QWidget>

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TExpressionEdit;

// The statistics panel beside a replay: for every lane (or every column, as chosen) the
// rows, least, greatest, mean and standard deviation, the time, and the time above the
// value's high limit and below its low one, over the answered rows of the stretch marked
// (the whole recording when none is) that pass the filter. "Kopiér" puts the table on the
// clipboard tab-separated; "Gem som CSV…" writes it with the time past the limits. The
// figures come from drivestats.h; the panel only shows them, made anew whenever the
// drive, the stretch, the filter, the choice or the limits change.
class TStatsPanel : public QWidget
{
    Q_OBJECT
public:
    explicit TStatsPanel(QWidget *parent = nullptr);

    void setDialogs(TAnalysisDialogs dialogs) { m_dialogs = std::move(dialogs); }

    // What the panel sums: the drive, borrowed (the host keeps it while it is set; null:
    // none), the columns drawn in lanes, the recording's name (for the file offered), the
    // stretch marked in the plot (none: the whole recording) and the status limits, with
    // what was wrong reading them (said under the table). Set as one, summed once.
    struct Source {
        const TDrive *drive = nullptr;
        QList<int> lanes;
        QString name;
        std::optional<TStretch> stretch;
        TColumnLimits limits;
        QString limitsProblem;
        // A second drive laid over the first in time (borrowed; null: none), its rows at
        // `secondShift` seconds more: summed over the same stretch of the first drive's
        // time, and shown under each column with the difference, B − A.
        const TDrive *second = nullptr;
        QString secondName;
        double secondShift = 0;
    };
    void setSource(const Source &source);

    enum class Scope { Lanes = 0, AllColumns = 1 };
    void setScope(Scope scope);
    Scope scope() const;

    const std::optional<TStretch> &stretch() const { return m_source.stretch; }
    // The figures shown, one per row of the table.
    const std::vector<TColumnStats> &stats() const { return m_stats; }
    // With a second drive: both drives' figures and their difference, one per column.
    const std::vector<TStatsComparison> &compared() const { return m_compared; }
    // What stands in the way of figures (a filter with a fault); empty when they show.
    QString problem() const { return m_problem; }
    // The table as "Kopiér" and "Gem som CSV…" give it.
    QByteArray tabs() const;
    QByteArray csv() const;

    void copyClick();
    void saveCsvClick();

    QComboBox *scopeBox() const { return m_scope; }
    TExpressionEdit *filterEdit() const { return m_filter; }
    QTableWidget *table() const { return m_table; }
    QLabel *stretchLabel() const { return m_stretchLabel; }
    QPushButton *copyButton() const { return m_copy; }
    QPushButton *saveButton() const { return m_save; }

private:
    // Works the figures out anew and shows them, or the problem that stops them.
    void rebuild();
    // The figures of the drive (and the second) over the rows the stretch and filter keep;
    // the problem that stops them, empty when there is none.
    QString computeStats(const TDrive &drive);
    // Shows a problem in place of the figures, which then cannot be copied or saved.
    void showProblem(const QString &problem);
    void fillTable();
    void showStretch();

    TAnalysisDialogs m_dialogs;
    Source m_source;
    std::vector<double> m_times; // the time each row of the drive stands for
    std::vector<TColumnStats> m_stats;
    std::vector<double> m_secondTimes; // the time each row of the second drive stands for
    std::vector<TStatsComparison> m_compared;
    QString m_problem;
    QString m_lastCsv;

    QComboBox *m_scope;
    TExpressionEdit *m_filter;
    QLabel *m_stretchLabel;
    QLabel *m_problemLabel;
    QTableWidget *m_table;
    QPushButton *m_copy, *m_save;
};
