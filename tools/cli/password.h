#pragma once

#include <QString>
#include <optional>

// Reads one line from standard input as the password: without echo and with a prompt on
// standard error when the input is a terminal. Only the line end is taken off, so the
// comparison stays exact. Nothing when the input ends first.
std::optional<QString> readPassword();
