/*
 * Holds every vindra-cli command's command line: its name, synopsis, help text, options and
 * positional argument, and the top-level help that lists them all. Each command is a
 * function-local static TCliCommand that is built on its first call and handed out by reference.
 * cliCommands gathers pointers to them in a fixed order, and that order is the order commandsList
 * prints them in cliAbout's help. parseCliArguments turns one command's description into a
 * QCommandLineParser run and hands back the exit status, the positional arguments and the values
 * of the options that were given. That result is keyed by each option's last name with "--" in
 * front.
 */
#include "clicommands.h"

#include <QCommandLineParser>

namespace {

// Builds the "Commands:" block of the top-level help from cliCommands, one command a line in that
// list's order. Each line is indented two spaces, and the synopsis follows after one space only
// when the command has one. So ports gives "  ports\n" and inspect gives "  inspect FILE [--format
// text|json|csv]\n". The result always ends in a newline, which lets cliAbout append its further
// text straight after it.
QString commandsList()
{
    QString text = QStringLiteral("Commands:\n");
    for (const TCliCommand *c : cliCommands()) {
        text += QStringLiteral("  ") + c->name;
        // This check keeps a command without a synopsis, such as ports, from getting a trailing
        // space after its name.
        if (!c->synopsis.isEmpty())
            text += QLatin1Char(' ') + c->synopsis;
        text += QLatin1Char('\n');
    }
    return text;
}

// The options of a workspace, as table and stats take them.
QList<TCliOption> workspaceOptions()
{
    // Table and stats both append these two options to their own lists, so the two commands share
    // the same help text for them. Report writes its own --workspace and --alias, because its help
    // describes them differently. Each brace group gives the option's names, the placeholder for
    // its value and its help text, in that order.
    return {{{QStringLiteral("workspace")},
             QStringLiteral("WS.vws"),
             QStringLiteral("A workspace: its channels come before those of --channel, its filter is joined to "
                            "--filter with &&, and its aliases name the columns this file lacks.")},
            {{QStringLiteral("alias")},
             QStringLiteral("OLD=NEW"),
             QStringLiteral("Where the file lacks OLD, which the workspace names, NEW is meant; may be repeated. "
                            "Without it a name the file lacks ends the command with status 2.")}};
}

// The car of the power estimate as power and report take it; each says --speed its own way.
QList<TCliOption> carOptions()
{
    // These are only declarations: the defaults named in the help texts are not applied here, and
    // whatever reads the parsed values must supply them. Power and report each add their own
    // --speed after these four, which is why it is not among them.
    return {{{QStringLiteral("mass")}, QStringLiteral("KG"), QStringLiteral("The car's mass with driver and fuel.")},
            {{QStringLiteral("cda")}, QStringLiteral("M2"), QStringLiteral("The drag area Cd * A (default 0.65).")},
            {{QStringLiteral("crr")}, QStringLiteral("C"), QStringLiteral("The rolling resistance coefficient (default 0.013).")},
            {{QStringLiteral("pressure")}, QStringLiteral("HPA"), QStringLiteral("The air pressure (default 1013.25).")}};
}

} // namespace

// Gives the parser the command's program name as "vindra-cli NAME", for example "vindra-cli
// inspect", along with its synopsis and description. The fourth field is left empty, so a
// command's help carries no extra text after it. parseCliArguments also uses this program name as
// the first element of the argument list, and as the prefix of its own error messages.
TCommandLine TCliCommand::about() const
{
    return {QStringLiteral("vindra-cli ") + name, synopsis, description, QString()};
}

// The static is built once, on the first call, and C++ makes that first construction happen only
// once even across threads. The reference stays valid until the program ends, which lets
// cliCommands keep a pointer to it. The format option has the names "f" and "format". Because
// parseCliArguments keys values by the last name, "-f json" and "--format json" both end up under
// "--format".
const TCliCommand &inspectCommand()
{
    static const TCliCommand c{
        QStringLiteral("inspect"),
        QStringLiteral("FILE [--format text|json|csv]"),
        QStringLiteral("Loads a reference file (.prm) or a comparison file (.cmp, chosen by the\n"
                       "extension in any letter case) exactly as the program loads it, starting from a\n"
                       "freshly started program, and prints what the load fills in."),
        {{{QStringLiteral("f"), QStringLiteral("format")},
          QStringLiteral("text|json|csv"),
          QStringLiteral("text (default): each value field as \"name<TAB>text<TAB>colour\"; "
                         "json: kind, fields, samples and curves; csv: every decoded sample.")}},
        QStringLiteral("FILE"),
        QStringLiteral("The reference (.prm) or comparison (.cmp) file."),
    };
    return c;
}

// Ports has no synopsis, no options and no positional argument. With the argument empty,
// parseCliArguments registers no positional at all and rejects any word after "ports" as
// unexpected.
const TCliCommand &portsCommandLine()
{
    static const TCliCommand c{
        QStringLiteral("ports"),
        QString(),
        QStringLiteral("Lists the ports as the program sees them: name, device and the device a link\n"
                       "leads to, one a line."),
        {},
        QString(),
        QString(),
    };
    return c;
}

// Every option here has only a long name, and the command takes no positional argument, so both
// the port and the output file must come through options. Nothing in this declaration marks --port
// or --out as required; leaving them out is not caught by the parser.
const TCliCommand &fetchCommandLine()
{
    static const TCliCommand c{
        QStringLiteral("fetch"),
        QStringLiteral("--port COMn --out FILE.cmp [--ref FILE.prm]"),
        QStringLiteral("Makes a comparison run without windows, with the program's requests in its\n"
                       "order, writes the comparison file \"Gem Sammenligning\" would write and prints\n"
                       "the box panel's fields as inspect does. The password is read from standard\n"
                       "input."),
        {{{QStringLiteral("port")}, QStringLiteral("COMn"), QStringLiteral("The port the box is on, as \"vindra-cli ports\" lists it.")},
         {{QStringLiteral("out")}, QStringLiteral("FILE.cmp"), QStringLiteral("The comparison file to write.")},
         {{QStringLiteral("ref")},
          QStringLiteral("FILE.prm"),
          QStringLiteral("The reference file of the comparison (default: none, all zero).")}},
        QString(),
        QString(),
    };
    return c;
}

// The embedded "\n" breaks fix the help's wrapping as written, so an edit to the text must
// re-break its lines by hand. The status values themselves and the 200 ms cycle are only described
// here; they come from the code that runs the command.
const TCliCommand &statusCommandLine()
{
    static const TCliCommand c{
        QStringLiteral("status"),
        QStringLiteral("--port COMn [--count N] [--max-silent N] [--format text|csv|jsonl] [--out FILE]"),
        QStringLiteral("Shows the box's 44 live status values every 200 ms, or records them. The text\n"
                       "shows \"caption<TAB>text\" a line and an empty line after each cycle; a cycle\n"
                       "without a whole reply shows \"no reply\" (or \"incomplete reply\") in place of the\n"
                       "values. csv and jsonl write a row or an object per cycle: the time, the seconds\n"
                       "since the start, whether the box answered (1 or 0), and every value as a number\n"
                       "(empty, or null, when it did not answer), and last the row's marker: \"Knock 1\"\n"
                       "or \"Knock 2\" when that sensor's count rose since the last answer, \"Grænse:\n"
                       "<value>\" when a value left the band the status monitor's limits give it (kept\n"
                       "in status-limits.json in the configuration folder), joined by \"; \". Each cycle\n"
                       "is written through before\n"
                       "the next; Ctrl+C or SIGTERM ends the run between two cycles with the output\n"
                       "complete, or at once with exit status 1 while the output waits for a reader\n"
                       "that takes nothing. A reader that goes away ends the run by SIGPIPE, quietly,\n"
                       "as other tools do. The password is read from standard input."),
        {{{QStringLiteral("port")}, QStringLiteral("COMn"), QStringLiteral("The port the box is on.")},
         {{QStringLiteral("count")}, QStringLiteral("N"), QStringLiteral("Stop after N cycles (default: until interrupted).")},
         {{QStringLiteral("max-silent")},
          QStringLiteral("N"),
          QStringLiteral("End with exit status 3 after N cycles in a row without a reply (default 5; 0: never).")},
         {{QStringLiteral("f"), QStringLiteral("format")},
          QStringLiteral("text|csv|jsonl"),
          QStringLiteral("text (default): the monitor's rows; csv: a recording as the status monitor "
                         "writes it; jsonl: one JSON object per cycle with the same names and numbers.")},
         {{QStringLiteral("out")},
          QStringLiteral("FILE"),
          QStringLiteral("Write to FILE (created, or emptied) instead of standard output; a write "
                         "failure ends the run with exit status 1.")}},
        QString(),
        QString(),
    };
    return c;
}

// The option list is put together from three lists joined with QList's + operator. That places
// --workspace and --alias between --channel and --against, in the order help prints them. --list
// has an empty value name, so the parser treats it as a switch that takes no value. When it is
// given, parseCliArguments still records it, with an empty string as its value.
const TCliCommand &tableCommandLine()
{
    static const TCliCommand c{
        QStringLiteral("table"),
        QStringLiteral("FILE --value COLUMN [options] | FILE --list [--channel ...]"),
        QStringLiteral("Prints a table of cells over two columns of a drive (RPM across and load down\n"
                       "by default) with a statistic of a third column in each cell, over the rows that\n"
                       "pass the filter; with --against, the difference table: this file's value minus\n"
                       "the other's, where both cells have the minimum count. FILE is a status\n"
                       "recording (.csv), a comparison file (.cmp: the box's log) or a reference file\n"
                       "(.prm: its log). Columns are named by their identifiers (--list shows them),\n"
                       "their names or captions, or a computed channel's name. A row counts in a cell\n"
                       "when its X, Y and value are all present and it passes the filter; a value on\n"
                       "an edge belongs to the cell that starts there, the last edge closes the range,\n"
                       "and a value outside the edges counts in no cell. d_<identifier> in an\n"
                       "expression is the rate of change per second (per sample for a log) from the\n"
                       "previous answered row."),
        QList<TCliOption>{
            {{QStringLiteral("list")}, QString(), QStringLiteral("List the identifiers of the file's columns and channels, and stop.")},
            {{QStringLiteral("x")}, QStringLiteral("COLUMN"), QStringLiteral("The column across (default RPM).")},
            {{QStringLiteral("y")}, QStringLiteral("COLUMN"), QStringLiteral("The column down (default Load).")},
            {{QStringLiteral("value")}, QStringLiteral("COLUMN"), QStringLiteral("The column whose statistic each cell shows.")},
            {{QStringLiteral("stat")}, QStringLiteral("mean|min|max|count"), QStringLiteral("The statistic (default mean).")},
            {{QStringLiteral("x-edges")},
             QStringLiteral("E,E,..."),
             QStringLiteral("The edges across, rising (default for RPM 0 to 8000 by 500, for load 0 to 100 "
                            "by 10, for any other column ten equal cells over its range). The table has at most "
                            "1000000 cells.")},
            {{QStringLiteral("y-edges")}, QStringLiteral("E,E,..."), QStringLiteral("The edges down, as --x-edges.")},
            {{QStringLiteral("min-count")},
             QStringLiteral("N"),
             QStringLiteral("Cells with fewer rows show their count but no value (default 3).")},
            {{QStringLiteral("filter")},
             QStringLiteral("EXPR"),
             QStringLiteral("Only the rows where EXPR holds, e.g. \"Water_Temp >= 80 && Potmeter > 4\".")},
            {{QStringLiteral("channel")},
             QStringLiteral("\"NAME [UNIT] = EXPR\""),
             QStringLiteral("A computed channel, e.g. \"InjDuty [%] = Injector_Time * RPM / 1200\"; may be repeated, "
                            "and a later one may use an earlier.")}}
            + workspaceOptions()
            + QList<
                TCliOption>{{{QStringLiteral("against")}, QStringLiteral("OTHER"), QStringLiteral("Print this file's table minus OTHER's.")},
                            {{QStringLiteral("f"), QStringLiteral("format")},
                             QStringLiteral("text|csv|json"),
                             QStringLiteral(
                                 "text (default): the grid, X across and Y down; csv: a header row, then a row per "
                                 "cell "
                                 "with a row in it: X from, X to, Y from, Y to, count, value (empty under the minimum "
                                 "count); json: the axes, the statistic and the same cells.")}},
        QStringLiteral("FILE"),
        QStringLiteral("The recording (.csv), comparison (.cmp) or reference (.prm) file."),
    };
    return c;
}

// The positional argument is named "FILE...", but the parser does no counting of its own. Every
// word that is not an option lands in positional, and checking for zero files or many is left to
// the command.
const TCliCommand &pullsCommandLine()
{
    static const TCliCommand c{
        QStringLiteral("pulls"),
        QStringLiteral("FILE... [--pedal EXPR] [--format text|csv|json]"),
        QStringLiteral("Lists the full-load pulls of one or more status recordings: stretches of answered\n"
                       "rows where the pedal condition holds and RPM never falls more than 100 RPM below\n"
                       "the highest of the stretch so far, lasting at least 2 s and rising at least\n"
                       "1500 RPM. A row where RPM falls further ends the stretch and starts the next, so\n"
                       "a gear change gives two pulls; a row without an answer neither ends a stretch\n"
                       "nor adds to it. Knock is how many times a knock sensor's count rose within the\n"
                       "pull."),
        {{{QStringLiteral("pedal")},
          QStringLiteral("EXPR"),
          QStringLiteral(
              "The pedal condition (default \"Wide_open_Trottle == 1\"), an expression as for table's --filter.")},
         {{QStringLiteral("channel")},
          QStringLiteral("\"NAME [UNIT] = EXPR\""),
          QStringLiteral("A computed channel the pedal condition may use; may be repeated.")},
         {{QStringLiteral("f"), QStringLiteral("format")},
          QStringLiteral("text|csv|json"),
          QStringLiteral(
              "text (default): a table for a person, with each pull's clock time; csv: a header row, "
              "then a row per pull: file, start (seconds since the recording began), duration in "
              "seconds, RPM from, RPM to, knock; json: the pedal condition and a list of the same fields.")}},
        QStringLiteral("FILE..."),
        QStringLiteral("The status recordings (.csv)."),
    };
    return c;
}

// Stats shares the table's workspace options between its own filter options and its histogram
// options. --histogram and --edges are plain options here, and nothing in this declaration ties
// --edges to --histogram. The one-line synopsis has two forms joined by "|", and the help shows it
// as written.
const TCliCommand &statsCommandLine()
{
    static const TCliCommand c{
        QStringLiteral("stats"),
        QStringLiteral("FILE [--from S] [--to S] [--columns A,B,...] [--filter EXPR] [--channel ...] [--format "
                       "text|csv|json] | FILE --histogram COLUMN [--edges E,E,...] [...]"),
        QStringLiteral("Prints, for every value column and channel of a recording (or those --columns\n"
                       "names), the rows, the least and greatest value, the mean, the standard deviation\n"
                       "(of a sample: over rows - 1) and the time the rows stand for, over the answered\n"
                       "rows from --from to --to that pass the filter and hold a value of the column.\n"
                       "With --histogram, the time one column's value stood in each band instead. Each\n"
                       "answered row stands for the time from its elapsed seconds to the next row's,\n"
                       "answered or not; the last row of the recording for the median interval between\n"
                       "its rows. A stretch from S to T holds the rows whose elapsed seconds are at least\n"
                       "S and below T; a row's time is not cut at T. FILE is a status recording (.csv),\n"
                       "or a comparison (.cmp) or reference (.prm) file, whose log's rows are samples,\n"
                       "each standing for one. Columns are named as for table."),
        QList<TCliOption>{
            {{QStringLiteral("from")},
             QStringLiteral("S"),
             QStringLiteral("The stretch begins S seconds after the recording began (default: at its start).")},
            {{QStringLiteral("to")},
             QStringLiteral("S"),
             QStringLiteral("The stretch ends S seconds after the recording began, that row left out (default: "
                            "after its end).")},
            {{QStringLiteral("columns")},
             QStringLiteral("A,B,..."),
             QStringLiteral("The columns and channels to give, in that order (default: every one).")},
            {{QStringLiteral("filter")},
             QStringLiteral("EXPR"),
             QStringLiteral("Only the rows where EXPR holds, e.g. \"Water_Temp >= 80 && Potmeter > 4\".")},
            {{QStringLiteral("channel")},
             QStringLiteral("\"NAME [UNIT] = EXPR\""),
             QStringLiteral("A computed channel, as for table; may be repeated.")}}
            + workspaceOptions()
            + QList<
                TCliOption>{{{QStringLiteral("histogram")},
                             QStringLiteral("COLUMN"),
                             QStringLiteral("The time COLUMN's value stood in each band instead: a row per band.")},
                            {{QStringLiteral("edges")},
                             QStringLiteral("E,E,..."),
                             QStringLiteral(
                                 "The bands' edges, rising (default: 20 equal bands over the range of the rows' "
                                 "values). "
                                 "A value on an edge is in the band that starts there; the last edge closes the range; "
                                 "a value outside the edges is in no band, but its time counts in the share's whole.")},
                            {{QStringLiteral("f"), QStringLiteral("format")},
                             QStringLiteral("text|csv|json"),
                             QStringLiteral(
                                 "text (default): a table for a person; csv: the header "
                                 "identifier,unit,rows,min,max,mean,std,seconds and a row per column, or with "
                                 "--histogram from,to,rows,seconds,share (of the time of all the rows, 0 to 1) and a "
                                 "row per band, a field empty where there is nothing to say (no rows); json: the "
                                 "stretch, the filter and the same fields, null where csv is empty.")}},
        QStringLiteral("FILE"),
        QStringLiteral("The recording (.csv), comparison (.cmp) or reference (.prm) file."),
    };
    return c;
}

// The car options come first, followed by the options power alone has. The formula and the
// defaults appear only in the help text, so changing how the estimate is computed means changing
// this description too.
const TCliCommand &powerCommandLine()
{
    static const TCliCommand c{
        QStringLiteral("power"),
        QStringLiteral("FILE... [--mass KG] [--cda M2] [--crr C] [--pressure HPA] [--speed EXPR] [--pedal EXPR] "
                       "[--format text|csv|json]"),
        QStringLiteral("Estimates the power and torque at the wheels over each full-load pull of one or\n"
                       "more status recordings (the pulls as \"pulls\" finds them), from the car's mass,\n"
                       "drag and rolling resistance and the rate of its speed: P = v * (m * a + 1/2 * rho\n"
                       "* CdA * v^2 + Crr * m * g). The speed is smoothed by a local quadratic fit over\n"
                       "0.5 s either side of each row; the air's density comes from the pressure and the\n"
                       "recording's Air_Temp (20 degrees where it has none). The torque is the engine's\n"
                       "that gives the power at that RPM. The car is the one kept in car.json in the\n"
                       "configuration folder (\"Bil...\" in the Pulls window); each option given here\n"
                       "takes the place of its value. Without a kept car --mass is needed. A pull whose\n"
                       "speed does not rise gets no curve, and the output says why."),
        carOptions()
            + QList<
                TCliOption>{{{QStringLiteral("speed")},
                             QStringLiteral("EXPR"),
                             QStringLiteral(
                                 "The road speed in km/h, a column or an expression (default Road_Speed; e.g. "
                                 "\"(Undriven_Wheels_1 + Undriven_Wheels_2) / 2\").")},
                            {{QStringLiteral("pedal")},
                             QStringLiteral("EXPR"),
                             QStringLiteral("The pedal condition (default \"Wide_open_Trottle == 1\").")},
                            {{QStringLiteral("channel")},
                             QStringLiteral("\"NAME [UNIT] = EXPR\""),
                             QStringLiteral(
                                 "A computed channel the speed or the pedal condition may use; may be repeated.")},
                            {{QStringLiteral("f"), QStringLiteral("format")},
                             QStringLiteral("text|csv|json"),
                             QStringLiteral(
                                 "text (default): each pull's peak power (kW and hk) and torque, each at its RPM; csv: "
                                 "file,start,rpm,power_kw,torque_nm, a row per 100 RPM per pull; json: the car, and "
                                 "each pull with its peaks and points, or its problem.")}},
        QStringLiteral("FILE..."),
        QStringLiteral("The status recordings (.csv)."),
    };
    return c;
}

// Report declares its own --out, --against, --workspace and --alias ahead of the shared car
// options. Its --workspace and --alias carry wording that differs from workspaceOptions. --stamp
// has no value name, so it is a switch like table's --list.
const TCliCommand &reportCommandLine()
{
    static const TCliCommand c{
        QStringLiteral("report"),
        QStringLiteral(
            "FILE.csv [--against OTHER.csv] [--workspace WS.vws] [--mass KG] [...] [--stamp] [--language da|en] --out "
            "REPORT.html|REPORT.pdf"),
        QStringLiteral("Writes the drive report of a status recording: the drive (its date, clock times,\n"
                       "duration, rows and the share of cycles the box did not answer), the least,\n"
                       "greatest and mean RPM, load, water and air temperature, KL87 voltage, lambda\n"
                       "and ignition (lambda and ignition at full load too), the events in time order\n"
                       "(knocks, crossings of the status monitor's limits, markers with their notes),\n"
                       "the pulls with their overlay (power with a car, ignition without), and cell\n"
                       "tables of ignition, lambda and knock events over RPM and load; with a\n"
                       "workspace each of its views, and with --against both drives' pulls on one\n"
                       "picture and each cell table's difference (OTHER minus FILE). The format\n"
                       "follows the name of --out: one HTML file with its pictures inside it, or a PDF\n"
                       "of A4 pages whose text can be searched. The report is written whole or not at\n"
                       "all. The limits are those of status-limits.json in the configuration folder\n"
                       "(the defaults without one), the car that of car.json with each option given\n"
                       "in place of its value, or the workspace's where it has one. The report is in the\n"
                       "windows' language (see --language)."),
        QList<TCliOption>{
            {{QStringLiteral("out")},
             QStringLiteral("REPORT.html|REPORT.pdf"),
             QStringLiteral("The report's file; its ending chooses HTML or PDF.")},
            {{QStringLiteral("against")},
             QStringLiteral("OTHER.csv"),
             QStringLiteral("A second recording to compare with: pulls of both, and the cell tables' differences.")},
            {{QStringLiteral("workspace")},
             QStringLiteral("WS.vws"),
             QStringLiteral("A workspace: its channels, filter and car, and each of its views in the report.")},
            {{QStringLiteral("alias")},
             QStringLiteral("OLD=NEW"),
             QStringLiteral("Where the file lacks OLD, which the workspace names, NEW is meant; may be repeated.")}}
            + carOptions()
            + QList<
                TCliOption>{{{QStringLiteral("speed")},
                             QStringLiteral("EXPR"),
                             QStringLiteral("The road speed in km/h, a column or an expression (default Road_Speed).")},
                            {{QStringLiteral("stamp")},
                             QString(),
                             QStringLiteral(
                                 "Writes the time the report was made into it (without it the same recording gives the "
                                 "same report).")},
                            {{QStringLiteral("language")},
                             QStringLiteral("da|en"),
                             QStringLiteral(
                                 "The report's language: da (Danish) or en (English). Without it, the windows' "
                                 "language: the one chosen in the program's Sprog (Language) menu, else the desktop's. "
                                 "What the command prints is English either way.")}},
        QStringLiteral("FILE.csv"),
        QStringLiteral("The status recording."),
    };
    return c;
}

// Each call builds a fresh list, but the pointers in it point at the same statics every time. The
// first call to cliCommands creates any command that has not been built yet. Adding a command
// means adding its function here, or commandsList will not show it.
QList<const TCliCommand *> cliCommands()
{
    return {&inspectCommand(),   &portsCommandLine(), &fetchCommandLine(), &statusCommandLine(), &tableCommandLine(),
            &pullsCommandLine(), &statsCommandLine(), &powerCommandLine(), &reportCommandLine()};
}

// The fourth field holds the list of commands followed by the password note and the table of exit
// statuses. Because of the commandsList call, the top-level help always matches cliCommands. The
// statuses listed here, 0 to 4, are only promises made in the help; they hold only as long as the
// commands' own code returns them.
TCommandLine cliAbout()
{
    return {
        QStringLiteral("vindra-cli"),
        QStringLiteral("COMMAND [options]"),
        QStringLiteral("Vindra's companion for the command line: checks and exports reference and\n"
                       "comparison files, and talks to the box without windows."),
        commandsList()
            + QStringLiteral("fetch and status read the password from standard input, never from the command\n"
                             "line. \"vindra-cli COMMAND --help\" tells more of each command.\n"
                             "\n"
                             "Exit status:\n"
                             "  0  success\n"
                             "  1  failure: a file, the port, the password, or standard output that could\n"
                             "     not take the output\n"
                             "  2  a wrong command line or an unknown file type; for table, pulls, stats,\n"
                             "     power and report, an expression with a fault or a column the file does\n"
                             "     not have; for power, no car (no --mass and none kept)\n"
                             "  3  the box did not answer\n"
                             "  4  a reply came incomplete (fetch: the checksums, a reply cut off at its time\n"
                             "     limit, or a log that ends inside a record): the result is written but not\n"
                             "     to be trusted\n"),
    };
}

// Callers pass only the words after the command's name. The parser is set up afresh on each call,
// so parsing one command cannot leak options into another.
TCliArguments parseCliArguments(const TCliCommand &command, const QStringList &args)
{
    QCommandLineParser parser;
    // Each option is registered with its names, help text and value name. An option with an empty
    // value name becomes a switch.
    for (const TCliOption &o : command.options)
        parser.addOption(QCommandLineOption(o.names, o.description, o.valueName));
    // The positional is registered only when the command declares one, so that help shows it only
    // where it applies.
    if (!command.argument.isEmpty())
        parser.addPositionalArgument(command.argument, command.argumentHelp);
    TCliArguments parsed;
    const TCommandLine about = command.about();
    // The program name is put in front of the arguments because QCommandLineParser treats the
    // first element as the application's name and skips it. The about data lets parseCommandLine
    // print this command's own help.
    parsed.exitStatus = parseCommandLine(parser, QStringList{about.program} + args, about);
    // A nonzero status from parseCommandLine ends the call here, with positional, values and
    // repeated all left empty. The caller should return that status at once rather than read the
    // fields.
    if (parsed.exitStatus)
        return parsed;
    parsed.positional = parser.positionalArguments();
    // A command that declares no argument refuses any leftover word, and the message names only
    // the first one. "vindra-cli ports a b" therefore reports "unexpected argument a", and the
    // status is whatever commandLineError returns.
    if (command.argument.isEmpty() && !parsed.positional.isEmpty()) {
        parsed.exitStatus =
            commandLineError(about.program, QStringLiteral("unexpected argument %1").arg(parsed.positional.first()));
        return parsed;
    }
    // Only options that were actually given are put in the maps, so a key that is missing means
    // "not given". An empty value, as for --list or --stamp, means "given". The key is "--" plus
    // the option's last name, whether the user typed the short form or the long one.
    for (const TCliOption &o : command.options) {
        if (parser.isSet(o.names.last())) {
            // When an option is given more than once, QCommandLineParser::value returns the last
            // value given. This map therefore holds one value per option.
            parsed.values[QStringLiteral("--") + o.names.last()] = parser.value(o.names.last());
            // This list holds every value in the order given. Commands read it for the options
            // that may be repeated, such as --channel and --alias. A given option always appears
            // in both maps.
            parsed.repeated[QStringLiteral("--") + o.names.last()] = parser.values(o.names.last());
        }
    }
    return parsed;
}
