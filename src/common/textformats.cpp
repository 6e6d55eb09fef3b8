/*
 * Writes text pieces of the file formats. csvField and jsonString escape for CSV and JSON, and two
 * number writers print doubles without the locale. nameWithUnit and splitColumnName join and part
 * a name and its bracketed unit, and columnLines pads rows into aligned columns.
 */
#include "textformats.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

QByteArray csvField(const QString &text)
{
    QByteArray utf8 = text.toUtf8();
    if (!utf8.contains(',') && !utf8.contains('"') && !utf8.contains('\n') && !utf8.contains('\r'))
        return utf8;
    utf8.replace("\"", "\"\"");
    return '"' + utf8 + '"';
}

QByteArray jsonString(const QString &text)
{
    QByteArray out = "\"";
    // Works on UTF-8 bytes. Bytes of multibyte characters are 0x80 and above, so as uchar they
    // never fall below 0x20 and pass unchanged.
    for (const char c : text.toUtf8()) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (uchar(c) < 0x20)
                out += QByteArray("\\u00") + QByteArray::number(uchar(c), 16).rightJustified(2, '0');
            else
                out += c;
        }
    }
    return out + '"';
}

void appendShortestNumber(QByteArray &out, double v)
{
    if (!std::isfinite(v))
        return;
    if (v == 0)
        v = 0; // no "-0"
    char buf[32];
    // to_chars without a format gives the shortest form that reads back to the same double.
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr - buf);
}

QByteArray sixDecimalsNumber(double v)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also takes this
    // branch.
    if (!(std::fabs(v) < 1e15))
        return QByteArray::number(v, 'g', 17);
    QByteArray text = QByteArray::number(v, 'f', 6);
    // For example, 1.5 prints as "1.500000" and trims to "1.5", while 2 goes through "2." to "2".
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    // A tiny negative value such as -0.0000001 prints as "-0.000000" and trims to "-0".
    if (text == "-0")
        text = "0";
    return text;
}

QString nameWithUnit(const QString &name, const QString &unit)
{
    return unit.isEmpty() ? name : name + QLatin1String(" [") + unit + QLatin1Char(']');
}

TColumnNameParts splitColumnName(const QString &column)
{
    const qsizetype open = column.lastIndexOf(QLatin1String(" ["));
    // open <= 0 keeps whole a column with no name before the bracket, such as " [x]".
    if (open <= 0 || !column.endsWith(QLatin1Char(']')))
        return {column, {}};
    // For example, "Water Temp [Gr C]" has open 10, so the unit is the 4 characters from index 12:
    // "Gr C".
    return {column.left(open), column.mid(open + 2, column.size() - open - 3)};
}

QStringList columnLines(const QList<QStringList> &rows, int leftAligned)
{
    std::vector<qsizetype> width;
    for (const QStringList &row : rows) {
        // Rows may differ in length. The widths grow to the longest row, and a shorter row simply
        // yields fewer cells.
        width.resize(std::max(width.size(), size_t(row.size())), 0);
        for (qsizetype i = 0; i < row.size(); ++i)
            width[size_t(i)] = std::max(width[size_t(i)], row[i].size());
    }
    QStringList lines;
    for (const QStringList &row : rows) {
        QStringList cells;
        for (qsizetype i = 0; i < row.size(); ++i)
            cells << (i < leftAligned ? row[i].leftJustified(width[size_t(i)]) : row[i].rightJustified(width[size_t(i)]));
        lines << cells.join(QStringLiteral("  "));
    }
    return lines;
}
