/*
 * Checks a recording's CSV header and its rows one at a time, with the error texts that readers
 * show. parseHeader takes the first line, checks the three fixed columns and the value columns'
 * names, and reports where the rows begin. A TRowParser built from those names then takes each
 * row: splitLine cuts it into fields, parseTime and parseNumber read them, and the results are
 * left in the parser's members. The field views live in a scratch buffer that the next row
 * overwrites, so one parser serves a whole file.
 */
#include "recordingparse.h"

#include "recordingcolumns.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QHash>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace recordingparse {

namespace {

// NaN stands for an empty field in every value column, so "no value" needs no separate flag.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A field as the user sees it in a message: quoted, cut after 40 bytes, no control
// characters.
QString shown(std::string_view field)
{
    // Counted in bytes, not characters, so a long field in a message is cut at the same place
    // whatever it holds.
    constexpr size_t kMax = 40;
    QString text = QString::fromUtf8(field.data(), qsizetype(qMin(field.size(), kMax)));
    for (QChar &c : text) {
        if (!c.isPrint())
            c = QLatin1Char('?');
    }
    if (field.size() > kMax)
        text += QStringLiteral("...");
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Splits one line (without its line end) at its commas into `fields`, keeping at most
// `maxFields` of them, and returns how many there are; a damaged file's line of a million
// commas costs no memory. A field in double quotes may hold commas and doubled quotes; it
// is unquoted into `scratch`, which never grows beyond the line's length, so the views into
// it stay valid. `error` is set when the quotes do not close.
size_t splitLine(std::string_view line, size_t maxFields, std::vector<std::string_view> &fields, std::string &scratch,
                 QString &error)
{
    // The caller's buffers are reused from row to row; they are cleared here so nothing from the
    // previous line survives.
    fields.clear();
    scratch.clear();
    error.clear();
    size_t count = 0;
    size_t i = 0;
    for (;;) {
        // Fields are counted even past maxFields, so a caller can still see that a line has too
        // many fields.
        ++count;
        if (i < line.size() && line[i] == '"') {
            // Reserving the whole line's length before the first append means scratch never
            // reallocates, since an unquoted field is never longer than its quoted form; the views
            // stored in fields would dangle otherwise.
            if (scratch.capacity() < line.size())
                scratch.reserve(line.size());
            const size_t start = scratch.size();
            ++i;
            for (;;) {
                if (i >= line.size()) {
                    error = QCoreApplication::translate("TRecordingParse",
                                                        "et felt i anførselstegn har intet afsluttende anførselstegn");
                    return count;
                }
                const char c = line[i++];
                // A doubled quote inside a quoted field stands for one quote: "a""b" gives a"b.
                if (c == '"') {
                    if (i < line.size() && line[i] == '"') {
                        scratch += '"';
                        ++i;
                        continue;
                    }
                    break;
                }
                scratch += c;
            }
            if (fields.size() < maxFields)
                fields.emplace_back(scratch.data() + start, scratch.size() - start);
            // After the closing quote only a comma or the line's end may follow; "ab"c is refused
            // rather than guessed at.
            if (i < line.size() && line[i] != ',') {
                error = QCoreApplication::translate(
                    "TRecordingParse", "et felt i anførselstegn fortsætter efter sit afsluttende anførselstegn");
                return count;
            }
        } else {
            const void *comma = std::memchr(line.data() + i, ',', line.size() - i);
            const size_t end = comma ? size_t(static_cast<const char *>(comma) - line.data()) : line.size();
            if (fields.size() < maxFields)
                fields.emplace_back(line.data() + i, end - i);
            i = end;
        }
        // A trailing comma yields one more, empty field: "a," is split as "a" and "" with a count
        // of 2, and an empty line counts as one empty field.
        if (i >= line.size())
            return count;
        ++i; // the comma
    }
}

} // namespace

// Only spaces and tabs are taken off; other whitespace stays and makes a number or time field
// fail.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

namespace {

// A finite number in "." notation, or NaN for an empty field; nullopt for anything else.
std::optional<double> parseNumber(std::string_view field)
{
    // from_chars accepts no leading "+" and no decimal comma, and "inf" or "nan" are refused by
    // isfinite, so only plain finite numbers pass; "1.5x" fails because the parse must reach the
    // field's end.
    field = trimmed(field);
    if (field.empty())
        return kNoValue;
    double v = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), v);
    if (ec != std::errc() || end != field.data() + field.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Reads exactly `count` ASCII digits at `at` into `value`; false if the text is too short or a
// character is not a digit, in which case `value` holds a partial result.
bool digitsAt(std::string_view s, size_t at, size_t count, int &value)
{
    if (at + count > s.size())
        return false;
    value = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

} // namespace

// An ISO 8601 date and time, "2024-05-01T14:03:22.123+02:00", as milliseconds since 1970
// UTC. The fraction is optional; a time without an offset or "Z" is local time.
std::optional<qint64> parseTime(std::string_view s)
{
    s = trimmed(s);
    int y, mo, d, h, mi, se;
    // The first 19 characters must be exactly "YYYY-MM-DDTHH:MM:SS"; digitsAt guards its own
    // reads, and the size check comes before any separator is read.
    if (!digitsAt(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !digitsAt(s, 5, 2, mo) || s[7] != '-'
        || !digitsAt(s, 8, 2, d) || s[10] != 'T' || !digitsAt(s, 11, 2, h) || s[13] != ':' || !digitsAt(s, 14, 2, mi)
        || s[16] != ':' || !digitsAt(s, 17, 2, se))
        return std::nullopt;
    // QDate::isValid rejects days such as 2023-02-30; a leap second such as :60 is refused.
    if (h > 23 || mi > 59 || se > 59 || !QDate::isValid(y, mo, d))
        return std::nullopt;
    size_t i = 19;
    int ms = 0;
    // Digits after the point are weighed 100, 10, 1, then 0, so ".5" gives 500 ms and ".1239"
    // gives 123 ms; a point with no digit after it is refused.
    if (i < s.size() && s[i] == '.') {
        ++i;
        int scale = 100;
        const size_t first = i;
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            ms += (s[i] - '0') * scale;
            scale /= 10;
        }
        if (i == first)
            return std::nullopt;
    }
    const QDate date(y, mo, d);
    // With no zone given, Qt reads the time as local time, daylight saving included.
    if (i == s.size())
        return QDateTime(date, QTime(h, mi, se, ms)).toMSecsSinceEpoch();
    // With a zone the time is first counted as if it were UTC, from the days since 1970-01-01; the
    // offset is then subtracted.
    const qint64 days = date.toJulianDay() - QDate(1970, 1, 1).toJulianDay();
    const qint64 asUtc = (((days * 24 + h) * 60 + mi) * 60 + se) * 1000 + ms;
    if (s[i] == 'Z' && i + 1 == s.size())
        return asUtc;
    if (s[i] != '+' && s[i] != '-')
        return std::nullopt;
    const int sign = s[i] == '+' ? 1 : -1;
    int oh, om;
    if (!digitsAt(s, i + 1, 2, oh))
        return std::nullopt;
    i += 3;
    // The colon in the offset is optional, so "+0200" and "+02:00" both pass; anything after the
    // minutes is refused.
    if (i < s.size() && s[i] == ':')
        ++i;
    if (!digitsAt(s, i, 2, om) || i + 2 != s.size() || oh > 23 || om > 59)
        return std::nullopt;
    // For "14:03:22+02:00" the UTC count is lowered by 2·60·60000 = 7,200,000 ms, giving 12:03:22
    // UTC; a "-" offset raises it instead.
    return asUtc - sign * qint64(oh * 60 + om) * 60000;
}

// A single trailing CR is ignored, so CRLF files have their empty lines skipped too.
bool isBlank(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return trimmed(line).empty();
}

bool parseHeader(QByteArrayView bytes, TRecordingHeader &header, QString &error)
{
    // Cleared first, and cleared again by fail, so a failed call never leaves a half-filled header
    // behind.
    header = {};
    const char *const begin = bytes.data();
    const char *pos = begin;
    const char *const end = pos + bytes.size();
    // rowsStart is counted from `begin`, so the skipped byte-order mark is included in it.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        pos += 3; // a byte-order mark, as some spreadsheets write
    if (pos == end) {
        error = QCoreApplication::translate("TRecordingParse", "filen er tom");
        return false;
    }
    auto fail = [&](const QString &what) {
        header = {};
        error = what;
        return false;
    };

    const char *nl = static_cast<const char *>(std::memchr(pos, '\n', size_t(end - pos)));
    std::string_view line(pos, size_t((nl ? nl : end) - pos));
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    // Far more columns than a recording has: no recording, and no need to keep them all.
    constexpr size_t kMostColumns = 10000;
    std::vector<std::string_view> fields;
    std::string scratch;
    QString splitError;
    // One field more than the limit is kept, and the returned count tells whether the limit was
    // passed.
    const size_t headerFields = splitLine(line, kMostColumns + 1, fields, scratch, splitError);
    if (!splitError.isEmpty())
        return fail(splitError);
    if (headerFields > kMostColumns)
        return fail(QCoreApplication::translate("TRecordingParse", "dette er ingen statusoptagelse: den har mere end %1 kolonner")
                        .arg(kMostColumns));
    const bool looksRight = fields.size() >= 3 && fields[0] == kRecordingTimeName && fields[1] == kRecordingElapsedName
        && fields[2] == kRecordingAnsweredName;
    if (!looksRight) {
        // Only when the whole line came out as one field is a foreign separator suspected; a line
        // holding both ";" and a tab gets the ";" message, since that is checked first.
        for (const char separator : {';', '\t'}) {
            if (fields.size() == 1 && line.find(separator) != std::string_view::npos)
                return fail(
                    separator == '\t'
                        ? QCoreApplication::translate("TRecordingParse",
                                                      "felterne er adskilt af tabulatorer; en statusoptagelse "
                                                      "adskiller dem med \",\"")
                        : QCoreApplication::translate("TRecordingParse",
                                                      "felterne er adskilt af \";\"; en statusoptagelse adskiller "
                                                      "dem med \",\""));
        }
        return fail(QCoreApplication::translate("TRecordingParse",
                                                "dette er ingen statusoptagelse: dens første kolonner skal være "
                                                "\"%1\", \"%2\" og \"%3\"")
                        .arg(QLatin1String(kRecordingTimeName), QLatin1String(kRecordingElapsedName),
                             QLatin1String(kRecordingAnsweredName)));
    }
    // The three fixed columns alone are refused: a recording needs at least one value column.
    if (fields.size() == 3)
        return fail(QCoreApplication::translate("TRecordingParse", "optagelsen har ingen værdikolonner"));
    // A column is chosen by its name in any letter case, so two names that differ only in
    // case could never both be chosen; and a name is shown in messages, legends and on a
    // terminal, where a control character would do harm or hide what the name says.
    QHash<QString, QString> seen; // by the name in folded case, the name as the file has it
    for (size_t i = 3; i < fields.size(); ++i) {
        const QString raw = QString::fromUtf8(fields[i].data(), qsizetype(fields[i].size()));
        // Checked before trimming, so a tab at the ends of a name is refused too; the code is
        // shown as four hex digits, such as U+0009.
        for (const QChar c : raw) {
            if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F))
                return fail(QCoreApplication::translate("TRecordingParse", "navnet på kolonne %1, %2, indeholder et kontroltegn (U+%3)")
                                .arg(QString::number(i + 1), shown(fields[i]),
                                     QString::number(c.unicode(), 16).toUpper().rightJustified(4, QLatin1Char('0'))));
        }
        const QString name = raw.trimmed();
        if (name.isEmpty())
            return fail(QCoreApplication::translate("TRecordingParse", "kolonne %1 har intet navn").arg(i + 1));
        const QString folded = name.toCaseFolded();
        // An exact repeat and a clash of letter case get different messages; the earlier name is
        // shown as the file has it.
        if (const auto before = seen.constFind(folded); before != seen.cend()) {
            if (*before == name)
                return fail(
                    QCoreApplication::translate("TRecordingParse", "kolonnen %1 findes to gange").arg(shown(fields[i])));
            return fail(QCoreApplication::translate("TRecordingParse",
                                                    "kolonnerne \"%1\" og \"%2\" adskiller sig kun ved store og "
                                                    "små bogstaver, så de kan ikke skelnes")
                            .arg(*before, name));
        }
        seen.insert(folded, name);
        header.names << name;
    }
    // A header without a line end is refused even if it is otherwise good, since it means the file
    // stopped inside it.
    if (!nl)
        return fail(QCoreApplication::translate("TRecordingParse", "overskriftsrækken er afskåret"));
    header.fieldCount = fields.size();
    // The first row starts just after the header's newline.
    header.rowsStart = nl + 1 - begin;
    return true;
}

// values starts with one NaN per value column, so it has the right size before the first row is
// parsed.
TRowParser::TRowParser(const QStringList &names, int textColumn)
    : values(size_t(names.size()), kNoValue)
    , m_names(names)
    , m_textColumn(textColumn)
{
}

// Members are filled in as each check passes, so after a failure they may hold a mix of this row
// and the last; only an empty return makes them all this row's.
QString TRowParser::parse(std::string_view row, double lastSeconds)
{
    if (!row.empty() && row.back() == '\r')
        row.remove_suffix(1);
    // Time, Elapsed and Answered come before the value columns; the split keeps no more fields
    // than this, and the count is compared separately.
    const size_t fieldCount = size_t(m_names.size()) + 3;
    QString splitError;
    const size_t rowFields = splitLine(row, fieldCount, fields, m_scratch, splitError);
    if (!splitError.isEmpty())
        return splitError;
    if (rowFields != fieldCount)
        return QCoreApplication::translate("TRecordingParse", "%1 felter, hvor overskriften har %2").arg(rowFields).arg(fieldCount);

    // Answered is checked first, because the value checks below depend on it.
    const std::string_view answeredField = trimmed(fields[2]);
    if (answeredField != "1" && answeredField != "0")
        return QCoreApplication::translate("TRecordingParse", "\"%1\" er %2, ikke 1 eller 0")
            .arg(QLatin1String(kRecordingAnsweredName), shown(fields[2]));
    answered = answeredField == "1";

    const std::optional<qint64> t = parseTime(fields[0]);
    if (!t)
        return QCoreApplication::translate(
                   "TRecordingParse", "\"%1\" er %2, ikke en dato og et klokkeslæt som 2024-05-01T14:03:22.123+02:00")
            .arg(QLatin1String(kRecordingTimeName), shown(fields[0]));
    time = *t;

    const std::optional<double> s = parseNumber(fields[1]);
    // An empty Elapsed field reads as NaN and is refused here, as is any negative count.
    if (!s || std::isnan(*s) || *s < 0)
        return QCoreApplication::translate("TRecordingParse", "\"%1\" er %2, ikke et antal sekunder")
            .arg(QLatin1String(kRecordingElapsedName), shown(fields[1]));
    // Equal times pass, so two rows in the same millisecond are accepted; only a step back fails.
    if (*s < lastSeconds)
        return QCoreApplication::translate("TRecordingParse", "tiden går baglæns: %1 s efter %2 s")
            .arg(*s, 0, 'f', 3)
            .arg(lastSeconds, 0, 'f', 3);
    seconds = *s;

    text.clear();
    for (size_t c = 0; c < values.size(); ++c) {
        // The text column gets no number, so it passes even in an unanswered cycle; its text is
        // trimmed of Unicode whitespace.
        if (int(c) == m_textColumn) {
            values[c] = kNoValue;
            text = QString::fromUtf8(fields[3 + c].data(), qsizetype(fields[3 + c].size())).trimmed();
            continue;
        }
        const std::optional<double> v = parseNumber(fields[3 + c]);
        if (!v)
            return QCoreApplication::translate("TRecordingParse", "\"%1\" er %2, ikke et tal")
                .arg(m_names[qsizetype(c)], shown(fields[3 + c]));
        // A cycle without an answer must leave every numeric field empty; a "0" there is refused
        // as much as any other value.
        if (!answered && !std::isnan(*v))
            return QCoreApplication::translate("TRecordingParse", "\"%1\" har en værdi i en cyklus, hvor styreenheden ikke svarede")
                .arg(m_names[qsizetype(c)]);
        values[c] = *v;
    }
    return {};
}

} // namespace recordingparse
