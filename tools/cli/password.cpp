/*
 * Reads one password line from standard input, turning echo off while a terminal is read and
 * restoring it afterwards. At most kMaxPasswordBytes bytes are kept, so endless input cannot grow
 * memory.
 */
#include "password.h"

#include <cstdio>
#include <string>
#include <termios.h>
#include <unistd.h>

std::optional<QString> readPassword(bool *tooLong)
{
    const bool terminal = ::isatty(STDIN_FILENO);
    termios saved{};
    if (terminal) {
        std::fputs("Password: ", stderr);
        std::fflush(stderr);
        if (::tcgetattr(STDIN_FILENO, &saved) == 0) {
            termios quiet = saved;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
    }
    std::string line;
    bool gotLine = false;
    bool overlong = false;
    // Read no further than the longest password: endless input must not grow memory.
    for (int c; (c = std::fgetc(stdin)) != EOF;) {
        gotLine = true;
        if (c == '\n')
            break;
        // The size is checked before the push. So 256 bytes followed by a newline are taken, while
        // a 257th byte before any newline refuses the line.
        if (line.size() == size_t(kMaxPasswordBytes)) {
            overlong = true;
            break;
        }
        line.push_back(char(c));
    }
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputs("\n", stderr);
    }
    if (tooLong)
        *tooLong = overlong;
    // Input that ends at once gives nothing, but a bare newline gives an empty password.
    if (!gotLine || overlong)
        return std::nullopt;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}
