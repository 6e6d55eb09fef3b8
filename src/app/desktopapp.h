#pragma once

#include <QIcon>

// The program as the desktop knows it: its name and version, the desktop entry it belongs
// to (so that a window is matched with its menu entry and icon), the icon of every window
// and the style, the desktop's own. Called once the application object exists, before the
// first window is made.
void setUpDesktopApplication();

// The windows' language for this run (see language.h): `commandLine`'s (--language) when
// given, else the one the "Sprog" menu chose, else the desktop's; its translations are
// installed before the first window is made. A translation that cannot be loaded is told on
// standard error, and the program goes on in its own Danish. Returns the language.
QString setUpLanguage(const QString &commandLine);

// The program's icon, drawn from its SVG at the sizes window managers and task bars ask for,
// when it is first asked for.
QIcon vindraIcon();
// The same icon, drawn at once.
QIcon drawVindraIcon();

// Makes the pictures the program carries (the background, the icon) readable. They live in
// a static library, whose resources reach a program only when something names them.
void loadVindraResources();
