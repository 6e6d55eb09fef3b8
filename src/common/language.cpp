#include "language.h"

#include "filesave.h"
#include "regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

// The program's translations are built into it (see translations/CMakeLists.txt), one or
// more files named vindra_<language>*.qm under this resource folder.
static const QString kOurTranslations = QStringLiteral(":/i18n");

bool isLanguage(const QString &name)
{
    return name == QLatin1String(kDanish) || name == QLatin1String(kEnglish);
}

QString chooseLanguage(const QString &commandLine, const QString &chosen, const QStringList &uiLanguages)
{
    if (isLanguage(commandLine))
        return commandLine;
    if (isLanguage(chosen))
        return chosen;
    // "en-GB", "en_US", "da-DK": the language is what comes before the first separator.
    for (const QString &ui : uiLanguages) {
        const QString language = ui.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (isLanguage(language))
            return language;
    }
    return QLatin1String(kDanish);
}

namespace {

// Loads one .qm file into a translator owned by the application, and installs it.
bool installFile(const QString &file, QString *problem)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(file)) {
        delete translator;
        if (problem)
            *problem = QStringLiteral("cannot load the translation %1").arg(file);
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool installLanguage(const QString &language, QString *problem)
{
    if (language == QLatin1String(kDanish)) {
        // Qt's own texts in Danish: qtbase holds the dialogs and buttons of the widgets.
        const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_da.qm");
        return installFile(qt, problem);
    }
    if (language != QLatin1String(kEnglish)) {
        if (problem)
            *problem = QStringLiteral("no such language: %1").arg(language);
        return false;
    }
    bool any = false;
    QDirIterator files(kOurTranslations, {QStringLiteral("vindra_en*.qm")}, QDir::Files);
    while (files.hasNext()) {
        if (!installFile(files.next(), problem))
            return false;
        any = true;
    }
    if (!any && problem)
        *problem = QStringLiteral("the program carries no English translation");
    return any;
}

QString loadLanguageSetting(const QString &path)
{
    const std::optional<QByteArray> text = readRegularFile(path, 64);
    if (!text)
        return {};
    const QString language = QString::fromUtf8(*text).trimmed();
    return isLanguage(language) ? language : QString();
}

bool saveLanguageSetting(const QString &language, const QString &path, QString *problem)
{
    if (language.isEmpty()) {
        if (!QFileInfo::exists(path) || QFile::remove(path))
            return true;
        if (problem)
            *problem = QCoreApplication::translate("TLanguage", "kan ikke fjerne %1").arg(path);
        return false;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, language.toUtf8() + '\n', problem);
}
