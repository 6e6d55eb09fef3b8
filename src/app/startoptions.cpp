/*
 * Reads vindra's command line in one of two passes. The early pass, before the application exists,
 * only lets parseCommandLine answer help, version or a parse error. The later pass also reads
 * --language and at most one FILE. An exitStatus in the result means the program stops at once,
 * and otherwise the result carries the language and the file as an absolute path.
 */
#include "startoptions.h"

#include "cmdline.h"

#include <QFileInfo>

TStartOptions parseStartOptions(const QStringList &arguments, bool beforeApplication)
{
    const TCommandLine about{
        QStringLiteral("vindra"),
        QStringLiteral("[options] [FILE]"),
        QStringLiteral("Compares an engine control box's identity, checksums and logger data with a\n"
                       "reference file, plots them, shows the box's live status and keeps comparisons."),
        QStringLiteral("The password dialog comes first. Then FILE is opened as the menus would open it:\n"
                       "a comparison file (.cmp) as \"Hent Sammenligning\", a reference file (.prm) as\n"
                       "the reference of a comparison without a box. Qt's own options (-platform,\n"
                       "-style ...) are accepted as well.\n"
                       "\n"
                       "The configuration is kept in $XDG_CONFIG_HOME/vindra/Vindra.cfg (by default\n"
                       "~/.config/vindra/Vindra.cfg); links named COMn in $XDG_CONFIG_HOME/vindra/ports/\n"
                       "give serial devices fixed port names.\n"
                       "\n"
                       "The windows speak Danish or English: as --language says for one run, else as\n"
                       "chosen in the Sprog (Language) menu (kept, and in effect from the next start),\n"
                       "else English where the desktop's languages put English before Danish, else\n"
                       "Danish.\n"),
    };
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A reference (.prm) or comparison (.cmp) file to open."),
                                 QStringLiteral("[FILE]"));
    const QCommandLineOption language = languageOption();
    parser.addOption(language);
    TStartOptions start;
    start.exitStatus = parseCommandLine(parser, arguments, about, !beforeApplication);
    // Any exit status ends parsing here, and the early pass always stops here, judging neither
    // language nor file.
    if (start.exitStatus || beforeApplication)
        return start;
    start.language = givenLanguage(parser, language, about.program, start.exitStatus);
    const QStringList files = parser.positionalArguments();
    // Checked again after the language is read, so a status set there stops before the file is
    // judged.
    if (start.exitStatus)
        return start;
    // For example, "vindra a.cmp b.prm" fails with "one file at a time". With no FILE, start.file
    // stays empty.
    if (files.size() > 1)
        start.exitStatus = commandLineError(about.program, QStringLiteral("one file at a time"));
    else if (files.size() == 1 && files[0].isEmpty())
        start.exitStatus = commandLineError(about.program, QStringLiteral("an empty file name"));
    else if (files.size() == 1)
        start.file = QFileInfo(files[0]).absoluteFilePath();
    return start;
}
