/*
 * Reads and writes the car file. carJson writes the values under a "car" object; parseCarJson
 * checks their types and then TCar::problem; loadCar wraps that with a size-bounded read and puts
 * the path into its messages. saveCar refuses a car that has a problem, then loads what is already
 * on disk and refuses to write over a damaged file before it writes atomically. setCarValue sets a
 * single value from command-line text.
 */
#include "carstore.h"

#include "filesave.h"
#include "regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cmath>

namespace {

// Far more than a car's few values: anything larger is no car file.
constexpr qint64 kMostBytes = 64 * 1024;

// Looks the text up under the TCarStore context, the same context that the QT_TRANSLATE_NOOP
// markers use.
QString say(const char *text)
{
    return QCoreApplication::translate("TCarStore", text);
}

} // namespace

bool setCarValue(TCar &car, const QString &key, const QString &text, QString *why)
{
    // The speed is an expression, not a number, so it skips the number parsing below; only an
    // all-blank text is refused.
    if (key == QLatin1String("speed")) {
        if (text.trimmed().isEmpty()) {
            if (why)
                *why = QStringLiteral("the speed needs an expression");
            return false;
        }
        car.speed = text.trimmed();
        return true;
    }
    // An unknown key leaves field null and is reported below with its own message.
    double *field = key == QLatin1String("mass") ? &car.mass
        : key == QLatin1String("cda")            ? &car.cda
        : key == QLatin1String("crr")            ? &car.crr
        : key == QLatin1String("pressure")       ? &car.pressure
                                                 : nullptr;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Values that are not finite are refused too, with the same message as text that is no number.
    if (!field || !ok || !std::isfinite(value)) {
        if (why)
            *why = field ? QStringLiteral("\"%1\" is no number").arg(text) : QStringLiteral("no such value of a car");
        return false;
    }
    *field = value;
    return true;
}

QByteArray carJson(const TCar &car)
{
    const QJsonObject values{{QStringLiteral("mass"), car.mass},
                             {QStringLiteral("cda"), car.cda},
                             {QStringLiteral("crr"), car.crr},
                             {QStringLiteral("pressure"), car.pressure},
                             {QStringLiteral("speed"), car.speed}};
    return QJsonDocument(QJsonObject{{QStringLiteral("car"), values}}).toJson(QJsonDocument::Indented);
}

TCarStoreRead parseCarJson(const QByteArray &bytes)
{
    TCarStoreRead read;
    // Each failure clears the car and sets damaged, so a damaged read never carries a half-filled
    // car.
    const auto damaged = [&read](const QString &why) {
        read.car.reset();
        read.damaged = true;
        read.error = why;
        return read;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return damaged(say(QT_TRANSLATE_NOOP("TCarStore", "det er ikke JSON: %1 ved byte %2"))
                           .arg(parseError.errorString(), QString::number(parseError.offset)));
    // A document that is not an object gives an empty object here, and the test after it rejects
    // it.
    const QJsonValue object = doc.object().value(QStringLiteral("car"));
    if (!doc.isObject() || !object.isObject())
        return damaged(say(QT_TRANSLATE_NOOP("TCarStore", "den har ingen \"car\"")));
    const QJsonObject o = object.toObject();
    TCar car;
    // mass must be present; the other values may be missing and keep TCar's defaults, but when
    // present they must be numbers.
    for (const auto &[key, field] : {std::pair{"mass", &car.mass}, std::pair{"cda", &car.cda},
                                     std::pair{"crr", &car.crr}, std::pair{"pressure", &car.pressure}}) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined() && key != std::string_view("mass"))
            continue;
        // isDouble holds for any JSON number, so an integer such as "mass": 1250 is accepted.
        if (!v.isDouble())
            return damaged(say(QT_TRANSLATE_NOOP("TCarStore", "\"%1\" skal være et tal")).arg(QLatin1String(key)));
        *field = v.toDouble();
    }
    const QJsonValue speed = o.value(QStringLiteral("speed"));
    if (!speed.isUndefined()) {
        if (!speed.isString())
            return damaged(say(QT_TRANSLATE_NOOP("TCarStore", "\"speed\" skal være en tekst")));
        car.speed = speed.toString().trimmed();
    }
    // Correct types alone do not make a usable car; TCar::problem decides, and its text becomes
    // the error.
    if (const QString why = car.problem(); !why.isEmpty())
        return damaged(why);
    read.car = car;
    return read;
}

TCarStoreRead loadCar(const QString &path)
{
    // A missing path is no car and no error; a dangling symlink still counts as a file, so it is
    // reported rather than quietly treated as absent.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    TCarStoreRead read;
    const std::optional<QByteArray> bytes =
        readSmallFile(path, kMostBytes, say(QT_TRANSLATE_NOOP("TCarStore", "%1 er ingen bil:")).arg(path), read.error);
    // Any failure to read marks the file damaged, with read.error as readSmallFile left it.
    if (!bytes) {
        read.damaged = true;
        return read;
    }
    read = parseCarJson(*bytes);
    // Puts the path in front of a parse error; a car that parsed is kept as it is.
    if (!read.ok())
        read.error = say(QT_TRANSLATE_NOOP("TCarStore", "%1 er beskadiget: %2")).arg(path, read.error);
    return read;
}

bool saveCar(const QString &path, const TCar &car, QString *error)
{
    if (const QString why = car.problem(); !why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // A file that could not be read is never written over: what it held would be lost
    // without a word.
    const TCarStoreRead before = loadCar(path);
    if (before.damaged) {
        if (error)
            *error = say(QT_TRANSLATE_NOOP("TCarStore", "%1; den bliver ikke rørt")).arg(before.error);
        return false;
    }
    QString reason;
    // The folder is created first, because the configuration folder may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeFileAtomically(path, carJson(car), &reason)) {
        if (error)
            *error = say(QT_TRANSLATE_NOOP("TCarStore", "Kan ikke gemme %1: %2")).arg(path, reason);
        return false;
    }
    return true;
}
