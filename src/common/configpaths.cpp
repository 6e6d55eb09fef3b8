/*
 * Builds each configuration path by appending a fixed file or folder name to the one folder
 * configFolder returns.
 */
#include "configpaths.h"

#include <QStandardPaths>

QString configFolder()
{
    // The writable generic configuration location with a "vindra" subfolder; nothing here creates
    // that folder.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/vindra");
}

QString configFilePath()
{
    return configFolder() + QStringLiteral("/Vindra.cfg");
}

QString recordingFolderFilePath()
{
    return configFolder() + QStringLiteral("/recording-folder");
}

QString autoRecordFolderFilePath()
{
    return configFolder() + QStringLiteral("/auto-record-folder");
}

QString statusLimitsFilePath()
{
    return configFolder() + QStringLiteral("/status-limits.json");
}

QString languageFilePath()
{
    return configFolder() + QStringLiteral("/language");
}

QString plotViewFilePath()
{
    return configFolder() + QStringLiteral("/plot-view.json");
}

QString channelsFilePath()
{
    return configFolder() + QStringLiteral("/channels.json");
}

QString namedPortsDir()
{
    return configFolder() + QStringLiteral("/ports");
}
