// vindra-demodata: sample data for the demo, the same bytes on every run.
//
//   --box-log FILE       the box's log: a track day, cold start to pit stop, 240 records
//   --reference FILE     a matching reference file (.prm): program, a base run, tables
//   --tables FILE        the reference's 6144 table bytes, for the emulator to serve
//   --boxsim-args FILE   options for vindra-boxsim, one a line: "--option value"
//   --config FILE        a configuration file: port COM7, the reference as the last file
//
// The emulator's options need the box log and the tables; the configuration names the
// reference file when one is written. Exit status: 0 written, 1 a file could not be
// written, 2 a wrong command line.

#include "referencerecord.h"
#include "trackday.h"

#include "cmdline.h"
#include "config.h"
#include "filesave.h"
#include "logdata.h"
#include "numberformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

using namespace demodata;

namespace {

constexpr int kExitWrite = 1;

// Saves `bytes` as every file of the program is saved, making the folder first.
bool writeFile(const QString &path, const QByteArray &bytes, QString &error)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, bytes, &error);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    const TCommandLine about{
        QStringLiteral("vindra-demodata"),
        QStringLiteral("[--box-log FILE] [--reference FILE.prm] [--tables FILE]\n"
                       "[--boxsim-args FILE] [--config FILE]"),
        QStringLiteral("Writes the demo's sample data, the same on every run."),
        QStringLiteral("Exit status: 0 written, 1 a file could not be written, 2 a wrong command line.\n"),
    };
    const auto usage = [&](const QString &problem) { return commandLineError(about.program, problem); };

    QString boxLogPath, refPath, tablesPath, argsPath, configPath;
    const std::tuple<const char *, const char *, QString *> options[] = {
        {"box-log", "The box's log, a track day of 240 records.", &boxLogPath},
        {"reference", "A matching reference file of 67584 bytes.", &refPath},
        {"tables", "The reference's 6144 table bytes.", &tablesPath},
        {"boxsim-args",
         "vindra-boxsim options that make the box match the reference, one a line as "
         "\"--option value\" (needs --box-log and --tables).",
         &argsPath},
        {"config", "A 304-byte configuration: port COM7 and the reference file.", &configPath}};
    QCommandLineParser parser;
    for (const auto &[name, description, value] : options)
        parser.addOption(QCommandLineOption(QLatin1String(name), QLatin1String(description), QStringLiteral("FILE")));
    if (const std::optional<int> status = parseCommandLine(parser, app.arguments(), about))
        return *status;
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("unknown argument \"%1\"").arg(parser.positionalArguments().first()));
    for (const auto &[name, description, value] : options) {
        if (!parser.isSet(QLatin1String(name)))
            continue;
        if (parser.value(QLatin1String(name)).isEmpty())
            return usage(QStringLiteral("--%1 needs a file name").arg(QLatin1String(name)));
        *value = QFileInfo(parser.value(QLatin1String(name))).absoluteFilePath();
    }
    if (boxLogPath.isEmpty() && refPath.isEmpty() && tablesPath.isEmpty() && argsPath.isEmpty() && configPath.isEmpty())
        return usage(QStringLiteral("nothing to write"));
    if (!argsPath.isEmpty() && (boxLogPath.isEmpty() || tablesPath.isEmpty()))
        return usage(QStringLiteral("--boxsim-args needs --box-log and --tables"));

    const TRefImage ref = referenceImage();
    const QByteArray tables(reinterpret_cast<const char *>(ref.Tables()), TRefImage::kTablesSize);
    const quint32 programSum = programChecksum(ref);
    const quint32 tableSum = tableChecksum(ref);

    QString error;
    const auto write = [&](const QString &path, const QByteArray &bytes, const QString &what) {
        if (!writeFile(path, bytes, error)) {
            err << "vindra-demodata: cannot write " << path << ": " << error << "\n";
            return false;
        }
        out << what.leftJustified(12) << path << "\n    " << bytes.size() << " bytes";
        return true;
    };

    if (!boxLogPath.isEmpty()) {
        const QByteArray log = trackDayLog();
        if (!write(boxLogPath, log, QStringLiteral("box log")))
            return kExitWrite;
        out << ", " << log.size() / kLogRecordSize << " records of " << kSamplesPerRecord << " samples\n";
    }
    if (!refPath.isEmpty()) {
        if (!write(refPath, QByteArray(reinterpret_cast<const char *>(ref.bytes.data()), TRefImage::kSize),
                   QStringLiteral("reference")))
            return kExitWrite;
        TLogData refData;
        decodeRefLog(ref, refData);
        out << ", software \"" << kIdentity << "\", program " << kProgramLength << " bytes, program sum "
            << hex8(programSum) << ", table sum " << hex8(tableSum) << ", " << refData.SampleCount / kSamplesPerRecord
            << " log records, a sample every " << ref.LogInterval() << "/100 s\n";
    }
    if (!tablesPath.isEmpty()) {
        if (!write(tablesPath, tables, QStringLiteral("tables")))
            return kExitWrite;
        out << ", table sum " << hex8(tableSum) << "\n";
    }
    if (!argsPath.isEmpty()) {
        const QString text = QStringLiteral("--identity %1\n--program-sum %2\n--table-sum %3\n--log %4\n--tables %5\n")
                                 .arg(QLatin1String(kIdentity), hex8(programSum), hex8(tableSum), boxLogPath, tablesPath);
        if (!write(argsPath, text.toUtf8(), QStringLiteral("boxsim args")))
            return kExitWrite;
        out << ":\n    " << QString(text).trimmed().replace(QLatin1Char('\n'), QLatin1String("\n    ")) << "\n";
    }
    if (!configPath.isEmpty()) {
        TCnfVars cfg;
        setConfigDefaults(cfg);
        cfg.setComPortName(QByteArray("COM7\0", 5));
        cfg.setPrmFileName(refPath);
        cfg.setReserved(1);
        if (!SaveConfig(cfg, configPath)) {
            err << "vindra-demodata: cannot write " << configPath << "\n";
            return kExitWrite;
        }
        out << QStringLiteral("config").leftJustified(12) << configPath << "\n    " << TCnfVars::kSize << " bytes, port COM7";
        if (!refPath.isEmpty())
            out << ", reference " << cfg.PrmFileName();
        out << "\n";
    }
    return 0;
}
