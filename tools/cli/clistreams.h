#pragma once

#include <QTextStream>

// Standard output and error as text streams, shared by all of vindra-cli's commands.
inline QTextStream &out()
{
    static QTextStream s(stdout);
    return s;
}

inline QTextStream &err()
{
    static QTextStream s(stderr);
    return s;
}
