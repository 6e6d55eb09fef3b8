/*
 * Converts the limit table between its array form, one TStatusLimit per column of statusColumns(),
 * and the JSON file keyed by column name, and supplies the defaults. loadStatusLimits checks the
 * path, reads the bytes through readRegularFile and hands them to parseStatusLimits, which keeps
 * each well-formed entry and gathers the names of the rest into one error text. Failures come back
 * as translated text beside a usable table.
 */
#include "statuslimits.h"

#include "filesave.h"
#include "regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <cerrno>
#include <cmath>
#include <sys/stat.h>

namespace {

const QString kLimitsKey = QStringLiteral("limits");
const QString kLowKey = QStringLiteral("low");
const QString kHighKey = QStringLiteral("high");

} // namespace

// Exact, case-sensitive comparison in column order, so of two equal names the first wins.
int statusColumnNamed(const QString &name)
{
    const auto &columns = statusColumns();
    for (int i = 0; i < kStatusColumnCount; ++i)
        if (columns[size_t(i)].name == name)
            return i;
    return -1;
}

// Every column starts unset, and each column's converter is found through its row. The air
// temperature column shares the Temp converter and is told apart by its offset.
TStatusLimits defaultStatusLimits()
{
    TStatusLimits out{};
    const auto &rows = statusRows();
    const auto &columns = statusColumns();
    for (int i = 0; i < kStatusColumnCount; ++i) {
        const TStatusConverter converter = rows[size_t(columns[size_t(i)].row)].converter;
        if (converter == TStatusConverter::Temp && columns[size_t(i)].offset == 46) // the water's, not the air's
            out[size_t(i)].high = 100;
        else if (converter == TStatusConverter::KL87Volt)
            out[size_t(i)] = {10, 18};
    }
    return out;
}

// Unset columns are left out and a band writes only the bounds it has. QJsonObject keeps its keys
// sorted, so entries come out in name order, not column order.
QByteArray statusLimitsJson(const TStatusLimits &limits)
{
    QJsonObject table;
    const auto &columns = statusColumns();
    for (int i = 0; i < kStatusColumnCount; ++i) {
        const TStatusLimit &l = limits[size_t(i)];
        if (!l.isSet())
            continue;
        QJsonObject band;
        if (l.low)
            band.insert(kLowKey, *l.low);
        if (l.high)
            band.insert(kHighKey, *l.high);
        table.insert(columns[size_t(i)].name, band);
    }
    return QJsonDocument(QJsonObject{{kLimitsKey, table}}).toJson(QJsonDocument::Indented);
}

TStatusLimitsRead parseStatusLimits(QByteArrayView json)
{
    TStatusLimitsRead read;
    // Every column starts unset: a file naming only some columns leaves the rest without limits,
    // unlike a missing file, which gets the defaults.
    read.limits = {};
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json.toByteArray(), &parseError);
    // A document that is not JSON, not an object, or lacks an object under "limits" is dropped
    // whole for the defaults. Only the first case gives the parser's byte offset.
    if (parseError.error != QJsonParseError::NoError || !doc.isObject() || !doc.object().value(kLimitsKey).isObject()) {
        read.limits = defaultStatusLimits();
        read.error = parseError.error != QJsonParseError::NoError
            ? QCoreApplication::translate("TStatusLimits", "grænserne er ikke JSON (%1 ved byte %2); standardgrænserne bruges")
                  .arg(parseError.errorString(), QString::number(parseError.offset))
            : QCoreApplication::translate("TStatusLimits", "grænsefilen har ingen tabel over grænser; standardgrænserne bruges");
        return read;
    }
    const QJsonObject table = doc.object().value(kLimitsKey).toObject();
    QStringList wrong;
    for (auto it = table.begin(); it != table.end(); ++it) {
        const int column = statusColumnNamed(it.key());
        if (column < 0 || !it.value().isObject()) {
            wrong << it.key();
            continue;
        }
        const QJsonObject band = it.value().toObject();
        TStatusLimit limit;
        bool ok = true;
        // Each bound is written through a pointer to its optional. Absent or null leaves it unset;
        // anything but a finite number spoils the whole entry, so {"low": "10", "high": 18} is
        // dropped, not kept as high-only.
        for (const auto &[key, end] : {std::pair{kLowKey, &limit.low}, std::pair{kHighKey, &limit.high}}) {
            const QJsonValue v = band.value(key);
            if (v.isUndefined() || v.isNull())
                continue;
            if (!v.isDouble() || !std::isfinite(v.toDouble()))
                ok = false;
            else
                *end = v.toDouble();
        }
        // Equal bounds pass: low 5 with high 5 is kept, low 6 with high 5 is dropped.
        if (!ok || (limit.low && limit.high && *limit.low > *limit.high)) {
            wrong << it.key();
            continue;
        }
        read.limits[size_t(column)] = limit;
    }
    if (!wrong.isEmpty())
        read.error =
            QCoreApplication::translate(
                "TStatusLimits",
                "disse grænser er udeladt, da de er forkerte eller gælder en værdi, som styreenheden ikke sender: %1")
                .arg(wrong.join(QStringLiteral(", ")));
    return read;
}

TStatusLimitsRead loadStatusLimits(const QString &path)
{
    // No file by that name at all is the usual case: the defaults, without a word. A
    // symbolic link there is a file the user meant to have, so one that leads nowhere or in
    // a loop is said, as a file that cannot be read is.
    const QFileInfo info(path);
    // QFileInfo::exists() follows a link, so a dangling or looping link fails it but passes
    // isSymLink(); only when both fail is nothing there.
    if (!info.exists() && !info.isSymLink())
        return {defaultStatusLimits(), {}};
    if (!info.exists()) {
        struct stat st { };
        // stat() follows the link again only to get errno, so the message can tell a missing
        // target from a loop.
        const int error = ::stat(QFile::encodeName(path).constData(), &st) == 0 ? 0 : errno;
        return {
            defaultStatusLimits(),
            QCoreApplication::translate("TStatusLimits",
                                        "Kan ikke læse %1: det er en symbolsk henvisning til %2, som ikke fører til "
                                        "nogen fil (%3); standardgrænserne bruges")
                .arg(path, info.symLinkTarget(), qt_error_string(error))};
    }
    QString why;
    // A table of 46 values is a few kilobytes; anything far larger is not ours.
    const std::optional<QByteArray> bytes = readRegularFile(path, 1024 * 1024, &why);
    if (!bytes)
        return {defaultStatusLimits(),
                QCoreApplication::translate("TStatusLimits", "Kan ikke læse %1: %2; standardgrænserne bruges").arg(path, why)};
    TStatusLimitsRead read = parseStatusLimits(*bytes);
    if (!read.error.isEmpty())
        read.error = QStringLiteral("%1: %2").arg(path, read.error);
    return read;
}

QString saveStatusLimits(const TStatusLimits &limits, const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QString why;
    if (!writeFileAtomically(path, statusLimitsJson(limits), &why))
        return QCoreApplication::translate("TStatusLimits", "Kan ikke gemme grænserne i %1: %2").arg(path, why);
    return {};
}
