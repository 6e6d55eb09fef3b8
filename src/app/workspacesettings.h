#pragma once

#include <QJsonObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <optional>

// What the plot window keeps of its workspaces beside the configuration record, in
// $XDG_CONFIG_HOME/vindra/workspaces.json: the five used last (newest first), whether the
// last is applied to every recording opened, and where the windows of each workspace's
// views stood (not in the workspace's file, which goes from machine to machine).
struct TWorkspaceSettings {
    QStringList recent;
    // Unset until the user chooses: then on once a workspace was saved.
    std::optional<bool> applyToEvery;
    QJsonObject windows; // workspace path -> window name -> [x, y, width, height]

    bool appliesToEvery() const { return applyToEvery.value_or(false); }
    QRect window(const QString &workspace, const QString &name) const;
    void setWindow(const QString &workspace, const QString &name, const QRect &geometry);
};

inline constexpr int kRecentWorkspaces = 5;

QString workspaceSettingsFilePath();
// Nothing kept when the file is missing, no regular file, or damaged.
TWorkspaceSettings loadWorkspaceSettings(const QString &path = workspaceSettingsFilePath());
// Writes the file as every file is saved. False when it could not be written.
bool saveWorkspaceSettings(const TWorkspaceSettings &settings, const QString &path = workspaceSettingsFilePath());
// Puts `workspace` first among the recent ones, each once, at most kRecentWorkspaces.
void addRecentWorkspace(TWorkspaceSettings &settings, const QString &workspace);
