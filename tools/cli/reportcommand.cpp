#include "reportcommand.h"

#include "carfile.h"
#include "carstore.h"
#include "clicommands.h"
#include "clistreams.h"
#include "cmdline.h"
#include "config.h"
#include "configpaths.h"
#include "driveoptions.h"
#include "filesave.h"
#include "language.h"
#include "limitsbyname.h"
#include "report.h"
#include "textescape.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QTranslator>

// vindra-cli report: the drive report of a recording as HTML or PDF, told by the name of
// --out. Every file is read and the report made before anything is written, and it is
// written through the atomic save, so a report that cannot be made or saved leaves no file
// behind, and an old one whole.
//
// The report is a document for a person, in the windows' language; what the command prints
// is read by scripts, in English, also where a library's message says it. The translations
// are swapped around the making of the report.

namespace {

int usage(const QString &problem)
{
    return commandLineError(QStringLiteral("vindra-cli report"), problem);
}

// A recording read with its name as the report shows it; the exit status when it cannot be.
std::optional<int> readRecording(const QString &path, std::unique_ptr<TDrive> &drive)
{
    if (const std::optional<int> status = readDriveWithChannels(path, {}, drive))
        return status;
    if (drive->timeUnit != QLatin1String("s"))
        return usage(QStringLiteral("%1 is no status recording (.csv): a report is of a recording").arg(path));
    drive->source = QFileInfo(path).fileName();
    if (drive->lastRowCut)
        err() << "vindra-cli report: " << escapedText(drive->source) << ": the last row is cut off and is left out\n";
    return std::nullopt;
}

// The command's two languages: English for what it says, the windows' one for the report.
// Both are loaded once, and the report's translations take English's place while the
// report is made.
class TCommandLanguages
{
public:
    // Installs English, and loads `report` beside it. False when the report is to be
    // English and the program carries no English for it.
    bool load(const QString &report)
    {
        m_english = installed(QLatin1String(kEnglish));
        m_reportInEnglish = report == QLatin1String(kEnglish);
        if (m_reportInEnglish)
            return TReport::tr("da") == QLatin1String(kEnglish); // the report's own code for its language
        // Danish is the sources' own; Qt's Danish is all there is to load, of which the
        // report holds nothing, so a system without it makes the same report.
        m_report = installed(report);
        setInstalled(m_report, false);
        return true;
    }
    bool reportInEnglish() const { return m_reportInEnglish; }
    void makingReport(bool on)
    {
        if (m_reportInEnglish)
            return;
        setInstalled(m_english, !on);
        setInstalled(m_report, on);
    }

private:
    // The translators installLanguage installs, which it leaves to the application.
    static QList<QTranslator *> installed(const QString &language)
    {
        const auto translators = [] {
            return QCoreApplication::instance()->findChildren<QTranslator *>(Qt::FindDirectChildrenOnly);
        };
        const QList<QTranslator *> before = translators();
        installLanguage(language);
        QList<QTranslator *> added;
        for (QTranslator *t : translators())
            if (!before.contains(t))
                added << t;
        return added;
    }
    static void setInstalled(const QList<QTranslator *> &translators, bool on)
    {
        for (QTranslator *t : translators)
            on ? QCoreApplication::installTranslator(t) : QCoreApplication::removeTranslator(t);
    }

    QList<QTranslator *> m_english, m_report;
    bool m_reportInEnglish = false;
};

// The report's file, made and laid out in the report's language. A report that cannot be
// made says why in English all the same: it is made again from copies of the drives as
// they were read, in English. Only a workspace can make it fail, so only with one are the
// copies kept.
std::optional<QByteArray> makeReport(TCommandLanguages &languages, TDrive &drive, TDrive *against,
                                     const TReportOptions &options, bool pdf, QString *why)
{
    std::optional<TDrive> spare, spareAgainst;
    if (options.workspace && !languages.reportInEnglish()) {
        spare = drive;
        if (against)
            spareAgainst = *against;
    }
    languages.makingReport(true);
    const std::optional<TReport> report = buildReport(drive, against, options, why);
    std::optional<QByteArray> bytes;
    if (report)
        bytes = pdf ? reportPdf(*report) : reportHtml(*report);
    languages.makingReport(false);
    if (!report && spare)
        buildReport(*spare, spareAgainst ? &*spareAgainst : nullptr, options, why);
    return bytes;
}

} // namespace

int driveReportCommand(const QStringList &args)
{
    const TCliArguments parsed = parseCliArguments(reportCommandLine(), args);
    if (parsed.exitStatus)
        return *parsed.exitStatus;
    if (parsed.positional.size() != 1)
        return usage(parsed.positional.isEmpty() ? QStringLiteral("no recording given")
                                                 : QStringLiteral("one recording only (a second one with --against)"));
    const QString given = parsed.values.value(QStringLiteral("--language"));
    if (parsed.values.contains(QStringLiteral("--language")) && !isLanguage(given))
        return usage(QStringLiteral("unknown language %1 (da or en)").arg(given));
    const QString out = parsed.values.value(QStringLiteral("--out"));
    if (out.isEmpty())
        return usage(QStringLiteral("--out REPORT.html or REPORT.pdf is needed"));
    const QString suffix = QFileInfo(out).suffix().toLower();
    const bool pdf = suffix == QLatin1String("pdf");
    if (!pdf && suffix != QLatin1String("html") && suffix != QLatin1String("htm"))
        return usage(QStringLiteral("--out %1: the name must end in .html or .pdf").arg(out));
    // English first: every file read below may have something to say.
    TCommandLanguages languages;
    if (!languages.load(chooseLanguage(given, loadLanguageSetting(languageFilePath()), QLocale::system().uiLanguages())))
        return cliFailure(QStringLiteral("Cannot make the report in English: the program carries no English for it"),
                          kExitFailure);
    QString why;
    // Said before the work, not after it.
    if (!checkSavable(out, &why))
        return cliFailure(QStringLiteral("Cannot save %1: %2").arg(out, why), kExitFailure);

    TReportOptions options;
    // The car: the configuration's, each value given in place of its own; none without a
    // kept car or --mass (the report then has no power).
    const TCarStoreRead stored = loadCar(carFilePath());
    if (!stored.ok())
        return cliFailure(stored.error, kExitFailure);
    TCar car = stored.car.value_or(TCar());
    bool carGiven = false;
    for (const char *key : {"mass", "cda", "crr", "pressure", "speed"}) {
        const QString option = QStringLiteral("--") + QLatin1String(key);
        if (!parsed.values.contains(option))
            continue;
        carGiven = true;
        if (!setCarValue(car, QLatin1String(key), parsed.values.value(option), &why))
            return usage(QStringLiteral("%1: %2").arg(option, why));
    }
    if (carGiven && !car.isSet())
        return usage(QStringLiteral("--mass KG is needed: no car is kept in %1").arg(carFilePath()));
    if (car.isSet()) {
        if (const QString problem = car.problem(); !problem.isEmpty())
            return usage(problem);
        options.car = car;
    }
    // The monitor's limits; limits that cannot be read are said, and the rest are used.
    const TStatusLimitsRead limits = loadStatusLimits(statusLimitsFilePath());
    if (!limits.error.isEmpty())
        err() << "vindra-cli report: " << escapedText(limits.error) << "\n";
    options.limits = columnLimitsByName(limits.limits);
    if (const std::optional<int> status = workspaceFromArguments(parsed, options.workspace))
        return *status;
    if (options.workspace)
        options.workspaceName = QFileInfo(parsed.values.value(QStringLiteral("--workspace"))).fileName();
    if (parsed.values.contains(QStringLiteral("--stamp")))
        options.stamp = QDateTime::currentDateTime();

    std::unique_ptr<TDrive> drive, against;
    if (const std::optional<int> status = readRecording(parsed.positional.first(), drive))
        return *status;
    if (parsed.values.contains(QStringLiteral("--against")))
        if (const std::optional<int> status = readRecording(parsed.values.value(QStringLiteral("--against")), against))
            return *status;

    const std::optional<QByteArray> bytes = makeReport(languages, *drive, against.get(), options, pdf, &why);
    if (!bytes)
        return expressionFault(why);
    if (!writeFileAtomically(out, *bytes, &why))
        return cliFailure(QStringLiteral("Cannot save %1: %2").arg(out, why), kExitFailure);
    return 0;
}
