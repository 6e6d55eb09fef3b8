/*
 * Keeps the computed channels as a JSON object whose "channels" array holds one object per
 * channel. loadChannels reads the file within a size cap and hands the bytes to parseChannelsJson,
 * which accepts the whole list or none of it. saveChannels first reloads the file so that a
 * damaged one is left untouched unless the caller passes replaceDamaged, then writes
 * channelsJson's output atomically. A read's error and damaged flag travel together in
 * TChannelStoreRead.
 */
#include "channelstore.h"

#include "filesave.h"
#include "regularfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace {

// Far more than a list of channels typed by hand: anything larger is no channel list.
constexpr qint64 kMostBytes = 1 << 20;

QString say(const char *text)
{
    return QCoreApplication::translate("TChannelStore", text);
}

} // namespace

QByteArray channelsJson(const QList<TChannelDef> &channels)
{
    QJsonArray list;
    for (const TChannelDef &c : channels)
        list.append(QJsonObject{{QStringLiteral("name"), c.name},
                                {QStringLiteral("unit"), c.unit},
                                {QStringLiteral("expression"), c.expression}});
    return QJsonDocument(QJsonObject{{QStringLiteral("channels"), list}}).toJson(QJsonDocument::Indented);
}

TChannelStoreRead parseChannelsJson(const QByteArray &bytes)
{
    TChannelStoreRead read;
    // Every fault empties the channels already collected, so a partly read list is never returned
    // as if it were whole.
    auto damaged = [&read](const QString &why) {
        read.channels.clear();
        read.damaged = true;
        read.error = why;
        return read;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return damaged(say(QT_TRANSLATE_NOOP("TChannelStore", "det er ikke JSON: %1 ved byte %2"))
                           .arg(parseError.errorString(), QString::number(parseError.offset)));
    // On a document that is not an object, doc.object() is empty, so list is undefined and the
    // check below refuses it either way.
    const QJsonValue list = doc.object().value(QStringLiteral("channels"));
    if (!doc.isObject() || !list.isArray())
        return damaged(say(QT_TRANSLATE_NOOP("TChannelStore", "den har ingen liste \"channels\"")));
    int index = 0;
    for (const QJsonValue &v : list.toArray()) {
        // Counted from 1 for the message: the third entry is reported as channel 3.
        ++index;
        const QJsonObject o = v.toObject();
        const QJsonValue name = o.value(QStringLiteral("name"));
        const QJsonValue unit = o.value(QStringLiteral("unit"));
        const QJsonValue expression = o.value(QStringLiteral("expression"));
        // A missing unit is allowed and reads as empty; a name that is only blanks is refused, and
        // every text is trimmed.
        if (!v.isObject() || !name.isString() || name.toString().trimmed().isEmpty() || !expression.isString()
            || !(unit.isString() || unit.isUndefined()))
            return damaged(
                say(QT_TRANSLATE_NOOP("TChannelStore", "kanal %1 skal have \"name\" og \"expression\" som tekster")).arg(index));
        read.channels.append({name.toString().trimmed(), unit.toString().trimmed(), expression.toString().trimmed()});
    }
    return read;
}

TChannelStoreRead loadChannels(const QString &path)
{
    // A symlink whose target is gone is not taken as a missing file; it goes on to be read, and
    // the failure is reported.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return {};
    TChannelStoreRead read;
    const std::optional<QByteArray> bytes = readSmallFile(
        path, kMostBytes, say(QT_TRANSLATE_NOOP("TChannelStore", "%1 er ingen liste over kanaler:")).arg(path), read.error);
    if (!bytes) {
        read.damaged = true;
        return read;
    }
    // The parse result replaces read wholly, and then its error gets the path in front.
    read = parseChannelsJson(*bytes);
    if (!read.ok())
        read.error = say(QT_TRANSLATE_NOOP("TChannelStore", "%1 er beskadiget: %2")).arg(path, read.error);
    return read;
}

bool saveChannels(const QString &path, const QList<TChannelDef> &channels, QString *error, bool replaceDamaged)
{
    if (!replaceDamaged) {
        // The user's channels are never written over a file that could not be read: what
        // it held would be lost without a word.
        const TChannelStoreRead before = loadChannels(path);
        if (before.damaged) {
            if (error)
                *error = say(QT_TRANSLATE_NOOP("TChannelStore", "%1; den bliver ikke rørt")).arg(before.error);
            return false;
        }
    }
    QString reason;
    // The folder may not exist yet on a first save.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!writeFileAtomically(path, channelsJson(channels), &reason)) {
        if (error)
            *error = say(QT_TRANSLATE_NOOP("TChannelStore", "Kan ikke gemme %1: %2")).arg(path, reason);
        return false;
    }
    return true;
}
