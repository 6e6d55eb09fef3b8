// What the analysis windows cost on a whole day's recording (432 000 rows): the cell table
// window's first table, its table made again as the filter is typed (one set, and a
// difference of two), and a scatter made and handed to the plot window. Each time is the
// best of five. Usage: vindra-bench-analysis-windows DAY.csv (write one with
// vindra-bench-analysis --write-day DAY.csv).

#include "celltableform.h"
#include "driveread.h"
#include "expressionedit.h"
#include "winplot.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <functional>

namespace {

// Runs `work` five times and returns the smallest wall time in milliseconds; the 1e300 start means
// the first run always sets it.
double bestMs(const std::function<void()> &work)
{
    double best = 1e300;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, double(t.nsecsElapsed()) / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    // Widgets need a platform plugin, so offscreen is the default; a platform already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Exactly one argument, the day's file, is accepted; a wrong count exits with 2 and a failed
    // read with 1.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vindra-bench-analysis-windows DAY.csv\n");
        return 2;
    }
    TDriveRead read = readDrive(args[1]);
    if (!read.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(read.error));
        return 1;
    }
    // The drive moves into a shared pointer so that every set below points at the same day in
    // memory.
    const std::shared_ptr<TDrive> day(std::move(read.drive));
    std::printf("day: %lld rows x %zu columns\n", static_cast<long long>(day->rowCount()), day->columns.size());

    TAnalysisSource one;
    one.sets.append({QStringLiteral("day"), day});
    one.title = QStringLiteral("day");
    // `two` is `one` with a second set on the same day, which gives the pair window two sets to
    // show the difference of.
    TAnalysisSource two = one;
    two.sets.append({QStringLiteral("day again"), day});

    // Each run builds a form and destroys it, so the time covers opening the window with its first
    // table.
    const double open = bestMs([&] { TCellTableForm form(one, {}); });
    TCellTableForm form(one, {});
    TCellTableForm pair(two, {});
    pair.showTable(TCellTableForm::Shown::Difference);
    // `flip` keeps counting through both timings and the filter-only one, so each `setText` gets
    // the other filter from the one before (the pair starts at flip 5, filters[1]).
    int flip = 0;
    const QString filters[] = {QStringLiteral("Water_Temp >= 80"), QStringLiteral("Water_Temp >= 81")};
    const double filtered = bestMs([&] { form.filterEdit()->setText(filters[flip++ % 2]); });
    const double difference = bestMs([&] { pair.filterEdit()->setText(filters[flip++ % 2]); });
    // Checked only after the timings: a filter that made no table would have made the times
    // meaningless.
    if (!form.problem().isEmpty() || !pair.problem().isEmpty()) {
        std::fprintf(stderr, "no table: %s\n", qPrintable(form.problem() + pair.problem()));
        return 1;
    }

    std::vector<quint8> keep;
    const double filterOnly = bestMs([&] { filterRows(*day, filters[flip++ % 2], keep); });
    TCellChoice choice;
    choice.x = day->find(QStringLiteral("RPM"));
    choice.y = day->find(QStringLiteral("Load"));
    choice.value = day->find(QStringLiteral("Water_Temp"));
    choice.xEdges = defaultRpmEdges();
    choice.yEdges = defaultLoadEdges();
    // `keep` holds the rows of the last filter timed just above.
    const double tableOnly = bestMs([&] { buildCellTable(*day, choice, &keep); });

    TWinPlotForm plot;
    plot.resize(900, 600);
    QString error;
    const double scatter = bestMs([&] {
        if (!plot.showScatterOf(one,
                                {QStringLiteral("RPM"), QStringLiteral("Load"), QStringLiteral("Lambda_Volt"),
                                 QStringLiteral("Water_Temp >= 80")},
                                &error))
            std::fprintf(stderr, "no scatter: %s\n", qPrintable(error));
    });

    // Adds up the rows counted in every cell; an absent table counts as 0.
    const auto counted = [](const std::optional<TCellTable> &t) {
        long long n = 0;
        if (t)
            for (const TCell &c : t->cells)
                n += c.count;
        return n;
    };
    // The first figure comes from a fresh, unfiltered form; the second from `form` with the last
    // filter typed.
    std::printf("rows in the cells: %lld of the first table, %lld filtered\n",
                counted(TCellTableForm(one, {}).table(0)), counted(form.table(0)));
    std::printf("cell table window opened with its first table: %.1f ms\n", open);
    std::printf("cell table made again as the filter changes: %.1f ms\n", filtered);
    std::printf("the same with a second set and the difference: %.1f ms\n", difference);
    std::printf("  of which the filter alone: %.1f ms, the table alone: %.1f ms\n", filterOnly, tableOnly);
    std::printf("scatter of the day made and handed to the plot window (filtered): %.1f ms\n", scatter);
    return 0;
}
