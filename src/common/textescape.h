#pragma once

#include <QString>

// A text from a file or from the box as the text output shows it: control characters
// written as escapes, so that no such text can start a line of its own or move the
// cursor. Tab, newline and carriage return become \t, \n and \r, every other control
// character \xNN (two upper-case hex digits), and the backslash itself \\.
QString escapedText(const QString &text);
