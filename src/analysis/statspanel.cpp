/*
 * Shows drivestats' figures for one recording in a table beside the replay and, with a second
 * drive, both drives' figures and their difference; the table can be copied or saved. setSource
 * caches each drive's row times and sets the filter's check, and every change of input then goes
 * through rebuild. rebuild clears the last figures and runs computeStats (filter, stretch, scope,
 * then driveStats and compareDriveStats), then either shows a problem or fills the table. m_stats,
 * m_compared and m_problem are what tabs, csv and both buttons read, so they always follow the
 * last rebuild.
 */
#include "statspanel.h"

#include "expressionedit.h"
#include "expressions.h"
#include "filesave.h"
#include "problemlabel.h"
#include "textformats.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// A figure as the panel shows it: six significant digits, "–" where there is none.
QString shown(double v)
{
    // NaN stands for no figure; infinities are shown as signs rather than as number text.
    if (std::isnan(v))
        return QStringLiteral("\u2013");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("\u221e") : QStringLiteral("\u2212\u221e");
    return QString::number(v, 'g', 6);
}

QString shown(const std::optional<double> &v)
{
    // An absent optional, a limit that is not set, shows the same dash as a NaN.
    return v ? shown(*v) : QStringLiteral("\u2013");
}

} // namespace

TStatsPanel::TStatsPanel(QWidget *parent)
    : QWidget(parent)
    , m_scope(new QComboBox(this))
    , m_filter(new TExpressionEdit(this))
    , m_stretchLabel(new QLabel(this))
    , m_problemLabel(new QLabel(this))
    , m_table(new QTableWidget(this))
    , m_copy(new QPushButton(tr("&Kopiér"), this))
    , m_save(new QPushButton(tr("&Gem som CSV\u2026"), this))
{
    setObjectName(QStringLiteral("StatsPanel"));
    m_scope->setObjectName(QStringLiteral("StatsScope"));
    m_filter->setObjectName(QStringLiteral("StatsFilter"));
    m_stretchLabel->setObjectName(QStringLiteral("StatsStretch"));
    m_problemLabel->setObjectName(QStringLiteral("StatsProblem"));
    m_table->setObjectName(QStringLiteral("StatsTable"));
    m_copy->setObjectName(QStringLiteral("StatsCopy"));
    m_save->setObjectName(QStringLiteral("StatsSave"));

    auto *title = new QLabel(tr("Statistik"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    // Each item carries its Scope value as data, so scope() and setScope find it by value, not by
    // position.
    m_scope->addItem(tr("Sporene"), int(Scope::Lanes));
    m_scope->addItem(tr("Alle kolonner"), int(Scope::AllColumns));
    //: An example of a filter: the names are the columns' identifiers, the same in every language.
    m_filter->setPlaceholder(tr("Water_Temp >= 80 && Potmeter > 4"));
    m_stretchLabel->setWordWrap(true);
    makeProblemLabel(m_problemLabel);
    // Starts hidden; rebuild shows it for a limits problem, showProblem for a fault.
    m_problemLabel->hide();

    //: The table's column headers: the column, its rows, its least, greatest and mean value, its standard
    //: deviation, its time, and its time above the high limit and below the low one.
    const QStringList headers{tr("Kolonne"),  tr("Rækker"),  tr("Mindst"),       tr("Størst"),       tr("Middel"),
                              tr("Std.afv."), tr("Tid [s]"), tr("Over høj [s]"), tr("Under lav [s]")};
    // fillTable builds nine cells per row in this same order, so the header list and those cells
    // must change together.
    m_table->setColumnCount(int(headers.size()));
    m_table->setHorizontalHeaderLabels(headers);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto *scopeLabel = new QLabel(tr("&Vis:"), this);
    scopeLabel->setBuddy(m_scope);
    auto *scopeRow = new QHBoxLayout;
    scopeRow->addWidget(scopeLabel);
    scopeRow->addWidget(m_scope, 1);
    auto *filterLabel = new QLabel(tr("&Filter:"), this);
    filterLabel->setBuddy(m_filter->line());
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_copy);
    buttons->addWidget(m_save);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(title);
    layout->addWidget(m_stretchLabel);
    layout->addLayout(scopeRow);
    layout->addWidget(filterLabel);
    layout->addWidget(m_filter);
    layout->addWidget(m_problemLabel);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    // A scope change and each filter edit rebuild at once; the buttons then read what that rebuild
    // left.
    connect(m_scope, &QComboBox::currentIndexChanged, this, &TStatsPanel::rebuild);
    connect(m_filter, &TExpressionEdit::edited, this, &TStatsPanel::rebuild);
    connect(m_copy, &QPushButton::clicked, this, &TStatsPanel::copyClick);
    connect(m_save, &QPushButton::clicked, this, &TStatsPanel::saveCsvClick);
    // Runs before any source is set, so the panel opens with the whole-recording text and the
    // no-recording problem.
    showStretch();
    rebuild();
}

void TStatsPanel::setSource(const Source &source)
{
    const TDrive *drive = source.drive;
    // The same recording drawn again (other lanes, other channels) keeps its rows' times.
    if (drive != m_source.drive || (drive && size_t(drive->rowCount()) != m_times.size()))
        m_times = drive ? rowTimes(*drive) : std::vector<double>{};
    // A second drive counts only alongside a first. Either cache of row times is recomputed when
    // its drive pointer changes or its row count no longer matches the cached times; otherwise it
    // is reused.
    const TDrive *second = drive ? source.second : nullptr;
    if (second != m_source.second || (second && size_t(second->rowCount()) != m_secondTimes.size()))
        m_secondTimes = second ? rowTimes(*second) : std::vector<double>{};
    m_source = source;
    // The filter is checked against the drive's columns and channels as they are now.
    m_filter->setIdentifiers(drive ? drive->identifiers() : QStringList{});
    if (drive) {
        // The check owns a separate columns-only TDrive through the shared_ptr captured in the
        // lambda, so it does not rest on the borrowed drive.
        const auto columns = std::make_shared<TDrive>(driveColumnsOnly(*drive));
        m_filter->setCheck([columns](const QString &e) { return checkExpression(*columns, e); });
    } else {
        m_filter->setCheck({});
    }
    showStretch();
    rebuild();
}

void TStatsPanel::setScope(Scope scope)
{
    // findData gives -1 for a value not in the box, and that index leaves no item current.
    m_scope->setCurrentIndex(m_scope->findData(int(scope)));
}

TStatsPanel::Scope TStatsPanel::scope() const
{
    return Scope(m_scope->currentData().toInt());
}

void TStatsPanel::showStretch()
{
    const std::optional<TStretch> &stretch = m_source.stretch;
    // No stretch and a whole stretch read the same: figures over the whole recording.
    if (!stretch || stretch->whole()) {
        m_stretchLabel->setText(tr("Hele optagelsen. Ctrl+træk i grafen markerer en strækning."));
        return;
    }
    // Ends are shown to one decimal and the length to four significant digits: from 12.34 to 15.0
    // reads 12.3 s to 15.0 s (2.66 s).
    m_stretchLabel->setText(tr("Strækningen fra %1 s til %2 s (%3 s). Esc eller et klik i grafen rydder den.")
                                .arg(QString::number(stretch->from, 'f', 1), QString::number(stretch->to, 'f', 1),
                                     QString::number(stretch->to - stretch->from, 'g', 4)));
}

void TStatsPanel::rebuild()
{
    // Everything from the last build is cleared first, so a problem never leaves old figures for
    // tabs or csv to export.
    m_stats.clear();
    m_compared.clear();
    m_problem.clear();
    m_table->setRowCount(0);
    const TDrive *drive = m_source.drive;
    const QString problem = drive ? computeStats(*drive) : tr("Ingen optagelse vises.");
    if (!problem.isEmpty())
        return showProblem(problem);

    // A limits problem does not stop the figures: it is shown above the table while the table
    // still fills.
    if (m_source.limitsProblem.isEmpty()) {
        m_problemLabel->hide();
    } else {
        m_problemLabel->setText(tr("Grænserne: %1").arg(m_source.limitsProblem));
        m_problemLabel->show();
    }
    fillTable();
    m_copy->setEnabled(true);
    m_save->setEnabled(true);
}

QString TStatsPanel::computeStats(const TDrive &drive)
{
    // A fault the editor has already found is told before any row is filtered.
    if (m_filter->hasFault())
        return tr("Filter: %1").arg(m_filter->fault());
    std::vector<quint8> keep;
    const QString condition = m_filter->text();
    // Only a non-blank filter builds keep; a blank one passes null, so every row of the stretch
    // counts.
    const bool filtered = !condition.trimmed().isEmpty();
    if (filtered) {
        TExprFault fault;
        if (!filterRows(drive, condition, keep, &fault))
            return tr("Filter: %1").arg(fault.text());
    }
    const TRowSet rows = selectRows(drive, m_times, m_source.stretch.value_or(TStretch{}), filtered ? &keep : nullptr);
    // In the Lanes scope only the lanes' columns are summed; the second drive is compared over
    // these same indices into the first drive.
    const QList<int> columns = scope() == Scope::Lanes ? m_source.lanes : allColumns(drive);
    m_stats = driveStats(drive, columns, rows, &m_source.limits);
    const TDrive *second = m_source.second;
    if (!second)
        return {};
    // The same filter over the second drive: a name it does not have is said as such.
    std::vector<quint8> keepSecond;
    if (filtered) {
        TExprFault fault;
        if (!filterRows(*second, condition, keepSecond, &fault)) {
            // A filter that fails on the second drive clears the first drive's figures too, so the
            // problem shows in place of half a comparison.
            m_stats.clear();
            return tr("Filter i %1: %2").arg(m_source.secondName, fault.text());
        }
    }
    // Both sides hold only pointers, to keep, keepSecond and the cached times; these outlive the
    // call.
    m_compared = compareDriveStats({&drive, &m_times, filtered ? &keep : nullptr},
                                   {second, &m_secondTimes, filtered ? &keepSecond : nullptr}, m_source.secondShift,
                                   columns, m_source.stretch.value_or(TStretch{}), &m_source.limits);
    return {};
}

void TStatsPanel::showProblem(const QString &problem)
{
    m_problem = problem;
    m_problemLabel->setText(problem);
    m_problemLabel->show();
    m_copy->setEnabled(false);
    m_save->setEnabled(false);
}

void TStatsPanel::fillTable()
{
    // Each column's row; with a second drive, its row and the difference under it.
    struct Row {
        QString name;
        TColumnStats stats;
        bool none = false; // the second drive has no such column
    };
    std::vector<Row> rowsShown;
    // When filled, m_compared has one entry per entry of m_stats in the same order, so index i
    // pairs them; without a second drive it is empty and each column gets one row.
    for (size_t i = 0; i < m_stats.size(); ++i) {
        const TColumnStats &s = m_stats[i];
        rowsShown.push_back({nameWithUnit(s.identifier, s.unit), s});
        if (i < m_compared.size()) {
            const TStatsComparison &c = m_compared[i];
            // A column the second drive lacks shows default figures with none set, which puts a
            // dash in the rows cell of both its rows.
            rowsShown.push_back({QStringLiteral("  ") + m_source.secondName, c.second.value_or(TColumnStats{}), !c.second});
            rowsShown.push_back({QStringLiteral("  ") + tr("B − A"), c.difference, !c.second});
        }
    }
    m_table->setRowCount(int(rowsShown.size()));
    for (int r = 0; r < int(rowsShown.size()); ++r) {
        const TColumnStats &s = rowsShown[size_t(r)].stats;
        const QStringList cells{rowsShown[size_t(r)].name,
                                rowsShown[size_t(r)].none ? QStringLiteral("\u2013") : QString::number(s.rows),
                                shown(s.min),
                                shown(s.max),
                                shown(s.mean),
                                shown(s.std),
                                shown(s.seconds),
                                shown(s.above),
                                shown(s.below)};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c > 0)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_table->setItem(r, c, item);
        }
    }
}

QByteArray TStatsPanel::tabs() const
{
    // Nothing is exported while a problem shows; copyClick and saveCsvClick take the empty result
    // as nothing to do.
    if (!m_problem.isEmpty())
        return {};
    // Both exports pass true for limits; with a comparison they switch to comparedStatsCsv's three
    // rows per column.
    return m_compared.empty() ? statsTabs(m_stats, true)
                              : comparedStatsCsv(m_compared, m_source.name, m_source.secondName, true, '\t');
}

QByteArray TStatsPanel::csv() const
{
    if (!m_problem.isEmpty())
        return {};
    return m_compared.empty() ? statsCsv(m_stats, true)
                              : comparedStatsCsv(m_compared, m_source.name, m_source.secondName, true);
}

void TStatsPanel::copyClick()
{
    const QByteArray text = tabs();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(QString::fromUtf8(text));
}

void TStatsPanel::saveCsvClick()
{
    const QByteArray text = csv();
    // Without a save dialog set through setDialogs there is nothing to ask, so the click does
    // nothing.
    if (text.isEmpty() || !m_dialogs.saveFile)
        return;
    // First offered in the home folder, named after the recording; then where the last went.
    const QString preset = m_lastCsv.isEmpty()
        ? QDir::homePath() + QLatin1Char('/') + QFileInfo(m_source.name).completeBaseName() + QStringLiteral("-stats.csv")
        : m_lastCsv;
    const std::optional<QString> path = m_dialogs.saveFile(preset, tr("CSV-fil|*.csv"));
    if (!path)
        return;
    // The chosen path is kept even when the write fails, so the next save offers it again; a
    // recording named run1.csv is first offered as run1-stats.csv in the home folder.
    m_lastCsv = *path;
    QString reason;
    // The write's reason is shown only when a message dialog is set; otherwise nothing is said.
    if (!writeFileAtomically(*path, text, &reason) && m_dialogs.message)
        m_dialogs.message(tr("Statistikken blev ikke gemt i %1:\n%2").arg(*path, reason));
}
