// vindra-plotview: shows a comparison or reference file in the plot window, as the
// program's "Plots" menu does, without a box.
//   vindra-plotview FILE.cmp|FILE.prm [--plot NAME]
// NAME: water, air, load, kl87, lambda, rpm, pot, fullload (default), rpmlambda.

#include "cmdline.h"
#include "desktopapp.h"
#include "graf.h"
#include "maindata.h"
#include "plotviews.h"
#include "winplot.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QTextStream>

namespace {

const QString kPlotNames = QStringLiteral("water|air|load|kl87|lambda|rpm|pot|fullload|rpmlambda");

struct PlotOptions {
    std::optional<int> exitStatus;
    QString file;
    QString plot;
};

// Read once before the application object exists, so --help and --version need no screen
// (nothing else is judged then: Qt's own options are still among the arguments), and
// again in full from the application's arguments.
PlotOptions parsePlotOptions(const QStringList &arguments, bool beforeApplication)
{
    const TCommandLine about{
        QStringLiteral("vindra-plotview"),
        QStringLiteral("[options] FILE.cmp|FILE.prm"),
        QStringLiteral("Shows a comparison or reference file in the plot window, as the program's\n"
                       "\"Plots\" menu does, without the main window and without a box."),
        QString(),
    };
    QCommandLineParser parser;
    const QCommandLineOption plotOption(QStringLiteral("plot"),
                                        QStringLiteral("The plot to show (default fullload): ") + kPlotNames + QLatin1Char('.'),
                                        QStringLiteral("NAME"), QStringLiteral("fullload"));
    parser.addOption(plotOption);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("A comparison (.cmp) or reference (.prm) file."));
    PlotOptions o;
    o.exitStatus = parseCommandLine(parser, arguments, about, !beforeApplication);
    if (o.exitStatus || beforeApplication)
        return o;
    const QStringList files = parser.positionalArguments();
    if (files.size() != 1)
        o.exitStatus = commandLineError(about.program, files.isEmpty() ? QStringLiteral("no file given")
                                                                       : QStringLiteral("one file at a time"));
    else
        o.file = files.first();
    o.plot = parser.value(plotOption);
    return o;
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
    const QString file = options.file;
    const QString plot = options.plot;
    QTextStream err(stderr);
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "vindra-plotview: cannot read " << file << ": " << f.errorString() << "\n";
        return 1;
    }
    auto data = std::make_unique<TMainData>();
    const QString path = QFileInfo(file).absoluteFilePath();
    if (file.endsWith(QLatin1String(".prm"), Qt::CaseInsensitive)) {
        if (data->loadReference(path, f.read(TRefImage::kSize)) != PrmRead::Ok) {
            err << "vindra-plotview: " << file << ": Forkert fil type\n";
            return 1;
        }
        data->fillPanelsAndCurves();
    } else if (data->loadComparison(path, f.read(TCmpLayout::kFileSize)) != PrmRead::Ok) {
        err << "vindra-plotview: " << file << ": Forkert fil type\n";
        return 1;
    }

    using Command = void (*)(const TMainData &, const TPlotTarget &);
    const QMap<QString, Command> commands = {
        {"water", WaterTemp1Click}, {"air", AirTemp1Click}, {"load", Load2Click},
        {"kl87", KL871Click},       {"lambda", Lambda1Click}, {"rpm", RPM1Click},
        {"pot", Potmeter1Click},    {"fullload", Show1Click}, {"rpmlambda", RPMLambda1Click},
    };
    if (!commands.contains(plot))
        return commandLineError(QStringLiteral("vindra-plotview"), QStringLiteral("unknown plot %1 (%2)").arg(plot, kPlotNames));
    TWinPlotForm window;
    bool shown = false;
    TPlotTarget target = window.target([&](const QString &text) { QMessageBox::information(nullptr, QStringLiteral("Vindra"), text); });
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
