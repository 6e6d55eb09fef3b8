/*
 * Keeps the plot window's workspace settings in one JSON file: loadWorkspaceSettings reads it into
 * a TWorkspaceSettings, the caller changes that value (addRecentWorkspace, setWindow), and
 * saveWorkspaceSettings writes the whole of it back. Nothing stays in memory between calls, so
 * each reader sees what the last save wrote.
 */
#include "workspacesettings.h"

#include "filesave.h"
#include "regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

namespace {

// The cap on how many bytes readRegularFile may read from the settings file.
constexpr qint64 kMostBytes = 1 << 20; // a few paths and rectangles

} // namespace

QRect TWorkspaceSettings::window(const QString &workspace, const QString &name) const
{
    // A workspace or window with nothing stored gives an empty array. A rectangle then needs
    // exactly four entries; anything else gives a null QRect, which callers treat as "leave the
    // window where it is".
    const QJsonArray r = windows.value(workspace).toObject().value(name).toArray();
    if (r.size() != 4)
        return {};
    return QRect(r[0].toInt(), r[1].toInt(), r[2].toInt(), r[3].toInt());
}

void TWorkspaceSettings::setWindow(const QString &workspace, const QString &name, const QRect &geometry)
{
    // The inner object is taken as a copy, changed, and put back, because QJsonObject::value hands
    // out values, not references into the outer object.
    QJsonObject of = windows.value(workspace).toObject();
    of.insert(name, QJsonArray{geometry.x(), geometry.y(), geometry.width(), geometry.height()});
    windows.insert(workspace, of);
}

QString workspaceSettingsFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vindra/workspaces.json");
}

TWorkspaceSettings loadWorkspaceSettings(const QString &path)
{
    TWorkspaceSettings s;
    const std::optional<QByteArray> bytes = readRegularFile(path, kMostBytes);
    if (!bytes)
        return s;
    // Bytes that are not valid JSON give a null document whose object() is empty, so every field
    // keeps its default.
    const QJsonObject o = QJsonDocument::fromJson(*bytes).object();
    for (const QJsonValue &v : o.value(QStringLiteral("recent")).toArray())
        if (v.isString() && s.recent.size() < kRecentWorkspaces)
            s.recent << v.toString();
    // Only a real boolean sets the choice; a missing or mistyped value leaves it unset.
    if (o.value(QStringLiteral("applyToEvery")).isBool())
        s.applyToEvery = o.value(QStringLiteral("applyToEvery")).toBool();
    s.windows = o.value(QStringLiteral("windows")).toObject();
    return s;
}

bool saveWorkspaceSettings(const TWorkspaceSettings &settings, const QString &path)
{
    QJsonObject o{{QStringLiteral("recent"), QJsonArray::fromStringList(settings.recent)},
                  {QStringLiteral("windows"), settings.windows}};
    // An unset choice is left out of the file, so the next load reads it back as still unset.
    if (settings.applyToEvery)
        o.insert(QStringLiteral("applyToEvery"), *settings.applyToEvery);
    // Creates the settings folder first, since on a first save it may not exist yet.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return writeFileAtomically(path, QJsonDocument(o).toJson());
}

void addRecentWorkspace(TWorkspaceSettings &settings, const QString &workspace)
{
    // Removing the path before prepending it keeps each path once: with [a, b, c], adding b gives
    // [b, a, c].
    settings.recent.removeAll(workspace);
    settings.recent.prepend(workspace);
    while (settings.recent.size() > kRecentWorkspaces)
        settings.recent.removeLast();
}
