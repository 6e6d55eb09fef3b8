// vindra-plotview: shows a comparison or reference file in the plot window, as the
// program's "Plots" menu does, without a box.
//   vindra-plotview FILE.cmp|FILE.prm [--plot NAME]
// NAME: water, air, load, kl87, lambda, rpm, pot, fullload (default), rpmlambda.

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

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString plot = QStringLiteral("fullload");
    const qsizetype at = args.indexOf(QStringLiteral("--plot"));
    if (at >= 0 && at + 1 < args.size()) {
        plot = args[at + 1];
        args.remove(at, 2);
    }
    QTextStream err(stderr);
    if (args.size() != 1) {
        err << "usage: vindra-plotview FILE.cmp|FILE.prm [--plot water|air|load|kl87|lambda|rpm|pot|fullload|rpmlambda]\n";
        return 2;
    }
    QFile f(args[0]);
    if (!f.open(QIODevice::ReadOnly)) {
        err << "vindra-plotview: cannot read " << args[0] << ": " << f.errorString() << "\n";
        return 1;
    }
    auto data = std::make_unique<TMainData>();
    const QString path = QFileInfo(args[0]).absoluteFilePath();
    if (args[0].endsWith(QLatin1String(".prm"), Qt::CaseInsensitive)) {
        if (data->loadReference(path, f.read(TRefImage::kSize)) != PrmRead::Ok) {
            err << "vindra-plotview: " << args[0] << ": Forkert fil type\n";
            return 1;
        }
        data->SortData();
    } else if (data->loadComparison(path, f.read(TCmpLayout::kFileSize)) != PrmRead::Ok) {
        err << "vindra-plotview: " << args[0] << ": Forkert fil type\n";
        return 1;
    }

    using Command = void (*)(const TMainData &, const TPlotTarget &);
    const QMap<QString, Command> commands = {
        {"water", WaterTemp1Click}, {"air", AirTemp1Click}, {"load", Load2Click},
        {"kl87", KL871Click},       {"lambda", Lambda1Click}, {"rpm", RPM1Click},
        {"pot", Potmeter1Click},    {"fullload", Show1Click}, {"rpmlambda", RPMLambda1Click},
    };
    if (!commands.contains(plot)) {
        err << "vindra-plotview: unknown plot " << plot << "\n";
        return 2;
    }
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
