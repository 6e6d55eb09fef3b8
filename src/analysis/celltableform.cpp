/*
 * A window that builds cell tables of one or two sets of rows and shows one of them, or their
 * difference, in a grid. Every choice widget is wired to rebuild. It parses the edges and checks
 * the cell count and the filter, then builds a table for each set (at most two) and the difference
 * when both tables exist. It then fills the grid, or shows the first problem through its fail
 * path. The shown box decides which of m_tables[0], m_tables[1] or m_diff the grid, copying and
 * CSV saving use. compareWith replaces the second set with a recording it reads, refills the shown
 * box and rebuilds.
 */
#include "celltableform.h"

#include "cellgrid.h"
#include "celltable.h"
#include "driveread.h"
#include "expressionedit.h"
#include "expressions.h"
#include "filesave.h"
#include "problemlabel.h"
#include "scatterdata.h"
#include "textformats.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Items go in the drive's column order with the identifier as data, so a box index equals a column
// index of this drive; choose and axisChanged rely on that, while rebuild looks columns up by
// identifier because a second set may order them differently.
void fillColumns(QComboBox *box, const TDrive &drive)
{
    for (const TDriveColumn &c : drive.columns)
        box->addItem(nameWithUnit(c.identifier, c.unit), c.identifier);
}

// A column that find did not locate (-1), or one past the box, leaves the current item as it was,
// which after filling is the first column.
void choose(QComboBox *box, int column)
{
    if (column >= 0 && column < box->count())
        box->setCurrentIndex(column);
}

} // namespace

TCellTableForm::TCellTableForm(TAnalysisSource source, TAnalysisDialogs dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_source(std::move(source))
    , m_dialogs(std::move(dialogs))
    , m_x(new QComboBox(this))
    , m_y(new QComboBox(this))
    , m_value(new QComboBox(this))
    , m_stat(new QComboBox(this))
    , m_shown(new QComboBox(this))
    , m_xEdges(new QLineEdit(this))
    , m_yEdges(new QLineEdit(this))
    , m_minCount(new QSpinBox(this))
    , m_filter(new TExpressionEdit(this))
    , m_compare(new QPushButton(tr("Sammenlign m&ed\u2026"), this))
    , m_copy(new QPushButton(tr("&Kopiér"), this))
    , m_save(new QPushButton(tr("&Gem som CSV\u2026"), this))
    , m_problemLabel(new QLabel(this))
    , m_heading(new QLabel(this))
    , m_grid(new TCellGrid(this))
{
    setObjectName(QStringLiteral("CellTableForm"));
    setWindowTitle(tr("Celletabel \u2013 %1").arg(m_source.title));
    resize(1000, 600);
    // Qt::Window above makes this a top-level window even with a parent; this attribute has it
    // free itself when closed.
    setAttribute(Qt::WA_DeleteOnClose);
    m_x->setObjectName(QStringLiteral("XAxis"));
    m_y->setObjectName(QStringLiteral("YAxis"));
    m_value->setObjectName(QStringLiteral("Value"));
    m_stat->setObjectName(QStringLiteral("Statistic"));
    m_shown->setObjectName(QStringLiteral("Shown"));
    m_xEdges->setObjectName(QStringLiteral("XEdges"));
    m_yEdges->setObjectName(QStringLiteral("YEdges"));
    m_minCount->setObjectName(QStringLiteral("MinCount"));
    m_filter->setObjectName(QStringLiteral("Filter"));
    m_problemLabel->setObjectName(QStringLiteral("Problem"));
    m_heading->setObjectName(QStringLiteral("Heading"));
    m_heading->setTextFormat(Qt::PlainText);
    makeProblemLabel(m_problemLabel);

    const TDrive &drive = *m_source.first();
    for (QComboBox *box : {m_x, m_y, m_value})
        fillColumns(box, drive);
    for (const TCellStat s : {TCellStat::Mean, TCellStat::Min, TCellStat::Max, TCellStat::Count})
        m_stat->addItem(cellStatTitle(s), int(s));
    // The minimum count starts at 3, the same as TCellChoice's default.
    m_minCount->setRange(1, 1000000);
    m_minCount->setValue(3);
    m_filter->setIdentifiers(drive.identifiers());
    //: An example of a filter: the names are the columns' identifiers, the same in every language.
    m_filter->setPlaceholder(tr("Water_Temp >= 80 && Potmeter > 4"));
    // The filter is checked against a copy of the first drive's columns that the lambda holds
    // through a shared pointer, so the check stays valid after the constructor returns.
    const auto columns = std::make_shared<TDrive>(driveColumnsOnly(drive));
    m_filter->setCheck([columns](const QString &e) { return checkExpression(*columns, e); });

    // RPM across, load down, and the lambda that holds numbers, as the scatter starts.
    const TScatterChoice d = defaultScatterChoice(drive);
    choose(m_x, drive.find(d.x));
    choose(m_y, drive.find(d.y));
    choose(m_value, drive.find(d.z));
    // The edges follow the chosen boxes' indexes, which are the first drive's column numbers.
    m_xEdges->setText(edgesText(defaultRoundEdges(drive, m_x->currentIndex())));
    m_yEdges->setText(edgesText(defaultRoundEdges(drive, m_y->currentIndex())));
    fillShownBox();
    // The compare button is hidden when the source has logs.
    m_compare->setVisible(!m_source.logs);

    auto *choices = new QFormLayout;
    choices->addRow(tr("&X:"), m_x);
    choices->addRow(tr("X-kanter:"), m_xEdges);
    choices->addRow(tr("&Y:"), m_y);
    choices->addRow(tr("Y-kanter:"), m_yEdges);
    choices->addRow(tr("&Værdi:"), m_value);
    choices->addRow(tr("S&tatistik:"), m_stat);
    //: The fewest rows a cell must have to show its value.
    choices->addRow(tr("&Mindste antal:"), m_minCount);
    choices->addRow(tr("&Filter:"), m_filter);
    choices->addRow(tr("V&is:"), m_shown);
    auto *side = new QVBoxLayout;
    side->addLayout(choices);
    side->addWidget(m_compare);
    side->addWidget(m_copy);
    side->addWidget(m_save);
    side->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(m_heading);
    right->addWidget(m_problemLabel);
    right->addWidget(m_grid, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addLayout(right, 1);

    // The connections come after every widget holds its first value, so setting up fires no
    // rebuild; the single rebuild at the end builds the first table.
    connect(m_x, &QComboBox::currentIndexChanged, this, [this] { axisChanged(m_x, m_xEdges); });
    connect(m_y, &QComboBox::currentIndexChanged, this, [this] { axisChanged(m_y, m_yEdges); });
    for (QComboBox *box : {m_value, m_stat, m_shown})
        connect(box, &QComboBox::currentIndexChanged, this, &TCellTableForm::rebuild);
    for (QLineEdit *edges : {m_xEdges, m_yEdges})
        connect(edges, &QLineEdit::textChanged, this, &TCellTableForm::rebuild);
    connect(m_minCount, &QSpinBox::valueChanged, this, &TCellTableForm::rebuild);
    connect(m_filter, &TExpressionEdit::edited, this, &TCellTableForm::rebuild);
    connect(m_compare, &QPushButton::clicked, this, &TCellTableForm::compareClick);
    connect(m_copy, &QPushButton::clicked, this, &TCellTableForm::copyClick);
    connect(m_save, &QPushButton::clicked, this, &TCellTableForm::saveCsvClick);
    rebuild();
}

QString TCellTableForm::setName(int set) const
{
    // Only an index below the set count names a set; any other gives an empty name.
    return set < m_source.sets.size() ? m_source.sets[set].name : QString();
}

void TCellTableForm::fillShownBox()
{
    // The blocker keeps clear and addItem from firing currentIndexChanged, which would rebuild
    // while the box is half filled.
    const QSignalBlocker quiet(m_shown);
    const int was = m_shown->currentIndex();
    m_shown->clear();
    // The items' data are 0 and 1 for the sets and 2 (Shown::Difference) for the difference, so
    // currentData converts straight to Shown.
    for (int i = 0; i < m_source.sets.size() && i < 2; ++i)
        m_shown->addItem(setName(i), i);
    if (m_source.sets.size() >= 2)
        m_shown->addItem(QStringLiteral("%1 \u2212 %2").arg(setName(1), setName(0)), int(Shown::Difference));
    // The old choice is kept where it still exists and clamped otherwise: at construction was is
    // -1 and this picks 0; when a comparison adds the B and difference items, an old index of 0
    // stays 0.
    m_shown->setCurrentIndex(std::max(0, std::min(was, m_shown->count() - 1)));
}

void TCellTableForm::showTable(Shown shown)
{
    // findData gives -1 when the item is absent, as the difference is with one set, and then the
    // choice is left alone; a changed index rebuilds through the box's signal.
    const int i = m_shown->findData(int(shown));
    if (i >= 0)
        m_shown->setCurrentIndex(i);
}

void TCellTableForm::axisChanged(QComboBox *axis, QLineEdit *edges)
{
    // A new axis starts from its own default edges; the user edits from there.
    const QSignalBlocker quiet(edges);
    // The blocker stops setText from rebuilding through textChanged, so the new axis and its edges
    // are built once, below, rather than twice.
    edges->setText(edgesText(defaultRoundEdges(*m_source.first(), axis->currentIndex())));
    rebuild();
}

void TCellTableForm::rebuild()
{
    // Everything from the previous build is dropped first, so a failure below leaves nothing of
    // older choices in m_tables or m_diff.
    m_tables[0].reset();
    m_tables[1].reset();
    m_diff.reset();
    m_problem.clear();
    // The grid's title, and the filter its rows passed under it.
    const QString filterText = m_filter->text().trimmed();
    //: The cell table's title: the statistic, the value, and the X and Y columns.
    m_heading->setText(
        tr("%1: %2 \u2013 %3 \u00d7 %4").arg(m_stat->currentText(), m_value->currentText(), m_x->currentText(), m_y->currentText())
        + (filterText.isEmpty() ? QString() : QLatin1Char('\n') + tr("Filter: %1").arg(filterText)));
    // fail returns void, so each check can return it directly; it empties the grid and disables
    // copy and save until a build succeeds.
    const auto fail = [this](const QString &problem) {
        m_problem = problem;
        m_problemLabel->setText(problem);
        m_problemLabel->show();
        m_grid->setData({});
        m_copy->setEnabled(false);
        m_save->setEnabled(false);
    };

    QString error;
    // Checks run in order (X edges, Y edges, the cell count, then the filter's own fault), and the
    // first that fails is the one reported.
    const std::optional<std::vector<double>> xEdges = parseEdges(m_xEdges->text(), &error);
    if (!xEdges)
        return fail(tr("X-kanter: %1").arg(error));
    const std::optional<std::vector<double>> yEdges = parseEdges(m_yEdges->text(), &error);
    if (!yEdges)
        return fail(tr("Y-kanter: %1").arg(error));
    // A grid of thousands of edges each way would take gigabytes before it showed: it is
    // refused before anything is built.
    if (!cellCountFits(xEdges->size(), yEdges->size()))
        return fail(tr("Kanterne giver %1 × %2 = %3 celler; en celletabel kan højst have %4. Brug færre kanter.")
                        .arg(xEdges->size() - 1)
                        .arg(yEdges->size() - 1)
                        .arg(cellCount(xEdges->size(), yEdges->size()))
                        .arg(kMaxCells));
    if (m_filter->hasFault())
        return fail(tr("Filter: %1").arg(m_filter->fault()));

    // Each set's columns are looked up by identifier in its own drive, so a second recording that
    // lacks one fails naming that set; such a failure leaves set 0's table built but the grid
    // empty.
    const QString condition = m_filter->text();
    for (int set = 0; set < m_source.sets.size() && set < 2; ++set) {
        const TDrive &drive = *m_source.sets[set].drive;
        TCellChoice choice;
        choice.xEdges = *xEdges;
        choice.yEdges = *yEdges;
        choice.stat = TCellStat(m_stat->currentData().toInt());
        choice.minCount = m_minCount->value();
        int *columns[] = {&choice.x, &choice.y, &choice.value};
        const QComboBox *boxes[] = {m_x, m_y, m_value};
        for (int k = 0; k < 3; ++k) {
            *columns[k] = drive.find(boxes[k]->currentData().toString());
            if (*columns[k] < 0)
                return fail(tr("%1 har ingen kolonne %2").arg(setName(set), boxes[k]->currentData().toString()));
        }
        std::vector<quint8> keep;
        // An empty filter passes a null keep, so every row counts; otherwise filterRows fills keep
        // or fails with a fault.
        if (!condition.isEmpty()) {
            TExprFault fault;
            if (!filterRows(drive, condition, keep, &fault))
                return fail(tr("Filter på %1: %2").arg(setName(set), fault.text()));
        }
        m_tables[set] = buildCellTable(drive, choice, condition.isEmpty() ? nullptr : &keep);
    }
    // The difference needs both tables, which exist only when two sets were built.
    if (m_tables[0] && m_tables[1])
        m_diff = differenceTable(*m_tables[0], *m_tables[1]);

    m_problemLabel->hide();
    // Only the value 1 picks set 1's table; Difference without a difference falls back to set 0's
    // table.
    const Shown shown = Shown(m_shown->currentData().toInt());
    if (shown == Shown::Difference && m_diff)
        m_grid->setData(cellGrid(*m_diff, setName(0), setName(1)));
    else if (m_tables[int(shown) == 1 ? 1 : 0])
        m_grid->setData(cellGrid(*m_tables[int(shown) == 1 ? 1 : 0]));
    // Copy and save are enabled only after a build that got this far; fail disabled them.
    m_copy->setEnabled(true);
    m_save->setEnabled(true);
}

QByteArray TCellTableForm::shownTabs() const
{
    const Shown shown = Shown(m_shown->currentData().toInt());
    // An empty array means there is nothing to give, and copyClick and saveCsvClick then do
    // nothing.
    if (shown == Shown::Difference)
        return m_diff ? cellDiffTabs(*m_diff) : QByteArray();
    const auto &t = m_tables[shown == Shown::B ? 1 : 0];
    return t ? cellTableTabs(*t) : QByteArray();
}

QByteArray TCellTableForm::shownCsv() const
{
    const Shown shown = Shown(m_shown->currentData().toInt());
    if (shown == Shown::Difference)
        return m_diff ? cellDiffCsv(*m_diff) : QByteArray();
    const auto &t = m_tables[shown == Shown::B ? 1 : 0];
    return t ? cellTableCsv(*t) : QByteArray();
}

void TCellTableForm::copyClick()
{
    const QByteArray tabs = shownTabs();
    if (tabs.isEmpty())
        return;
    QApplication::clipboard()->setText(QString::fromUtf8(tabs));
}

void TCellTableForm::saveCsvClick()
{
    const QByteArray csv = shownCsv();
    // Nothing is saved without data or without a save dialog callback.
    if (csv.isEmpty() || !m_dialogs.saveFile)
        return;
    // First offered in the home folder, named after what it shows; then where the last went.
    const QString preset = m_lastCsv.isEmpty()
        ? QDir::homePath() + QLatin1Char('/') + QFileInfo(setName(0)).completeBaseName() + QStringLiteral("-celltable.csv")
        : m_lastCsv;
    // For a first set named run.csv the first offer is run-celltable.csv in the home folder, since
    // completeBaseName drops only the last suffix.
    const std::optional<QString> path = m_dialogs.saveFile(preset, tr("CSV-fil|*.csv"));
    if (!path)
        return;
    // The path is remembered before writing, so after a failed write the next save offers the same
    // path again.
    m_lastCsv = *path;
    QString reason;
    if (!writeFileAtomically(*path, csv, &reason) && m_dialogs.message)
        m_dialogs.message(tr("Celletabellen blev ikke gemt i %1:\n%2").arg(*path, reason));
}

void TCellTableForm::compareClick()
{
    if (!m_dialogs.openFile)
        return;
    // Without an open dialog callback the button does nothing, and a cancelled dialog gives no
    // path and changes nothing.
    const std::optional<QString> path = m_dialogs.openFile(QDir::homePath() + QLatin1Char('/'), tr("Optagelse|*.csv"));
    if (path)
        compareWith(*path);
}

bool TCellTableForm::compareWith(const QString &path)
{
    // A read failure leaves the current sets as they were and reports through the message callback
    // when there is one.
    TDriveRead read = readDrive(path);
    if (!read.ok()) {
        if (m_dialogs.message)
            m_dialogs.message(tr("Kan ikke sammenligne med optagelsen:\n%1: %2").arg(QFileInfo(path).fileName(), read.error));
        return false;
    }
    QStringList skipped;
    // The user's channels are added to the new recording, so columns the boxes name from those
    // channels can be found in it too.
    applyChannels(*read.drive, m_channels, &skipped);
    TAnalysisSet second{QFileInfo(path).fileName(), std::shared_ptr<TDrive>(std::move(read.drive))};
    // Two recordings of the same name still need two names in the difference's title.
    if (second.name == setName(0))
        second.name += QStringLiteral(" (2)");
    // Only the first set is kept, so a new comparison replaces an earlier one and the new
    // recording is always set 1, shown as B.
    while (m_source.sets.size() > 1)
        m_source.sets.removeLast();
    m_source.sets.append(std::move(second));
    // The shown box gains the difference item before the rebuild, and showTable then selects it;
    // true is returned even when that rebuild reports a problem, such as a column the new
    // recording lacks.
    fillShownBox();
    rebuild();
    showTable(Shown::Difference);
    return true;
}
