/*
 * Edits the status limits in a table with one row per status column: a read-only name, then
 * editable low and high cells. fill writes limits into the cells as text, and read parses them
 * back and reports the first bad cell. accept stores the parsed limits in m_limits and closes only
 * when read finds nothing wrong. After Cancel or a refused OK, limits() still returns the limits
 * the dialog was opened with.
 */
#include "limitsdialog.h"

#include "numberformat.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A limit as the table shows it: the shortest text that reads back, "." as decimal mark.
QString limitText(const std::optional<double> &v)
{
    // QString::number ignores the locale, so the text always uses "."; with 'g' and 15 significant
    // digits, trailing zeros are dropped and 2.5 shows as "2.5".
    return v ? QString::number(*v, 'g', 15) : QString();
}

// A cell's text as a limit: nothing for an empty cell, false for one that is no number.
bool parseLimit(QString text, std::optional<double> &out)
{
    text = text.trimmed();
    // Cleared first, so an empty cell and an unreadable one both leave no limit behind.
    out.reset();
    if (text.isEmpty())
        return true;
    // A comma becomes a point, so "12,5" reads as 12.5, while "1,234.5" becomes "1.234.5" and is
    // refused.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = text.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    out = v;
    return true;
}

} // namespace

TLimitsDialog::TLimitsDialog(const TStatusLimits &limits, QWidget *parent)
    : QDialog(parent)
    , m_table(new QTableWidget(kStatusColumnCount, 3, this))
    , m_problem(new QLabel(this))
    , m_limits(limits)
{
    setObjectName(QStringLiteral("LimitsDialog"));
    setWindowTitle(tr("Grænser"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("En værdi uden for sine grænser vises på rødt og markeres i optagelsen. "
                                "Et tomt felt er ingen grænse."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_table->setObjectName(QStringLiteral("LimitsTable"));
    m_table->setHorizontalHeaderLabels({//: The column of the values' names in the table of limits.
                                        tr("Værdi"),
                                        //: The column of the lowest value within a limit.
                                        tr("Lav"),
                                        //: The column of the highest value within a limit.
                                        tr("Høj")});
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    const auto &columns = statusColumns();
    for (int c = 0; c < kStatusColumnCount; ++c) {
        auto *name = new QTableWidgetItem(columns[size_t(c)].name);
        // Enabled but neither editable nor selectable, so only the low and high cells take input.
        name->setFlags(Qt::ItemIsEnabled);
        m_table->setItem(c, kNameColumn, name);
        // Every limit cell gets an item here, so fill and read can use item() without a null
        // check.
        m_table->setItem(c, kLowColumn, new QTableWidgetItem);
        m_table->setItem(c, kHighColumn, new QTableWidgetItem);
    }
    fill(limits);
    layout->addWidget(m_table);

    m_problem->setObjectName(QStringLiteral("LimitsProblem"));
    m_problem->setStyleSheet(QStringLiteral("color: #c00000"));
    m_problem->setWordWrap(true);
    m_problem->hide();
    layout->addWidget(m_problem);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Annuller"));
    QPushButton *defaults = buttons->addButton(
        //: A button: the limits as the program has them from the start.
        tr("Standard"), QDialogButtonBox::ResetRole);
    defaults->setObjectName(QStringLiteral("DefaultsButton"));
    // This only refills the table; the defaults take effect only if OK accepts them.
    connect(defaults, &QPushButton::clicked, this, [this] { fill(defaultStatusLimits()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &TLimitsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TLimitsDialog::reject);
    layout->addWidget(buttons);
    resize(460, 620);
}

void TLimitsDialog::fill(const TStatusLimits &limits)
{
    for (int c = 0; c < kStatusColumnCount; ++c) {
        m_table->item(c, kLowColumn)->setText(limitText(limits[size_t(c)].low));
        m_table->item(c, kHighColumn)->setText(limitText(limits[size_t(c)].high));
    }
}

QString TLimitsDialog::read(TStatusLimits &out, int &row, int &column) const
{
    const auto &columns = statusColumns();
    for (int c = 0; c < kStatusColumnCount; ++c) {
        TStatusLimit &l = out[size_t(c)];
        const QString name = columns[size_t(c)].name;
        // Row and column are set before each check, so after a failure they name the cell at
        // fault. For a low above its high they stay on the high cell: low 5 and high 3 points at
        // the high cell.
        row = c;
        column = kLowColumn;
        if (!parseLimit(m_table->item(c, kLowColumn)->text(), l.low))
            return tr("%1: den lave grænse er ikke et tal.").arg(name);
        column = kHighColumn;
        if (!parseLimit(m_table->item(c, kHighColumn)->text(), l.high))
            return tr("%1: den høje grænse er ikke et tal.").arg(name);
        // A low equal to its high passes.
        if (l.low && l.high && *l.low > *l.high)
            return tr("%1: den lave grænse ligger over den høje.").arg(name);
    }
    return {};
}

void TLimitsDialog::accept()
{
    // The table is read into a fresh copy, so m_limits stays unchanged while the table is wrong.
    TStatusLimits read{};
    int row = 0, column = 0;
    const QString problem = this->read(read, row, column);
    m_problem->setText(problem);
    m_problem->setVisible(!problem.isEmpty());
    if (!problem.isEmpty()) {
        m_table->setCurrentCell(row, column); // where to put it right
        return;
    }
    m_limits = read;
    QDialog::accept();
}
