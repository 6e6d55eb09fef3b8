#pragma once

#include <QString>
#include <QStringList>

// The windows speak one language at a time: Danish, the program's own, in which every text
// of the sources is written, or English, from the translation in translations/. The
// command-line tools speak English; their output is read by scripts.

inline constexpr char kDanish[] = "da";
inline constexpr char kEnglish[] = "en";

// Whether `name` is one of the two: "da" or "en".
bool isLanguage(const QString &name);

// The language of one run: `commandLine` (--language) when it names one, else `chosen` (the
// choice of the "Sprog" menu, kept in the configuration), else the desktop's: English when
// `uiLanguages` (the user's preferred languages, QLocale::system().uiLanguages(), first
// first) names English before Danish, Danish otherwise.
QString chooseLanguage(const QString &commandLine, const QString &chosen, const QStringList &uiLanguages);

// Installs the translations of `language` in the running application: for English the
// program's own; for Danish Qt's own (its file dialogs, message boxes and print dialog),
// whose source texts are English. Returns false with the reason when a translation cannot
// be loaded; the texts it would have translated then stay as the sources have them.
bool installLanguage(const QString &language, QString *problem = nullptr);

// The language the "Sprog" menu chose, one line in languageFilePath(): "da", "en", or
// empty for the desktop's (also when the file is missing or says something else).
QString loadLanguageSetting(const QString &path);
// Writes it as every file is saved; empty removes the choice. False with the reason when
// it could not be written.
bool saveLanguageSetting(const QString &language, const QString &path, QString *problem = nullptr);
