#pragma once

#include <QStringList>

// The commands of vindra-cli that talk to the box. Each returns the exit status.
int portsCommand(const QStringList &args);
int fetchCommand(const QStringList &args);
int statusCommand(const QStringList &args);
