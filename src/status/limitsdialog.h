#pragma once

#include "statuslimits.h"

#include <QDialog>

class QLabel;
class QTableWidget;

// "Grænser": the table of limits, a row per status value with its low and high limit,
// either left empty for none. "OK" takes the table only when every limit is a number (with
// "," or "." as decimal mark) and no low limit lies above its high one; otherwise it says
// which row is wrong and stays open. "Standard" fills in the default limits.
class TLimitsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TLimitsDialog(const TStatusLimits &limits, QWidget *parent = nullptr);

    // The limits as the table holds them; valid after accept().
    TStatusLimits limits() const { return m_limits; }
    QTableWidget *table() const { return m_table; }
    QLabel *problemLabel() const { return m_problem; }

    // The columns of the table.
    enum { kNameColumn, kLowColumn, kHighColumn };

    void accept() override;

private:
    void fill(const TStatusLimits &limits);
    // Reads the table; empty when it is right, else what is wrong, with the cell it is in.
    QString read(TStatusLimits &out, int &row, int &column) const;

    QTableWidget *m_table;
    QLabel *m_problem;
    TStatusLimits m_limits;
};
