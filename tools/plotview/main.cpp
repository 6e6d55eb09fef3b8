// vindra-plotview: shows a comparison or reference file in the plot window, as the
// program's "Plots" menu does, without a box; or a recording of the box's live status as
// time plots of its columns, or as a scatter of two of them coloured by a third. With
// --export it writes the plot to a file instead, without a display, and exits.
//   vindra-plotview FILE.cmp|FILE.prm [--plot NAME] [--export OUT] [--size WxH]
//   vindra-plotview FILE.csv [--columns "Water Temp,RPM"] [--shared-axis] [--channel DEF]...
//   vindra-plotview FILE.csv --overlay OTHER.csv [--align start|marker:TEXT|pull:N] [...]
//   vindra-plotview FILE.csv --scatter X,Y,Z [--filter EXPR] [--channel DEF]...
//   vindra-plotview FILE.csv... --pulls [--value Ignition_Time] [--pedal EXPR] [--channel DEF]...
//   vindra-plotview FILE.csv --workspace WS.vws [--export-all DIR [--format png|svg|pdf]]
//                   [--save-workspace OUT.vws] [--alias OLD=NEW]...
//   vindra-plotview FILE.csv... --pulls --value Power|Torque [--mass KG] [--cda M2] [--crr C] [--pressure HPA]
//                   [--speed EXPR]
// NAME: water, air, load, kl87, lambda, rpm, pot, fullload (default), rpmlambda.

#include "carfile.h"
#include "carstore.h"
#include "cmdline.h"
#include "desktopapp.h"
#include "exportall.h"
#include "expressions.h"
#include "graf.h"
#include "grafexport.h"
#include "maindata.h"
#include "plotviews.h"
#include "power.h"
#include "pulls.h"
#include "regularfile.h"
#include "replayoverlay.h"
#include "replayplot.h"
#include "scatterdata.h"
#include "textescape.h"
#include "textformats.h"
#include "winplot.h"

#include <QApplication>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextStream>

#include <sys/stat.h>

namespace {

// The plot names listed in --plot's help and in the unknown-plot error; they are the same names as
// the keys of the map that main builds from plot name to drawing function.
const QString kPlotNames = QStringLiteral("water|air|load|kl87|lambda|rpm|pot|fullload|rpmlambda");

// The prefix of every problem line written to standard error, and the program name that the
// command-line parser and commandLineError use.
const QString kProgram = QStringLiteral("vindra-plotview");

// The size of an exported picture unless --size says otherwise, and the window's.
constexpr QSize kDefaultSize(900, 600);
// Bounds for --size, checked on the smaller and the larger side: 64x8192 passes, while 63x600
// fails on its width and 900x8193 fails on its height.
constexpr int kSmallestSide = 64, kLargestSide = 8192;

// Filled by parsePlotOptions. When exitStatus is set, main returns that status at once and the
// other fields need not be consistent; when it is unset, every cross-option check has passed.
struct PlotOptions {
    // Set by help, version, a command-line error, a bad --language or an unreadable car file.
    std::optional<int> exitStatus;
    // The first positional argument; with --pulls it is the first entry of files.
    QString file;
    QStringList files; // every file given (several only with --pulls)
    bool pulls = false;
    QString value;                         // the pulls' Y
    QString pedal;                         // the pulls' pedal condition
    // Stays None unless --value is "Power" or "Torque" in any letter case. When it is set,
    // showPulls estimates curves for the pulls instead of plotting the --value expression.
    TPowerValue power = TPowerValue::None; // --value Power or Torque
    // Starts as the car read by loadCar, or a default TCar when none is kept; then each car option
    // that was given replaces its value.
    TCar car;                              // for power and torque: the configuration's, and the options'
    QString plot;
    // Tells an explicit --plot apart from the default "fullload", so that a recording can refuse
    // --plot without being refused for the default.
    bool plotGiven = false;
    // Unset: makeReplay gets an empty string and picks the columns itself. Set (even to an empty
    // value): it counts as --columns in every conflict check.
    std::optional<QString> columns; // a recording's columns, when given
    bool sharedAxis = false;
    // After parsing, either empty (time plots) or exactly three non-empty parts taken from
    // splitTopLevel.
    QStringList scatter; // X, Y and Z, when a scatter is asked for
    QString filter;
    QList<TChannelDef> channels;
    // Empty unless --overlay was given; it must be a .csv file, and the main file must be a single
    // recording shown as time plots.
    QString overlay; // a second recording laid over the first in time
    // Taken from --align, or from its default "start", only when --overlay is given.
    TAlignment align;
    // Also decides, in main, whether the platform is switched to offscreen: asksForExport looks
    // for the same option before the application exists.
    QString exportPath; // empty: the plot is shown in a window
    // Used both for an exported picture and for the window's size on screen.
    QSize size = kDefaultSize;
    // A workspace applied: its views written to a folder, the workspace saved as applied.
    QString workspacePath;
    // Checked as OLD=NEW with both sides non-blank only in the --workspace branch; exportWorkspace
    // splits each entry at its first '='.
    QStringList aliases; // OLD=NEW
    // The folder for --export-all; when it is empty, exportAll writes no views.
    QString exportAll;
    // Checked against png, svg and pdf even when --format was not given.
    QString exportFormat = QStringLiteral("png");
    QString saveWorkspace;
    // Passed to setUpLanguage; an empty value leaves the choice to setUpLanguage.
    QString language; // --language, empty for the configured one
};

// Decided by the suffix alone, in any letter case: "RUN.CSV" counts, and the file's contents are
// not looked at.
bool isRecording(const QString &file)
{
    return file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

// Whether two names lead to the same file (through a link, or a hard link, too).
bool sameFile(const QString &a, const QString &b)
{
    // Both stat calls must succeed. A name that does not exist yet, such as a new export target,
    // makes this false, so writing a new file is never refused here.
    struct stat sa {
    }, sb{};
    // Equal device and inode numbers mean the same file, even when it is reached through a
    // symbolic link or a second hard link.
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// A .csv suffix on --export selects saveVisibleData (the data shown) instead of savePicture.
bool exportsCsv(const QString &file)
{
    return file.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

// "X,Y,Z" split at the commas that are not inside brackets, so that an expression such as
// "max(RPM,1000)" stays whole.
QStringList splitTopLevel(const QString &text)
{
    // Worked example: "max(RPM,1000),Load,Lambda" yields "max(RPM,1000)", "Load" and "Lambda",
    // because the first comma is seen at depth 1.
    QStringList parts;
    QString part;
    // depth counts the open brackets. A stray ')' clamps depth at 0, so in "a),b" the comma still
    // splits the text.
    int depth = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            depth = std::max(0, depth - 1);
        // A comma at depth 0 ends the current part and is dropped. Every other character, brackets
        // included, is kept in the part.
        if (c == QLatin1Char(',') && depth == 0) {
            parts << part.trimmed();
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part is pushed even when it is empty. "X,Y," therefore gives three parts, the third
    // empty, and the caller's empty-part check refuses it.
    parts << part.trimmed();
    return parts;
}

// Whether the arguments ask for an export, judged before the application object exists
// (which then needs no display).
bool asksForExport(const QStringList &arguments)
{
    // argv[0] is skipped. Everything after "--" is positional, so a file named "--export" does not
    // count. Both "--export OUT" and "--export=OUT" count.
    for (const QString &a : arguments.mid(1)) {
        if (a == QLatin1String("--"))
            break;
        for (const char *option : {"--export", "--export-all", "--save-workspace"})
            if (a == QLatin1String(option) || a.startsWith(QLatin1String(option) + QLatin1Char('=')))
                return true;
    }
    // No export option was found, so the display platform is left as Qt would choose it.
    return false;
}

// One line on standard error, its control characters escaped.
void complainLine(const QString &text)
{
    // Used for the car file's error, which is reported with exit status 1 rather than as a
    // command-line error.
    QTextStream(stderr) << kProgram << ": " << escapedText(text) << "\n";
}

// Read once before the application object exists, so --help and --version need no screen
// (nothing else is judged then: Qt's own options are still among the arguments), and
// again in full from the application's arguments.
PlotOptions parsePlotOptions(const QStringList &arguments, bool beforeApplication)
{
    // The program name, usage, description and epilog, handed both to parseCommandLine (for
    // --help) and to commandLineError.
    const TCommandLine about{
        kProgram,
        QStringLiteral("[options] FILE.cmp|FILE.prm|FILE.csv | --pulls FILE.csv... | FILE.csv --workspace WS.vws "
                       "--export-all DIR"),
        QStringLiteral("Shows a comparison or reference file in the plot window, as the program's\n"
                       "\"Plots\" menu does, without the main window and without a box; or a recording\n"
                       "of the box's live status (.csv) as time plots of its columns, each in a lane\n"
                       "of its own with its own value axis (or all on one axis with --shared-axis),\n"
                       "or with --scatter as a scatter of two columns coloured by a third, or with\n"
                       "--pulls the full-load pulls of one or more recordings laid over each other\n"
                       "with RPM as X.\n"
                       "With --export the plot is written to a file as the window would show it, and\n"
                       "the program exits without a window (and without a display).\n"
                       "With --workspace and --export-all every view of a workspace applied to the\n"
                       "recording is written to a folder: lanes.FMT, scatter-N.FMT, table-N.csv and\n"
                       "table-N.FMT, histogram-N.csv and histogram-N.FMT, pulls.FMT, numbered from 1\n"
                       "in the workspace's order; --save-workspace writes the workspace as applied\n"
                       "(the aliases given included). Neither opens a window."),
        QStringLiteral("Columns, channels and filters name a recording's columns by their identifiers:\n"
                       "the name without its unit, each run of other characters than letters and\n"
                       "digits one \"_\" (Water_Temp, Knock_Sensor_1; Lambda_Volt where two columns\n"
                       "share a name); `vindra-cli table FILE --list` lists them.\n"
                       "A name the workspace uses that the recording lacks, even through the\n"
                       "workspace's aliases, ends the program with status 2 and one line naming every\n"
                       "such name; --alias OLD=NEW says what the recording calls it.\n"
                       "The window, its pictures and the reasons passed on from the windows' code speak\n"
                       "Danish or English: as --language says for one run, else as chosen in the\n"
                       "Sprog (Language) menu of the windows, else English where the desktop's languages\n"
                       "put English before Danish, else Danish. Command-line errors and this help are\n"
                       "English.\n"
                       "Exit status: 0 shown or exported, 1 a file that cannot be read or written or\n"
                       "is damaged (a workspace too), 2 a wrong command line (a column the recording\n"
                       "does not have, an expression with a fault).\n"),
    };
    // Built anew on each of the two passes.
    QCommandLineParser parser;
    const QCommandLineOption plotOption(
        QStringLiteral("plot"), QStringLiteral("The plot to show (default fullload): ") + kPlotNames + QLatin1Char('.'),
        QStringLiteral("NAME"), QStringLiteral("fullload"));
    const QCommandLineOption columnsOption(
        QStringLiteral("columns"),
        QStringLiteral("A recording's columns to plot, separated by commas, each with or without its "
                       "unit (\"Water Temp,RPM\"), or by identifier, or a computed channel; at most "
                       "eight (default: RPM, Load, Lambda, Ignition_Time and Water_Temp where the recording "
                       "has them, else the first four that hold a number)."),
        QStringLiteral("NAMES"));
    const QCommandLineOption sharedOption(QStringLiteral("shared-axis"),
                                          QStringLiteral("A recording's lines on one value axis instead of in lanes."));
    const QCommandLineOption scatterOption(
        QStringLiteral("scatter"),
        QStringLiteral("A recording as a scatter of X against Y coloured by Z, each a column, a computed "
                       "channel or an expression (\"RPM,Load,Lambda_Volt\")."),
        QStringLiteral("X,Y,Z"));
    const QCommandLineOption filterOption(
        QStringLiteral("filter"),
        QStringLiteral("The rows a scatter shows: those where the condition holds "
                       "(\"Water_Temp >= 80 && Potmeter > 4\"); a row missing a value it needs is left out."),
        QStringLiteral("EXPR"));
    const QCommandLineOption channelOption(
        QStringLiteral("channel"),
        QStringLiteral("A computed channel, \"NAME [UNIT] = EXPR\" (\"InjDuty [%] = Injector_Time * RPM / "
                       "1200\"), usable as a column; may be given more than once."),
        QStringLiteral("DEF"));
    const QCommandLineOption pullsOption(
        QStringLiteral("pulls"),
        QStringLiteral("The full-load pulls of the recordings laid over each other, RPM across and --value "
                       "up, each pull a line named by its file and clock time (the graph draws eight)."));
    const QCommandLineOption valueOption(
        QStringLiteral("value"),
        QStringLiteral("The pulls' Y: a column, a computed channel or an expression (default Ignition_Time); "
                       "Power or Torque draws each pull's estimated power (kW) or torque (Nm) at every 100 RPM, "
                       "for the car kept in the configuration (car.json) or given with --mass and the rest."),
        QStringLiteral("COLUMN"), QStringLiteral("Ignition_Time"));
    const QCommandLineOption pedalOption(
        QStringLiteral("pedal"), QStringLiteral("The pulls' pedal condition (default \"Wide_open_Trottle == 1\")."),
        QStringLiteral("EXPR"));
    const QCommandLineOption overlayOption(
        QStringLiteral("overlay"),
        QStringLiteral("A second recording laid over the first in time: its lines dashed beside the first's "
                       "(in the same lanes), named by its file and its shift."),
        QStringLiteral("FILE"));
    const QCommandLineOption alignOption(
        QStringLiteral("align"),
        QStringLiteral("How --overlay is lined up: start (the first rows, the default), marker:TEXT (the first "
                       "marker in each whose text begins with TEXT) or pull:N (the start of pull N in each, "
                       "counted from 1 as vindra-cli pulls lists them)."),
        QStringLiteral("HOW"), QStringLiteral("start"));
    // The car of Power and Torque, as vindra-cli power takes it.
    const QCommandLineOption massOption(
        QStringLiteral("mass"), QStringLiteral("Power/Torque: the car's mass with driver and fuel."), QStringLiteral("KG"));
    const QCommandLineOption cdaOption(QStringLiteral("cda"), QStringLiteral("Power/Torque: the drag area (default 0.65)."),
                                       QStringLiteral("M2"));
    const QCommandLineOption crrOption(
        QStringLiteral("crr"), QStringLiteral("Power/Torque: the rolling resistance coefficient (default 0.013)."),
        QStringLiteral("C"));
    const QCommandLineOption pressureOption(QStringLiteral("pressure"),
                                            QStringLiteral("Power/Torque: the air pressure (default 1013.25)."),
                                            QStringLiteral("HPA"));
    const QCommandLineOption speedOption(QStringLiteral("speed"),
                                         QStringLiteral("Power/Torque: the road speed in km/h (default Road_Speed)."),
                                         QStringLiteral("EXPR"));
    const QCommandLineOption exportOption(
        QStringLiteral("export"),
        QStringLiteral("Writes the plot to OUT and exits: a picture (.png, .svg, .pdf, .bmp), or the "
                       "data shown (.csv: a replay's samples, as \"Save data as CSV\" writes them, "
                       "or a scatter's points with X, Y and Z)."),
        QStringLiteral("OUT"));
    const QCommandLineOption sizeOption(
        QStringLiteral("size"),
        QStringLiteral("The size of the exported picture, and of the window (default 900x600)."), QStringLiteral("WxH"));
    const QCommandLineOption workspaceOption(
        QStringLiteral("workspace"),
        QStringLiteral("A workspace (.vws) to apply to the recording: its channels, filter, lanes, scatters, cell "
                       "tables, histograms, pulls and aliases."),
        QStringLiteral("WS"));
    const QCommandLineOption exportAllOption(
        QStringLiteral("export-all"),
        QStringLiteral("Writes every view of the workspace into the folder DIR (made when missing) and exits."),
        QStringLiteral("DIR"));
    const QCommandLineOption formatOption(QStringLiteral("format"),
                                          QStringLiteral("The pictures of --export-all: png (default), svg or pdf."),
                                          QStringLiteral("png|svg|pdf"));
    const QCommandLineOption saveWorkspaceOption(
        QStringLiteral("save-workspace"),
        QStringLiteral("Writes the workspace as applied to the recording, the aliases added included, to OUT "
                       "and exits; a file there that is no workspace is left as it is."),
        QStringLiteral("OUT"));
    const QCommandLineOption aliasOption(
        QStringLiteral("alias"),
        QStringLiteral("Where the recording lacks OLD, which the workspace names, NEW is meant; may be repeated."),
        QStringLiteral("OLD=NEW"));
    // Registered before parsing. QCommandLineParser recognises only the options added to it.
    for (const QCommandLineOption *o :
         {&plotOption,      &columnsOption,  &sharedOption,        &scatterOption, &filterOption, &channelOption,
          &pullsOption,     &valueOption,    &pedalOption,         &exportOption,  &sizeOption,   &workspaceOption,
          &exportAllOption, &formatOption,   &saveWorkspaceOption, &aliasOption,   &massOption,   &cdaOption,
          &crrOption,       &pressureOption, &speedOption,         &overlayOption, &alignOption})
        parser.addOption(*o);
    // The --language option comes from languageOption and is checked after parsing by
    // givenLanguage.
    const QCommandLineOption language = languageOption();
    parser.addOption(language);
    parser.addPositionalArgument(
        QStringLiteral("FILE"), QStringLiteral("A comparison (.cmp), reference (.prm) or status recording (.csv) file; with --pulls one or more recordings."));
    PlotOptions o;
    // On the first pass (before the application), the flag passed is false. Any status returned
    // here, for example after --help or --version, ends the program.
    o.exitStatus = parseCommandLine(parser, arguments, about, !beforeApplication);
    // The first pass always stops here, so no check below runs before Qt has removed its own
    // options from the arguments.
    if (o.exitStatus || beforeApplication)
        return o;
    // Records commandLineError's status in o and returns o, so that each check below can end
    // parsing with a single return fail(...).
    const auto fail = [&o, &about](const QString &problem) {
        o.exitStatus = commandLineError(about.program, problem);
        return o;
    };
    // givenLanguage can set exitStatus through its last argument when the --language value is
    // refused.
    o.language = givenLanguage(parser, language, about.program, o.exitStatus);
    if (o.exitStatus)
        return o;
    const QStringList files = parser.positionalArguments();
    o.pulls = parser.isSet(pullsOption);
    // Several files are allowed only with --pulls; no file at all is always refused.
    if (files.isEmpty() || (files.size() > 1 && !o.pulls))
        return fail(files.isEmpty() ? QStringLiteral("no file given")
                                    : QStringLiteral("one file at a time (several with --pulls)"));
    o.file = files.first();
    o.files = files;
    o.value = parser.value(valueOption);
    // When --pedal is absent, TPullSettings' own default is copied in, so showPulls always has a
    // pedal condition.
    o.pedal = parser.isSet(pedalOption) ? parser.value(pedalOption) : TPullSettings().pedal;
    // --value has a default, so isSet (and not the value) tells whether it was given.
    if ((parser.isSet(valueOption) || parser.isSet(pedalOption)) && !o.pulls)
        return fail(QStringLiteral("--value and --pedal are for --pulls"));
    // Any value other than Power or Torque is treated as a column, computed channel or expression
    // and goes to pullLines.
    if (o.value.compare(QLatin1String("Power"), Qt::CaseInsensitive) == 0)
        o.power = TPowerValue::Power;
    else if (o.value.compare(QLatin1String("Torque"), Qt::CaseInsensitive) == 0)
        o.power = TPowerValue::Torque;
    // Pairs each car option with the key passed to setCarValue, which also names the option in
    // error messages.
    const std::pair<const QCommandLineOption *, const char *> carOptions[] = {
        {&massOption, "mass"}, {&cdaOption, "cda"}, {&crrOption, "crr"}, {&pressureOption, "pressure"}, {&speedOption, "speed"}};
    bool carGiven = false;
    for (const auto &[option, key] : carOptions)
        carGiven = carGiven || parser.isSet(*option);
    // The car options are refused unless both --pulls and a Power or Torque value are given.
    if (carGiven && (!o.pulls || o.power == TPowerValue::None))
        return fail(
            QStringLiteral("--mass, --cda, --crr, --pressure and --speed are for --pulls --value Power or Torque"));
    if (o.power != TPowerValue::None) {
        // The configuration's car, each value given here in place of its own; a car file
        // that cannot be read is said, never passed over for the defaults.
        const TCarStoreRead stored = loadCar(carFilePath());
        // An unreadable car file ends with status 1 and its own error; it does not fall back to
        // the default car.
        if (!stored.ok()) {
            complainLine(stored.error);
            o.exitStatus = 1;
            return o;
        }
        o.car = stored.car.value_or(TCar());
        // Options are applied in this table's order, over the stored values. The first refused
        // value ends parsing with a message such as "--mass: " followed by setCarValue's reason.
        for (const auto &[option, key] : carOptions) {
            QString why;
            if (parser.isSet(*option) && !setCarValue(o.car, QLatin1String(key), parser.value(*option), &why))
                return fail(QStringLiteral("--%1: %2").arg(QLatin1String(key), why));
        }
        // With no kept car (the car's isSet() is false), --mass is required. The other car options
        // alone do not make up a car.
        if (!o.car.isSet() && !parser.isSet(massOption))
            return fail(QStringLiteral("--mass KG is needed for %1: no car is kept in %2").arg(o.value, carFilePath()));
        // The car as a whole is checked only after all the given values have been applied.
        if (const QString why = o.car.problem(); !why.isEmpty())
            return fail(why);
    }
    o.plot = parser.value(plotOption);
    o.plotGiven = parser.isSet(plotOption);
    if (parser.isSet(columnsOption))
        o.columns = parser.value(columnsOption);
    o.sharedAxis = parser.isSet(sharedOption);
    o.filter = parser.value(filterOption);
    // Each --channel is parsed in the given order; the first one that fails ends parsing, and the
    // message quotes its text.
    for (const QString &text : parser.values(channelOption)) {
        QString why;
        const std::optional<TChannelDef> channel = parseChannelText(text, &why);
        if (!channel)
            return fail(QStringLiteral("--channel \"%1\": %2").arg(text, why));
        o.channels << *channel;
    }
    if (parser.isSet(scatterOption)) {
        o.scatter = splitTopLevel(parser.value(scatterOption));
        // "RPM,Load" (two parts) and "RPM,,Load" (an empty part) are both refused.
        if (o.scatter.size() != 3 || o.scatter.contains(QString()))
            return fail(QStringLiteral("--scatter takes X,Y,Z: three columns or expressions"));
    }
    if (parser.isSet(sizeOption)) {
        // At most five digits per side keeps toInt within range before the bounds check.
        // "1920x1080" passes; "20x600" fails because its smaller side is below 64.
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(parser.value(sizeOption));
        // An invalid QSize on a failed match is never stored, because the check below returns
        // first.
        const QSize size = m.hasMatch() ? QSize(m.captured(1).toInt(), m.captured(2).toInt()) : QSize();
        if (!m.hasMatch() || std::min(size.width(), size.height()) < kSmallestSide
            || std::max(size.width(), size.height()) > kLargestSide)
            return fail(QStringLiteral("--size \"%1\": give WIDTHxHEIGHT, each from %2 to %3 pixels")
                            .arg(parser.value(sizeOption))
                            .arg(kSmallestSide)
                            .arg(kLargestSide));
        o.size = size;
    }
    if (parser.isSet(exportOption)) {
        o.exportPath = parser.value(exportOption);
        // A non-.csv name must have a picture format that pictureFormatOf recognises: "plot.jpg"
        // is refused here, before anything is loaded.
        if (!exportsCsv(o.exportPath) && pictureFormatOf(o.exportPath) == TPictureFormat::Unknown)
            return fail(QStringLiteral("--export \"%1\": the name must end in .png, .svg, .pdf, .bmp or .csv").arg(o.exportPath));
    }

    if (parser.isSet(overlayOption)) {
        o.overlay = parser.value(overlayOption);
        QString why;
        // Parsed from the default "start" when --align is absent. A bad alignment is reported
        // before the overlay's file type is checked.
        const std::optional<TAlignment> align = parseAlignment(parser.value(alignOption), &why);
        if (!align)
            return fail(QStringLiteral("--align \"%1\": %2").arg(parser.value(alignOption), why));
        o.align = *align;
        if (!isRecording(o.overlay))
            return fail(QStringLiteral("--overlay is a recording (.csv)"));
        // An overlay needs a single recording shown as time plots: it is refused with --pulls,
        // with --scatter, and for .cmp or .prm files.
        if (o.pulls || !o.scatter.isEmpty() || !isRecording(o.file))
            return fail(QStringLiteral("--overlay is for the time plots of a recording"));
    } else if (parser.isSet(alignOption)) {
        return fail(QStringLiteral("--align is for --overlay"));
    }
    // These values are read unconditionally and are empty when their options are absent; the
    // branch below decides whether they are allowed.
    o.workspacePath = parser.value(workspaceOption);
    o.aliases = parser.values(aliasOption);
    o.exportAll = parser.value(exportAllOption);
    o.saveWorkspace = parser.value(saveWorkspaceOption);
    if (parser.isSet(formatOption))
        o.exportFormat = parser.value(formatOption);
    if (!parser.isSet(workspaceOption)) {
        for (const QCommandLineOption *given : {&exportAllOption, &saveWorkspaceOption, &aliasOption})
            if (parser.isSet(*given))
                return fail(QStringLiteral("--%1 is for --workspace").arg(given->names().constFirst()));
    } else {
        // A workspace supplies every view itself, so each option that shapes a view or names a
        // single export is refused alongside it.
        if (o.pulls || !o.scatter.isEmpty() || o.columns || o.sharedAxis || parser.isSet(filterOption)
            || !o.channels.isEmpty() || parser.isSet(exportOption) || parser.isSet(overlayOption))
            return fail(QStringLiteral("--workspace holds the views: --pulls, --scatter, --columns, --shared-axis, "
                                       "--filter, --channel, --overlay and --export do not go with it"));
        if (!isRecording(o.file))
            return fail(QStringLiteral("--workspace is for a recording (.csv)"));
        // --workspace alone would do nothing, so it needs at least one of --export-all and
        // --save-workspace.
        if (o.exportAll.isEmpty() && o.saveWorkspace.isEmpty())
            return fail(QStringLiteral("--workspace takes --export-all DIR or --save-workspace OUT"));
        for (const QString &alias : std::as_const(o.aliases)) {
            const qsizetype eq = alias.indexOf(QLatin1Char('='));
            // eq is -1 when there is no '=' and 0 when the text starts with '='; both are refused,
            // as are "RPM=" and " =X". "A=B=C" passes with OLD "A" and NEW "B=C".
            if (eq <= 0 || alias.mid(eq + 1).trimmed().isEmpty() || alias.left(eq).trimmed().isEmpty())
                return fail(QStringLiteral("--alias \"%1\": give OLD=NEW").arg(alias));
        }
        // Refuses to save the workspace over the recording it reads, by name or through a link.
        if (!o.saveWorkspace.isEmpty() && sameFile(o.saveWorkspace, o.file))
            return fail(QStringLiteral("--save-workspace \"%1\" is the recording; it is left as it is").arg(o.saveWorkspace));
    }
    if (parser.isSet(formatOption) && o.exportAll.isEmpty())
        return fail(QStringLiteral("--format is for --export-all"));
    // The comparison is case-sensitive, so "PNG" is refused. The check runs on the default "png"
    // too, where it passes.
    if (o.exportFormat != QLatin1String("png") && o.exportFormat != QLatin1String("svg")
        && o.exportFormat != QLatin1String("pdf"))
        return fail(QStringLiteral("--format \"%1\": png, svg or pdf").arg(o.exportFormat));

    // An export over a file it shows would replace a recording with the plot of it.
    if (!o.overlay.isEmpty() && !o.exportPath.isEmpty() && sameFile(o.exportPath, o.overlay))
        return fail(QStringLiteral("--export \"%1\" is the file shown; it is left as it is").arg(o.exportPath));
    // Every input file is checked, so with --pulls an export over any of the recordings is
    // refused.
    for (const QString &file : std::as_const(o.files))
        if (!o.exportPath.isEmpty() && sameFile(o.exportPath, file))
            return fail(QStringLiteral("--export \"%1\" is the file shown; it is left as it is").arg(o.exportPath));

    // True when every file ends in .csv; with a single file, that file alone decides.
    const bool recording = std::all_of(o.files.cbegin(), o.files.cend(), isRecording);
    if (o.pulls && !recording)
        return fail(QStringLiteral("--pulls is for recordings (.csv)"));
    if (o.pulls && (o.columns || o.sharedAxis || !o.scatter.isEmpty() || parser.isSet(filterOption)))
        return fail(QStringLiteral(
            "--pulls draws pulls: --columns, --shared-axis, --scatter and --filter are for one recording"));
    // This is where plotGiven matters: the default "fullload" is not an error for a recording.
    if (recording && o.plotGiven)
        return fail(QStringLiteral("--plot is for comparison and reference files; a recording takes --columns"));
    // Each option in this table is meaningful only for recordings; the first one that is given for
    // a .cmp or .prm file is named in the error.
    for (const auto &[given, name] :
         {std::pair{o.columns.has_value(), "--columns"}, std::pair{o.sharedAxis, "--shared-axis"},
          std::pair{!o.scatter.isEmpty(), "--scatter"}, std::pair{parser.isSet(filterOption), "--filter"},
          std::pair{!o.channels.isEmpty(), "--channel"}}) {
        if (given && !recording)
            return fail(QStringLiteral("%1 is for a recording (.csv)").arg(QLatin1String(name)));
    }
    if (!o.scatter.isEmpty() && (o.columns || o.sharedAxis))
        return fail(QStringLiteral("--scatter shows no lines: --columns and --shared-axis are for the time plots"));
    if (parser.isSet(filterOption) && o.scatter.isEmpty())
        return fail(QStringLiteral("--filter is for --scatter"));
    // Every check has passed, and exitStatus is still unset.
    return o;
}

// One line on standard error; names and expressions in it may come from a file or the
// command line, so its control characters are escaped.
void complain(const QString &text)
{
    // Used for every problem found while showing or exporting; a plot still shown after it keeps
    // exit status 0.
    QTextStream(stderr) << kProgram << ": " << escapedText(text) << "\n";
}

// What keeps a recording from being shown: a damaged file with its line (exit status 1),
// columns that are not in it or an expression with a fault (2).
int refused(const QString &error, bool columnsRefused)
{
    complain(error);
    // columnsRefused marks a missing column or a faulty expression, which is given the
    // command-line status; any other load failure is given 1.
    return columnsRefused ? kExitCommandLine : 1;
}

// Writes what the window shows to the file --export names: the picture in the look the
// window's "Save" gives it, or the data shown as CSV. 0, or 1 when it cannot be written.
int exportView(const TWinPlotForm &window, const PlotOptions &options)
{
    // The model drawn in the window is exported as it is, so the file shows what the window would
    // show.
    const TGrafModel &model = window.GrafView()->model();
    // An empty string from either save function means success. The picture uses the print look
    // titled with the window's title and the --size size.
    const QString error = exportsCsv(options.exportPath)
        ? saveVisibleData(model, options.exportPath)
        : savePicture(model, options.size, TRenderOptions::printLook(window.windowTitle()), options.exportPath);
    if (!error.isEmpty()) {
        complain(error);
        return 1;
    }
    return 0;
}

// The window the plot is drawn in: shown on the screen, or for an export never shown
// anywhere (its graph is drawn into the file alone).
void setUpWindow(TWinPlotForm &window, const PlotOptions &options)
{
    // An export window is never shown but is still resized, so its graph is laid out at --size
    // before it is drawn into the file.
    if (!options.exportPath.isEmpty())
        window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(options.size);
}

// The pulls of the recordings laid over each other, as the pulls window draws them.
int showPulls(QApplication &app, const PlotOptions &options)
{
    // Default settings except for the pedal condition. settings.rpm names the column that each
    // file must have before pulls are looked for.
    TPullSettings settings;
    settings.pedal = options.pedal;
    TPullsOverlay overlay;
    overlay.value = options.value;
    std::vector<std::unique_ptr<TDrive>> drives; // the lines are copies: these only while found
    // Counts every pull found in all files, including those past the line limit, so that the
    // message can say how many were left out.
    int found = 0;
    QStringList names;
    for (const QString &file : options.files) {
        // Each file is loaded with the --channel definitions. The first file that fails ends the
        // whole run with its status.
        TDriveLoad read = loadDriveWithChannels(file, options.channels);
        if (!read.drive)
            return refused(read.error, read.columnsRefused);
        const QString name = QFileInfo(file).fileName();
        names << name;
        // A cut-off last row is reported, and the file is still used without that row.
        if (read.drive->lastRowCut)
            complain(name + QStringLiteral(": the last row is cut off (the recording ended inside it) and is left out"));
        // Lines are named by the file name without its folder, so pulls from recordings with the
        // same name in different folders look alike.
        read.drive->source = name;
        if (read.drive->find(settings.rpm) < 0)
            return refused(QStringLiteral("%1 has no %2 column").arg(name, settings.rpm), true);
        TExprFault fault;
        // Returns no value only when the pedal condition has a fault, which fills fault; finding
        // no pulls is not a failure here.
        std::optional<std::vector<TPull>> pulls = findPulls(*read.drive, settings, &fault);
        if (!pulls)
            return refused(QStringLiteral("%1: --pedal \"%2\": %3").arg(name, settings.pedal, fault.text()), true);
        if (options.power != TPowerValue::None) {
            // The speed expression is checked against each file before any curve is estimated, so
            // a file lacking its column ends the run with status 2.
            if (const std::optional<TExprFault> speedFault = checkExpression(*read.drive, options.car.speed))
                return refused(QStringLiteral("%1: --speed \"%2\": %3").arg(name, options.car.speed, speedFault->text()), true);
            const bool power = options.power == TPowerValue::Power;
            // Translated in the TPlotView context, so the caption follows the language chosen by
            // setUpLanguage.
            overlay.valueCaption = power ? QCoreApplication::translate("TPlotView", "Effekt")
                                         : QCoreApplication::translate("TPlotView", "Moment");
            overlay.valueUnit = power ? QStringLiteral("kW") : QStringLiteral("Nm");
            overlay.valueLabel = nameWithUnit(overlay.valueCaption, overlay.valueUnit);
            // Each pull is counted even when its curve fails. A failed curve is only reported, and
            // lines stop being added once kReplayMaxLines are held.
            for (const TPull &pull : *pulls) {
                ++found;
                const TPowerCurve curve = estimatePower(*read.drive, pull, options.car, settings);
                if (!curve.ok())
                    complain(QStringLiteral("no curve for %1: %2").arg(pullLineName(pull), curve.problem));
                else if (overlay.lines.size() < size_t(kReplayMaxLines))
                    overlay.lines.push_back(powerLine(pull, curve, options.power));
            }
            // Power and torque lines replace the --value lines, so pullLines is skipped for this
            // file.
            continue;
        }
        // Returns no value when the --value expression has a fault for this file; the message
        // names the file, the expression and the fault.
        std::optional<std::vector<TPullLine>> lines = pullLines(*read.drive, *pulls, options.value, settings, &fault);
        if (!lines)
            return refused(QStringLiteral("%1: --value \"%2\": %3").arg(name, options.value, fault.text()), true);
        // The axis caption is described once, from the first file whose lines are made; later
        // files keep that label.
        if (overlay.valueLabel.isEmpty())
            describePullValue(*read.drive, overlay);
        // The count is added before the cap: with kReplayMaxLines at 8 and 11 pulls found, 8 lines
        // are drawn and the message reports 11.
        found += int(lines->size());
        for (TPullLine &line : *lines)
            if (overlay.lines.size() < size_t(kReplayMaxLines))
                overlay.lines.push_back(std::move(line));
    }
    // The title joins every file name, including those that added no lines.
    overlay.title = QCoreApplication::translate("TPlotView", "Træk \u2013 %1").arg(names.join(QStringLiteral(", ")));
    // No pulls is only reported: the empty plot is still shown or exported, and the status stays 0
    // unless the export fails.
    if (found == 0)
        complain(QStringLiteral("no pulls found where %1; the plot is empty").arg(settings.pedal));
    else if (found > kReplayMaxLines)
        complain(QStringLiteral("%1 pulls found; the graph draws the first %2").arg(found).arg(kReplayMaxLines));
    TWinPlotForm window;
    setUpWindow(window, options);
    window.showPulls(overlay);
    if (!options.exportPath.isEmpty())
        return exportView(window, options);
    // Returns only when the window is closed; the event loop's result becomes the exit status.
    return app.exec();
}

// Shows the replay with the second recording laid over it, lined up as --align says; 0, or
// the exit status of what kept it from being shown (a damaged file 1; a marker or pull
// that is not there 2).
int overlayOnto(TWinPlotForm &window, std::unique_ptr<TReplay> replay, const PlotOptions &options)
{
    // Loaded with the same --channel definitions as the main recording, so a computed channel can
    // appear in both.
    TDriveLoad read = loadDriveWithChannels(options.overlay, options.channels);
    if (!read.drive)
        return refused(read.error, read.columnsRefused);
    const QString name = QFileInfo(options.overlay).fileName();
    if (read.drive->lastRowCut)
        complain(name + QStringLiteral(": the last row is cut off (the recording ended inside it) and is left out"));
    TAlignResult aligned;
    // makeOverlay takes ownership of the overlay's drive. On failure, aligned says why, for
    // example a marker or pull that is not there.
    std::unique_ptr<TReplayOverlay> overlay = makeOverlay(*replay, std::move(read.drive), name, options.align, &aligned);
    if (!overlay)
        return refused(alignProblemText(aligned, options.align, replay->title, name), true);
    // The replay is shown before the comparison laid over it.
    window.showReplay(std::move(replay));
    window.showComparison(std::move(overlay));
    // The counts are read from the overlay as the window holds it after showComparison.
    const TReplayOverlay &shown = *window.comparison();
    // Fewer overlaid lines than lanes is only reported. The reason is the missing columns when
    // there are any, and otherwise the eight-line limit of the graph.
    if (shown.overlaid < shown.lanes)
        complain(QStringLiteral("%1 is laid over %2 of %3 lines (%4)")
                     .arg(name)
                     .arg(shown.overlaid)
                     .arg(shown.lanes)
                     .arg(shown.absent.isEmpty() ? QStringLiteral("the graph draws 8 lines")
                                                 : QStringLiteral("it has no ") + shown.absent.join(QStringLiteral(", "))));
    return 0;
}

// Every view of a workspace applied to the recording, written to files; the workspace saved.
int exportWorkspace(const PlotOptions &options)
{
    QString error;
    // A workspace that cannot be read or is damaged ends with status 1 and loadWorkspace's error.
    std::optional<TWorkspace> workspace = loadWorkspace(options.workspacePath, &error);
    if (!workspace) {
        complain(error);
        return 1;
    }
    // Aliases were validated in parsePlotOptions, so eq is at least 1 here. Both sides are
    // trimmed, and they are applied in the order given on the command line.
    for (const QString &alias : options.aliases) {
        const qsizetype eq = alias.indexOf(QLatin1Char('='));
        setWorkspaceAlias(*workspace, alias.left(eq).trimmed(), alias.mid(eq + 1).trimmed());
    }
    // A copy of the workspace with the aliases added; exportAll both applies it and saves it, so
    // the saved file contains those aliases.
    TExportAllRequest request;
    request.recording = options.file;
    request.workspace = *workspace;
    request.folder = options.exportAll;
    request.format = options.exportFormat;
    request.size = options.size;
    request.saveTo = options.saveWorkspace;
    // No window and no event loop: exportAll's status is the program's exit status.
    return exportAll(request);
}

// A recording as time plots, or as a scatter.
int showRecording(QApplication &app, const PlotOptions &options)
{
    // A load failure returns status 2 for refused columns or channels and 1 for anything else.
    TDriveLoad read = loadDriveWithChannels(options.file, options.channels);
    if (!read.drive)
        return refused(read.error, read.columnsRefused);
    const QString title = QFileInfo(options.file).fileName();
    if (read.drive->lastRowCut)
        complain(title + QStringLiteral(": the last row is cut off (the recording ended inside it) and is left out"));

    TWinPlotForm window;
    setUpWindow(window, options);
    if (options.scatter.isEmpty()) {
        // An unset --columns becomes an empty string, which leaves the choice of columns to
        // makeReplay.
        TReplayLoad load = makeReplay(std::move(read.drive), title, options.columns.value_or(QString()));
        if (!load.replay)
            return refused(load.error, load.columnsRefused);
        // Set before the replay is shown.
        window.setSharedAxis(options.sharedAxis);
        if (!options.overlay.isEmpty()) {
            // A nonzero status from the overlay ends the run without showing or exporting
            // anything.
            if (const int status = overlayOnto(window, std::move(load.replay), options); status != 0)
                return status;
        } else {
            window.showReplay(std::move(load.replay));
        }
    } else {
        TExprFault fault;
        QString which;
        // On failure, which names the part that failed: "X", "Y", "Z" or "filter".
        std::optional<TScatterData> points = makeScatter(*read.drive, options.scatter[0], options.scatter[1],
                                                         options.scatter[2], options.filter, &fault, &which);
        if (!points) {
            // Maps which back to the text the user gave, so the message quotes it. Any which other
            // than filter, X or Y is taken as Z (index 2).
            const QString text = which == QLatin1String("filter") ? options.filter
                                                                  : options.scatter[which == QLatin1String("X") ? 0
                                                                                        : which == QLatin1String("Y") ? 1
                                                                                                                      : 2];
            return refused(QStringLiteral("%1: %2 \"%3\": %4").arg(title, which, text, fault.text()), true);
        }
        // An empty scatter is only reported, and it is still shown or exported.
        if (points->size() == 0)
            complain(
                title
                + (options.filter.isEmpty()
                       ? QStringLiteral(": no row holds all of X, Y and Z; the scatter is empty")
                       : QStringLiteral(": no row passes the filter with all of X, Y and Z; the scatter is empty")));
        // showScatter takes a list of point sets; a single set is passed here.
        std::vector<TScatterData> sets;
        sets.push_back(std::move(*points));
        window.showScatter(std::move(sets), title);
    }
    // In an export the window never enters the event loop; exportView's status is returned.
    if (!options.exportPath.isEmpty())
        return exportView(window, options);
    return app.exec();
}

} // namespace

// For an export, what goes to standard error is ours alone, one line a problem, for the
// script that reads it: Qt's notes on the platform it draws on (no runtime folder, an
// offscreen window that cannot be raised) are left out; its critical errors are not.
void exportMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // Critical and fatal messages pass through, formatted by qFormatLogMessage; debug, info and
    // warning messages are dropped.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        QTextStream(stderr) << qFormatLogMessage(type, context, text) << "\n";
}

// Parses the arguments twice: once on the raw arguments before QApplication exists, and once on
// QApplication's arguments after it does.
int main(int argc, char **argv)
{
    // Taken from argc and argv, before QApplication has removed its own options from them.
    const QStringList raw = rawArguments(argc, argv);
    // Answers --help and --version, and refuses bad command lines the parser catches, before a
    // display is needed.
    if (const PlotOptions asked = parsePlotOptions(raw, true); asked.exitStatus)
        return *asked.exitStatus;
    // An export draws into a file alone: it needs no display, and runs where there is none.
    if (asksForExport(raw)) {
        // Only fills in the platform when none is set, so a QT_QPA_PLATFORM from the environment
        // still wins.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qInstallMessageHandler(exportMessages);
    }
    // Created after the platform variable is set, since the platform is chosen when QApplication
    // is constructed.
    QApplication app(argc, argv);
    // The full check runs on QApplication::arguments(), from which Qt has removed the options it
    // handles itself.
    const PlotOptions options = parsePlotOptions(QApplication::arguments(), false);
    if (options.exitStatus)
        return *options.exitStatus;
    // Set before any window is made or translate is called, so captions and titles follow the
    // chosen language.
    setUpLanguage(options.language);
    setUpDesktopApplication();
    // The order of these checks decides the mode: a workspace first, then --pulls, then a
    // recording; anything left is a .cmp or .prm file.
    if (!options.workspacePath.isEmpty())
        return exportWorkspace(options);
    if (options.pulls)
        return showPulls(app, options);
    if (isRecording(options.file))
        return showRecording(app, options);
    const QString file = options.file;
    const QString plot = options.plot;
    const bool exporting = !options.exportPath.isEmpty();
    QTextStream err(stderr);
    // A .prm suffix in any letter case means a reference file; any other file that reaches here is
    // read as a comparison.
    const bool reference = file.endsWith(QLatin1String(".prm"), Qt::CaseInsensitive);
    // A regular file only: a pipe would hold the program, a device be read as a file.
    QString reason;
    // The size passed is the layout size for that kind of file; reason receives the text printed
    // on failure.
    const std::optional<QByteArray> bytes =
        readRegularFile(file, reference ? TRefImage::kSize : TCmpLayout::kFileSize, &reason);
    if (!bytes) {
        err << "vindra-plotview: cannot read " << escapedText(file) << ": " << reason << "\n";
        return 1;
    }
    auto data = std::make_unique<TMainData>();
    const QString path = QFileInfo(file).absoluteFilePath();
    if (reference) {
        // Anything other than Ok ends with status 1. A reference file also needs
        // fillPanelsAndCurves before it can be plotted.
        if (data->loadReference(path, *bytes) != TPrmRead::Ok) {
            err << "vindra-plotview: " << escapedText(file) << ": Forkert fil type\n";
            return 1;
        }
        data->fillPanelsAndCurves();
    } else if (data->loadComparison(path, *bytes) != TPrmRead::Ok) {
        err << "vindra-plotview: " << escapedText(file) << ": Forkert fil type\n";
        return 1;
    }

    using Command = void (*)(const TMainData &, const TPlotTarget &);
    // Each entry maps a --plot name to a function that draws from the loaded data into the target;
    // the names are those in kPlotNames.
    const QMap<QString, Command> commands = {
        {"water", plotWaterTemp}, {"air", plotAirTemp},      {"load", plotLoad},
        {"kl87", plotKL87},       {"lambda", plotLambda},    {"rpm", plotRpm},
        {"pot", plotPotmeter},    {"fullload", plotRpmLoad}, {"rpmlambda", plotRpmLambda},
    };
    // An unknown name is refused as a command-line error only now, after the file has been read.
    if (!commands.contains(plot))
        return commandLineError(QStringLiteral("vindra-plotview"),
                                QStringLiteral("unknown plot %1 (%2)").arg(plot, kPlotNames));
    TWinPlotForm window;
    setUpWindow(window, options);
    bool shown = false;
    // Without a window, "Ingen data..." goes to standard error.
    TPlotTarget target = window.target([&](const QString &text) {
        if (exporting)
            complain(file + QStringLiteral(": ") + text);
        else
            QMessageBox::information(nullptr, QCoreApplication::translate("TPlotView", "Vindra"), text);
    });
    // Wraps the target's show so that the code below learns whether the plot function got as far
    // as showing anything.
    const auto show = target.show;
    target.show = [&] {
        shown = true;
        show();
    };
    commands[plot](*data, target);
    // The plot function never called show, having found nothing to draw and already said so, so
    // the program ends with status 1.
    if (!shown)
        return 1;
    if (exporting)
        return exportView(window, options);
    // The window is sized to --size again after the plot function has drawn into it, before the
    // event loop starts.
    window.resize(options.size);
    return app.exec();
}
