#pragma once

// The keys of a workspace file, shared by the code that reads it and the code that writes
// into it.

#include <QString>

namespace workspacekeys {

inline const QString kFormat = QStringLiteral("format");
inline const QString kVersion = QStringLiteral("version");
inline const QString kChannels = QStringLiteral("channels");
inline const QString kFilter = QStringLiteral("filter");
inline const QString kLanes = QStringLiteral("lanes");
inline const QString kSharedAxis = QStringLiteral("sharedAxis");
inline const QString kScatters = QStringLiteral("scatters");
inline const QString kTables = QStringLiteral("tables");
inline const QString kHistograms = QStringLiteral("histograms");
inline const QString kPulls = QStringLiteral("pulls");
inline const QString kAliases = QStringLiteral("aliases");
inline const QString kTimeAxis = QStringLiteral("timeAxis");
inline const QString kCar = QStringLiteral("car");

} // namespace workspacekeys
