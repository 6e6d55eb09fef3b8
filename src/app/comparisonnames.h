#pragma once

#include <QString>

// The name both comparison-file dialogs propose: the reference file's name in upper case
// with its first ".PRM" taken out and ".CMP" appended, in the reference file's folder as
// the user gave it; "*.CMP" when the name holds no ".PRM" (or no reference was chosen).
QString proposedComparisonName(const QString &prmFileName);

// The name a comparison is saved under: the chosen file name in upper case, with ".CMP"
// appended when it holds none; the folder stays as chosen.
QString comparisonSaveName(const QString &chosen);

// ASCII letters to upper case, everything else as it is. File names are upper-cased so,
// never by the locale, so the result has as many characters as the name.
QString upperAscii(const QString &s);
