#pragma once

#include <QStringList>

// vindra-cli power: the power and torque curves of the full-load pulls of recordings.
int powerCommand(const QStringList &args);
