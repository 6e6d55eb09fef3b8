#pragma once

#include <QString>

#include <functional>
#include <optional>

// The message box and file dialogs the analysis windows use: the program's dialogs seam,
// handed to each window by its host (the program's own dialogs, or a test's script).
struct TAnalysisDialogs {
    std::function<void(const QString &text)> message;
    // Preset (a path or pattern) and filter ("Description|*.ext"); nothing when cancelled.
    std::function<std::optional<QString>(const QString &preset, const QString &filter)> openFile;
    std::function<std::optional<QString>(const QString &preset, const QString &filter)> saveFile;
};
