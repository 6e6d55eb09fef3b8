#pragma once

#include "expressions.h"

#include <QList>
#include <QString>

// The user's computed channels, kept as a small JSON file:
//   {"channels": [{"name": "InjDuty", "unit": "%", "expression": "Injector_Time * RPM / 1200"}]}
// A missing file is no channels. A file that cannot be read or is damaged is reported and
// left as it is: saving over it is refused until the caller says so (`replaceDamaged`).

struct TChannelStoreRead {
    QList<TChannelDef> channels;
    QString error;        // empty when read (or when there is no file yet)
    bool damaged = false; // the file exists but is not a channel list

    bool ok() const { return error.isEmpty(); }
};

TChannelStoreRead loadChannels(const QString &path);
// Saves atomically. Refuses to replace a damaged file unless `replaceDamaged`.
bool saveChannels(const QString &path, const QList<TChannelDef> &channels, QString *error = nullptr,
                  bool replaceDamaged = false);

QByteArray channelsJson(const QList<TChannelDef> &channels);
TChannelStoreRead parseChannelsJson(const QByteArray &bytes);
