#pragma once

#include <QStringList>

// vindra-cli pulls: the full-load pulls of one or more recordings.
int pullsCommand(const QStringList &args);
