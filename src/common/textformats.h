#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The text of the program's own file formats, written alike wherever they are written:
// UTF-8, "." as the decimal point whatever the user's locale, never "-0".
//
// Number styles, one per format:
// - A recording of the live status (CSV and JSON lines) keeps every value as the box's
//   numbers gave it: shortestNumber, the shortest text that reads back to the same double.
// - The graph's visible-data CSV holds what was drawn, to the precision a plot shows:
//   sixDecimalsNumber.
// - `vindra-cli inspect --format csv` gives the logger's samples in their units with ten
//   significant digits (QString::number(v, 'g', 10)), as a person compares them.

// A CSV field: quoted, with each quote doubled, when it holds a comma, a quote or a line
// break (CR or LF); else as it is.
QByteArray csvField(const QString &text);

// A JSON string with its quotes: '"', '\' and the control characters escaped (\b, \f, \n,
// \r and \t by their short forms, the other characters below U+0020 as \u00xx), everything
// else as UTF-8. The rule QJsonDocument writes by, for the rows written by hand.
QByteArray jsonString(const QString &text);

// The shortest text that reads back to the same double; nothing for a value that is not
// finite (a missing value).
void appendShortestNumber(QByteArray &out, double v);

// Up to six decimals without trailing zeros; from 1e15 on, and for values that are not
// finite, 17 significant digits.
QByteArray sixDecimalsNumber(double v);

// A name with its unit in brackets, "Water Temp [Gr C]": how a recording's header, a drive's
// columns, the analysis windows' choices, legends and axis titles all show a quantity. A
// name without a unit stays as it is.
QString nameWithUnit(const QString &name, const QString &unit);

// A column's name apart from its unit in brackets: "Water Temp [Gr C]" is "Water Temp" in
// "Gr C". A name that does not end in " [unit]" after some name is all name, with no unit.
struct TColumnNameParts {
    QString name;
    QString unit;
};
TColumnNameParts splitColumnName(const QString &column);

// Rows of texts laid out as columns for a person, a line each: every column as wide as its
// widest text, the first `leftAligned` columns to the left and the rest to the right, two
// blanks between them.
QStringList columnLines(const QList<QStringList> &rows, int leftAligned);
