#pragma once

#include <QString>

// A JSON string literal (quotes included) with every character a JSON text must escape.
QString jsonString(const QString &s);
