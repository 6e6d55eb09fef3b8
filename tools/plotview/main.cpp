// vindra-plotview: shows a comparison or reference file in the plot window, as the
// program's "Plots" menu does, without a box; or a recording of the box's live status as
// time plots of its columns.
//   vindra-plotview FILE.cmp|FILE.prm [--plot NAME]
//   vindra-plotview FILE.csv [--columns "Water Temp,RPM"]
// NAME: water, air, load, kl87, lambda, rpm, pot, fullload (default), rpmlambda.

#include "cmdline.h"
#include "desktopapp.h"
#include "graf.h"
#include "maindata.h"
#include "plotviews.h"
#include "regularfile.h"
#include "replayplot.h"
#include "winplot.h"

#include <QApplication>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QTextStream>

namespace {

const QString kPlotNames = QStringLiteral("water|air|load|kl87|lambda|rpm|pot|fullload|rpmlambda");

const QString kProgram = QStringLiteral("vindra-plotview");

struct PlotOptions {
    std::optional<int> exitStatus;
    QString file;
    QString plot;
    bool plotGiven = false;
    std::optional<QString> columns; // a recording's columns, when given
};

bool isRecording(const QString &file)
{
    return file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

// Read once before the application object exists, so --help and --version need no screen
// (nothing else is judged then: Qt's own options are still among the arguments), and
// again in full from the application's arguments.
PlotOptions parsePlotOptions(const QStringList &arguments, bool beforeApplication)
{
    const TCommandLine about{
        kProgram,
        QStringLiteral("[options] FILE.cmp|FILE.prm|FILE.csv"),
        QStringLiteral("Shows a comparison or reference file in the plot window, as the program's\n"
                       "\"Plots\" menu does, without the main window and without a box; or a recording\n"
                       "of the box's live status (.csv) as time plots of its columns, which share one\n"
                       "value axis in their own units."),
        QString(),
    };
    QCommandLineParser parser;
    const QCommandLineOption plotOption(
        QStringLiteral("plot"), QStringLiteral("The plot to show (default fullload): ") + kPlotNames + QLatin1Char('.'),
        QStringLiteral("NAME"), QStringLiteral("fullload"));
    const QCommandLineOption columnsOption(
        QStringLiteral("columns"),
        QStringLiteral("A recording's columns to plot, separated by commas, each with or without its "
                       "unit (\"Water Temp,RPM\"); at most eight (default: the first four that hold a number)."),
        QStringLiteral("NAMES"));
    parser.addOption(plotOption);
    parser.addOption(columnsOption);
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("A comparison (.cmp), reference (.prm) or status recording (.csv) file."));
    PlotOptions o;
    o.exitStatus = parseCommandLine(parser, arguments, about, !beforeApplication);
    if (o.exitStatus || beforeApplication)
        return o;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1) {
        o.exitStatus = commandLineError(
            about.program, files.isEmpty() ? QStringLiteral("no file given") : QStringLiteral("one file at a time"));
        return o;
    }
    o.file = files.first();
    o.plot = parser.value(plotOption);
    o.plotGiven = parser.isSet(plotOption);
    if (parser.isSet(columnsOption))
        o.columns = parser.value(columnsOption);
    if (isRecording(o.file) && o.plotGiven)
        o.exitStatus = commandLineError(about.program,
                                        QStringLiteral("--plot is for comparison and reference files; "
                                                       "a recording takes --columns"));
    else if (!isRecording(o.file) && o.columns)
        o.exitStatus = commandLineError(about.program, QStringLiteral("--columns is for a recording (.csv)"));
    return o;
}

// A recording as time plots. What keeps it from being shown goes to standard error: a
// damaged file with its line (exit status 1), columns that are not in it (2).
int replayRecording(QApplication &app, const PlotOptions &options)
{
    TReplayLoad load = loadReplay(options.file, options.columns.value_or(QString()));
    if (!load.replay) {
        QTextStream(stderr) << kProgram << ": " << load.error << "\n";
        return load.columnsRefused ? kExitCommandLine : 1;
    }
    if (load.replay->recording.lastRowCut)
        QTextStream(stderr) << kProgram << ": " << load.replay->title
                            << ": the last row is cut off (the recording ended inside it) and is left out\n";
    TWinPlotForm window;
    window.resize(900, 600);
    window.showReplay(std::move(load.replay));
    return app.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (const PlotOptions asked = parsePlotOptions(rawArguments(argc, argv), true); asked.exitStatus)
        return *asked.exitStatus;
    QApplication app(argc, argv);
    const PlotOptions options = parsePlotOptions(QApplication::arguments(), false);
    if (options.exitStatus)
        return *options.exitStatus;
    setUpDesktopApplication();
    if (isRecording(options.file))
        return replayRecording(app, options);
    const QString file = options.file;
    const QString plot = options.plot;
    QTextStream err(stderr);
    const bool reference = file.endsWith(QLatin1String(".prm"), Qt::CaseInsensitive);
    // A regular file only: a pipe would hold the program, a device be read as a file.
    QString reason;
    const std::optional<QByteArray> bytes =
        readRegularFile(file, reference ? TRefImage::kSize : TCmpLayout::kFileSize, &reason);
    if (!bytes) {
        err << "vindra-plotview: cannot read " << file << ": " << reason << "\n";
        return 1;
    }
    auto data = std::make_unique<TMainData>();
    const QString path = QFileInfo(file).absoluteFilePath();
    if (reference) {
        if (data->loadReference(path, *bytes) != PrmRead::Ok) {
            err << "vindra-plotview: " << file << ": Forkert fil type\n";
            return 1;
        }
        data->fillPanelsAndCurves();
    } else if (data->loadComparison(path, *bytes) != PrmRead::Ok) {
        err << "vindra-plotview: " << file << ": Forkert fil type\n";
        return 1;
    }

    using Command = void (*)(const TMainData &, const TPlotTarget &);
    const QMap<QString, Command> commands = {
        {"water", plotWaterTemp}, {"air", plotAirTemp},      {"load", plotLoad},
        {"kl87", plotKl87},       {"lambda", plotLambda},    {"rpm", plotRpm},
        {"pot", plotPotmeter},    {"fullload", plotRpmLoad}, {"rpmlambda", plotRpmLambda},
    };
    if (!commands.contains(plot))
        return commandLineError(QStringLiteral("vindra-plotview"),
                                QStringLiteral("unknown plot %1 (%2)").arg(plot, kPlotNames));
    TWinPlotForm window;
    bool shown = false;
    TPlotTarget target =
        window.target([&](const QString &text) { QMessageBox::information(nullptr, QStringLiteral("Vindra"), text); });
    const auto show = target.show;
    target.show = [&] {
        shown = true;
        show();
    };
    commands[plot](*data, target);
    if (!shown)
        return 1;
    window.resize(900, 600);
    return app.exec();
}
