#pragma once

#include "analysisdialogs.h"
#include "analysissource.h"
#include "celltable.h"
#include "expressions.h"

#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class TCellGrid;
class TExpressionEdit;

// "Celletabel…": a grid of cells over two columns (RPM across and load down by default)
// with the mean, minimum, maximum or count of a value in each, over the rows that pass the
// filter. With two sets (the comparison's box and reference logs, or a recording and one
// chosen with "Sammenlign med…") it also shows the difference B − A. "Kopiér" puts the grid shown
// on the clipboard as tab-separated text; "Gem som CSV…" writes one row per cell.
// The table is made anew whenever a choice changes; a choice that cannot be used (edges that
// do not rise, a filter with a fault, a column the second set lacks) is said in the window
// and leaves the grid empty, never showing a table of other choices.
class TCellTableForm : public QWidget
{
    Q_OBJECT
public:
    TCellTableForm(TAnalysisSource source, TAnalysisDialogs dialogs, QWidget *parent = nullptr);

    // The user's channels, appended to a recording chosen for comparison.
    void setChannels(const QList<TChannelDef> &channels) { m_channels = channels; }
    // Reads a second recording to compare the first with; false, with a message, when it
    // cannot be read.
    bool compareWith(const QString &path);

    // Which table the grid shows: a set's (0, 1) or the difference (2).
    enum class Shown { A = 0, B = 1, Difference = 2 };
    void showTable(Shown shown);

    const std::optional<TCellTable> &table(int set) const { return m_tables[set]; }
    const std::optional<TCellDiff> &difference() const { return m_diff; }
    // What stands in the way of a table; empty when the grid shows one.
    QString problem() const { return m_problem; }
    // The grid shown, as "Kopiér" and "Gem som CSV…" give it.
    QByteArray shownTabs() const;
    QByteArray shownCsv() const;

    void copyClick();
    void saveCsvClick();
    void compareClick();

    QComboBox *xBox() const { return m_x; }
    QComboBox *yBox() const { return m_y; }
    QComboBox *valueBox() const { return m_value; }
    QComboBox *statBox() const { return m_stat; }
    QComboBox *shownBox() const { return m_shown; }
    QLineEdit *xEdgesEdit() const { return m_xEdges; }
    QLineEdit *yEdgesEdit() const { return m_yEdges; }
    QSpinBox *minCountBox() const { return m_minCount; }
    TExpressionEdit *filterEdit() const { return m_filter; }
    TCellGrid *grid() const { return m_grid; }

private:
    void fillShownBox();
    void axisChanged(QComboBox *axis, QLineEdit *edges);
    void rebuild();
    QString setName(int set) const;

    TAnalysisSource m_source;
    TAnalysisDialogs m_dialogs;
    QList<TChannelDef> m_channels;
    std::optional<TCellTable> m_tables[2];
    std::optional<TCellDiff> m_diff;
    QString m_problem;
    QString m_lastCsv;

    QComboBox *m_x, *m_y, *m_value, *m_stat, *m_shown;
    QLineEdit *m_xEdges, *m_yEdges;
    QSpinBox *m_minCount;
    TExpressionEdit *m_filter;
    QPushButton *m_compare, *m_copy, *m_save;
    QLabel *m_problemLabel;
    QLabel *m_heading; // what the grid shows, with the filter under it
    TCellGrid *m_grid;
};
