/*
 * A window in which the user picks a set, a column, edges, a filter and a unit, and sees that
 * column's histogram as bars. setChanged refills the column list and the filter's identifiers and
 * check when the set changes. rebuild runs on every other choice and on setStretch: it checks
 * edges and filter, selects rows by stretch and filter, builds the histogram and hands it to the
 * bars. m_histogram holds only the result of the last rebuild that worked; a failing one shows its
 * problem, clears the bars and turns off both export buttons, and copyClick and saveCsvClick
 * export nothing then.
 */
#include "histogramform.h"

#include "celltable.h"
#include "expressionedit.h"
#include "expressions.h"
#include "filesave.h"
#include "histogrambars.h"
#include "problemlabel.h"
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
#include <QVBoxLayout>

THistogramForm::THistogramForm(TAnalysisSource source, TAnalysisDialogs dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_source(std::move(source))
    , m_dialogs(std::move(dialogs))
    , m_set(new QComboBox(this))
    , m_column(new QComboBox(this))
    , m_unit(new QComboBox(this))
    , m_edges(new QLineEdit(this))
    , m_filter(new TExpressionEdit(this))
    , m_stretchLabel(new QLabel(this))
    , m_problemLabel(new QLabel(this))
    , m_bars(new THistogramBars(this))
    , m_copy(new QPushButton(tr("&Kopiér"), this))
    , m_save(new QPushButton(tr("&Gem som CSV\u2026"), this))
{
    setObjectName(QStringLiteral("HistogramForm"));
    setWindowTitle(tr("Histogram \u2013 %1").arg(m_source.title));
    resize(900, 520);
    // Closing the window also destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
    m_set->setObjectName(QStringLiteral("HistogramSet"));
    m_column->setObjectName(QStringLiteral("HistogramColumn"));
    m_unit->setObjectName(QStringLiteral("HistogramUnit"));
    m_edges->setObjectName(QStringLiteral("HistogramEdges"));
    m_filter->setObjectName(QStringLiteral("HistogramFilter"));
    m_problemLabel->setObjectName(QStringLiteral("HistogramProblem"));
    m_copy->setObjectName(QStringLiteral("HistogramCopy"));
    m_save->setObjectName(QStringLiteral("HistogramSave"));
    makeProblemLabel(m_problemLabel);
    m_stretchLabel->setWordWrap(true);

    // m_times is filled in the same order as the set items, so one index picks both a set's drive
    // and its row times.
    for (const TAnalysisSet &set : std::as_const(m_source.sets)) {
        m_set->addItem(set.name);
        m_times.push_back(rowTimes(*set.drive));
    }
    m_set->setVisible(m_source.sets.size() > 1);
    // The item data, true for per cent, is what rebuild passes to the bars.
    m_unit->addItem(tr("Sekunder"), false);
    m_unit->addItem(tr("Procent af tiden"), true);
    m_edges->setPlaceholderText(tr("%1 lige store bånd over værdiernes område").arg(kHistogramBands));
    //: An example of a filter: the names are the columns' identifiers, the same in every language.
    m_filter->setPlaceholder(tr("Water_Temp >= 80 && Potmeter > 4"));

    auto *choices = new QFormLayout;
    if (m_source.sets.size() > 1)
        choices->addRow(tr("&Sæt:"), m_set);
    choices->addRow(tr("&Værdi:"), m_column);
    choices->addRow(tr("K&anter:"), m_edges);
    choices->addRow(tr("&Filter:"), m_filter);
    choices->addRow(tr("V&is:"), m_unit);
    auto *side = new QVBoxLayout;
    side->addLayout(choices);
    side->addWidget(m_stretchLabel);
    side->addWidget(m_copy);
    side->addWidget(m_save);
    side->addStretch();
    auto *right = new QVBoxLayout;
    right->addWidget(m_problemLabel);
    right->addWidget(m_bars, 1);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(side);
    layout->addLayout(right, 1);

    // The signals are connected only after the boxes are filled, so filling them starts no
    // rebuild; setChanged rebuilds once itself, and setStretch below rebuilds again with the
    // whole-recording text.
    setChanged();
    connect(m_set, &QComboBox::currentIndexChanged, this, &THistogramForm::setChanged);
    connect(m_column, &QComboBox::currentIndexChanged, this, &THistogramForm::rebuild);
    connect(m_unit, &QComboBox::currentIndexChanged, this, &THistogramForm::rebuild);
    connect(m_edges, &QLineEdit::textChanged, this, &THistogramForm::rebuild);
    connect(m_filter, &TExpressionEdit::edited, this, &THistogramForm::rebuild);
    connect(m_copy, &QPushButton::clicked, this, &THistogramForm::copyClick);
    connect(m_save, &QPushButton::clicked, this, &THistogramForm::saveCsvClick);
    setStretch(std::nullopt);
}

void THistogramForm::setChanged()
{
    // The columns of the set chosen; the value chosen stays when that set has it too, and
    // RPM is the first offered.
    const int set = std::max(0, m_set->currentIndex());
    const TDrive &drive = *m_source.sets[set].drive;
    // The identifier chosen before the set changed, kept when the new set has it.
    const QString was = m_column->currentData().toString();
    {
        // Blocked so that clearing and refilling do not rebuild once per item; a single rebuild
        // ends setChanged.
        const QSignalBlocker quiet(m_column);
        m_column->clear();
        for (const TDriveColumn &c : drive.columns)
            m_column->addItem(nameWithUnit(c.identifier, c.unit), c.identifier);
        // Neither the old value nor RPM: the first column that holds a number; with none of those,
        // max(0, ...) takes the first column.
        int chosen = m_column->findData(was.isEmpty() ? QStringLiteral("RPM") : was);
        for (int c = 0; chosen < 0 && c < int(drive.columns.size()); ++c)
            if (drive.columns[size_t(c)].holdsNumber())
                chosen = c;
        m_column->setCurrentIndex(std::max(0, chosen));
    }
    m_filter->setIdentifiers(drive.identifiers());
    // The check shares ownership of a columns-only copy of the drive, so it stays valid after this
    // call returns and across later set changes.
    const auto columns = std::make_shared<TDrive>(driveColumnsOnly(drive));
    m_filter->setCheck([columns](const QString &e) { return checkExpression(*columns, e); });
    rebuild();
}

void THistogramForm::setStretch(const std::optional<TStretch> &stretch)
{
    m_stretch = stretch;
    // No stretch, or one covering everything, both mean the whole recording.
    if (!stretch || stretch->whole())
        m_stretchLabel->setText(tr("Over hele optagelsen."));
    else
        m_stretchLabel->setText(tr("Over strækningen fra %1 s til %2 s, markeret i grafen.")
                                    .arg(QString::number(stretch->from, 'f', 1), QString::number(stretch->to, 'f', 1)));
    rebuild();
}

void THistogramForm::rebuild()
{
    // Reset first, so a rebuild that fails leaves nothing for copy and save.
    m_histogram.reset();
    m_problem.clear();
    const auto fail = [this](const QString &problem) {
        m_problem = problem;
        m_problemLabel->setText(problem);
        m_problemLabel->show();
        m_bars->setHistogram({}, false);
        m_copy->setEnabled(false);
        m_save->setEnabled(false);
    };
    if (m_source.empty() || m_column->currentIndex() < 0)
        return fail(tr("Der er ingen værdi at vise."));
    std::optional<std::vector<double>> edges;
    // Empty edges mean equal automatic bands; typed edges that cannot be parsed fail with the
    // parser's reason.
    if (!m_edges->text().trimmed().isEmpty()) {
        QString why;
        edges = parseEdges(m_edges->text(), &why);
        if (!edges)
            return fail(tr("Kanter: %1").arg(why));
    }
    if (m_filter->hasFault())
        return fail(tr("Filter: %1").arg(m_filter->fault()));
    const int set = std::max(0, m_set->currentIndex());
    const TDrive &drive = *m_source.sets[set].drive;
    // The column is looked up by identifier in the set now chosen.
    const int column = drive.find(m_column->currentData().toString());
    if (column < 0)
        return fail(tr("%1 har ingen kolonne %2").arg(m_source.sets[set].name, m_column->currentData().toString()));
    std::vector<quint8> keep;
    const QString condition = m_filter->text();
    // keep is filled only when a condition is typed; otherwise selectRows gets nullptr and the
    // filter lets every row through.
    if (!condition.trimmed().isEmpty()) {
        TExprFault fault;
        if (!filterRows(drive, condition, keep, &fault))
            return fail(tr("Filter: %1").arg(fault.text()));
    }
    // The stretch is of the replay's time: a log's samples have none.
    const TStretch stretch = m_source.logs ? TStretch{} : m_stretch.value_or(TStretch{});
    const TRowSet rows = selectRows(drive, m_times[size_t(set)], stretch, condition.trimmed().isEmpty() ? nullptr : &keep);
    m_histogram = buildHistogram(drive, column, rows, edges ? &*edges : nullptr);
    m_problemLabel->hide();
    m_bars->setHistogram(*m_histogram, m_unit->currentData().toBool());
    m_copy->setEnabled(true);
    m_save->setEnabled(true);
}

void THistogramForm::copyClick()
{
    // Copies nothing when the last rebuild failed.
    if (m_histogram)
        QApplication::clipboard()->setText(QString::fromUtf8(histogramTabs(*m_histogram)));
}

void THistogramForm::saveCsvClick()
{
    if (!m_histogram || !m_dialogs.saveFile)
        return;
    // First offered in the home folder, named after the recording and the value.
    const int set = std::max(0, m_set->currentIndex());
    // Example: set "drive1.csv" and column RPM offer <home>/drive1-RPM-histogram.csv; after one
    // save, the last path is offered instead.
    const QString preset = m_lastCsv.isEmpty()
        ? QDir::homePath() + QLatin1Char('/') + QFileInfo(m_source.sets[set].name).completeBaseName() + QLatin1Char('-')
            + m_histogram->identifier + QStringLiteral("-histogram.csv")
        : m_lastCsv;
    const std::optional<QString> path = m_dialogs.saveFile(preset, tr("CSV-fil|*.csv"));
    if (!path)
        return;
    // Kept even when writing fails, so the next save offers the same path.
    m_lastCsv = *path;
    QString reason;
    // Without a message callback a failed write goes unreported.
    if (!writeFileAtomically(*path, histogramCsv(*m_histogram), &reason) && m_dialogs.message)
        m_dialogs.message(tr("Histogrammet blev ikke gemt i %1:\n%2").arg(*path, reason));
}
