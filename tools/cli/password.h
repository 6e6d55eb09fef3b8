#pragma once

#include <QString>
#include <optional>

// The longest password line taken, in bytes; input without a line end by then is refused.
inline constexpr int kMaxPasswordBytes = 256;

// Reads one line from standard input as the password: without echo and with a prompt on
// standard error when the input is a terminal. Only the line end is taken off, so the
// comparison stays exact. Nothing when the input ends first or the line is longer than
// kMaxPasswordBytes; then `tooLong` tells which.
std::optional<QString> readPassword(bool *tooLong = nullptr);
