/*
 * Builds comparison file names from a path. The part after the last slash is upper-cased in ASCII
 * and given a ".CMP" ending, and the folder part is kept exactly as given.
 */
#include "comparisonnames.h"

namespace {

// Splits at the last "/": the folder with its slash, and the file name.
std::pair<QString, QString> splitPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // With no slash, lastIndexOf gives -1, so the folder is empty and the name is the whole path.
    return {path.left(slash + 1), path.mid(slash + 1)};
}

} // namespace

QString upperAscii(const QString &s)
{
    QString out = s;
    for (QChar &c : out) {
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - ('a' - 'A'));
    }
    return out;
}

QString proposedComparisonName(const QString &prmFileName)
{
    auto [folder, name] = splitPath(prmFileName);
    name = upperAscii(name);
    const qsizetype at = name.indexOf(QLatin1String(".PRM"));
    if (at < 0)
        return QStringLiteral("*.CMP");
    // Four is the length of ".PRM", so a later suffix survives: "a.prm.bak" becomes "A.BAK.CMP".
    name.remove(at, 4);
    return folder + name + QStringLiteral(".CMP");
}

QString comparisonSaveName(const QString &chosen)
{
    auto [folder, name] = splitPath(chosen);
    name = upperAscii(name);
    if (!name.contains(QLatin1String(".CMP")))
        name += QStringLiteral(".CMP");
    return folder + name;
}
