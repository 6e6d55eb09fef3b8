#pragma once

#include <QString>

// Where the car that the power of pulls is estimated for is kept: car.json beside the
// configuration file ($XDG_CONFIG_HOME/vindra/car.json).
QString carFilePath();
