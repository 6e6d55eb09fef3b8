/*
 * Puts car.json in the configuration file's directory.
 */
#include "carfile.h"

#include "config.h"

#include <QFileInfo>

QString carFilePath()
{
    return QFileInfo(configFilePath()).absolutePath() + QStringLiteral("/car.json");
}
