/*
 * Finds full-load pulls in a drive and writes them out for the command line and the pulls overlay.
 * findPulls evaluates the pedal condition and the RPM once for every row. It then walks the rows,
 * keeping one open stretch and the highest RPM in it. The close lambda keeps the stretch as a
 * TPull when it lasts long enough and rises far enough. The writers and overlay helpers read only
 * the TPull fields and rows, so pullLines must be given the same drive the pulls were found in, or
 * their row indices point elsewhere.
 */
#include "pulls.h"

#include "textescape.h"
#include "textformats.h"

#include <QDateTime>

#include <algorithm>
#include <cmath>

namespace {

// A column by identifier, or its values through an expression when it is not one.
bool columnValues(const TDrive &drive, const QString &text, std::vector<double> &out, TExprFault *fault)
{
    // A text that names a column is read straight from that column, so an identifier is never
    // parsed as an expression. Only other texts go to the evaluator, which sets fault when it
    // fails.
    const int c = drive.find(text);
    if (c >= 0) {
        const TDriveColumn &column = drive.columns[size_t(c)];
        out.resize(size_t(drive.rowCount()));
        for (qsizetype r = 0; r < drive.rowCount(); ++r)
            out[size_t(r)] = column.value(r); // a float as the number the file wrote
        return true;
    }
    return evaluateExpression(drive, text, out, fault);
}

// How many times a count rose from one answered row to the next among `rows`.
int risesOf(const TDriveColumn &column, const std::vector<qsizetype> &rows)
{
    int rises = 0;
    // previous starts as missing, so the first answered value is only a baseline. Missing values
    // are skipped without breaking the comparison: counts 3, NaN, 3, 5, 7 give two rises.
    double previous = kMissing;
    for (qsizetype r : rows) {
        const double v = column.value(r);
        if (std::isnan(v))
            continue;
        if (!std::isnan(previous) && v > previous)
            ++rises;
        previous = v;
    }
    return rises;
}

} // namespace

std::optional<std::vector<TPull>> findPulls(const TDrive &drive, const TPullSettings &settings, TExprFault *fault)
{
    // Both per-row vectors are indexed by row number below, so either failing leaves no pulls at
    // all.
    std::vector<quint8> pedal;
    if (!filterRows(drive, settings.pedal, pedal, fault))
        return std::nullopt;
    std::vector<double> rpm;
    if (!columnValues(drive, settings.rpm, rpm, fault))
        return std::nullopt;

    // Pointers into drive.columns, which stay valid for the length of this call.
    std::vector<const TDriveColumn *> knock;
    for (const char *identifier : kKnockIdentifiers) {
        const int c = drive.find(QLatin1String(identifier));
        if (c >= 0)
            knock.push_back(&drive.columns[size_t(c)]);
    }

    std::vector<TPull> pulls;
    std::vector<qsizetype> rows; // the open stretch's points; empty when none is open
    double highest = 0;

    // Runs when the pedal fails, when RPM drops too far, and once after the loop so a stretch
    // reaching the last row is also judged. rows ends empty in every case, moved into the pull or
    // cleared.
    const auto close = [&] {
        if (rows.empty())
            return;
        const qsizetype first = rows.front(), last = rows.back();
        const double duration = drive.seconds[size_t(last)] - drive.seconds[size_t(first)];
        const double from = rpm[size_t(first)];
        // With the defaults, a 2.5 s stretch from 2000 RPM whose highest is 3400 is dropped, since
        // 3400 < 2000 + 1500.
        if (duration >= settings.minSeconds && highest >= from + settings.minRpmRise) {
            TPull p;
            p.source = drive.source;
            p.firstRow = first;
            p.lastRow = last;
            p.startSeconds = drive.seconds[size_t(first)];
            // The rows' times are whole milliseconds: so is their difference.
            p.duration = std::round(duration * 1000) / 1000;
            p.rpmFrom = from;
            p.rpmTo = highest;
            for (const TDriveColumn *column : knock)
                p.knockEvents += risesOf(*column, rows);
            // The drive may have fewer clock times than rows. Then startTime stays -1 and the pull
            // is named by its seconds.
            if (size_t(first) < drive.times.size())
                p.startTime = drive.times[size_t(first)];
            p.startOffset = drive.clockOffset;
            p.rows = std::move(rows);
            pulls.push_back(std::move(p));
        }
        rows.clear();
    };

    for (qsizetype r = 0; r < drive.rowCount(); ++r) {
        // An empty answered vector means every row counts as answered.
        if (!drive.answered.empty() && !drive.answered[size_t(r)])
            continue; // no answer: the stretch goes on without a point
        const double v = rpm[size_t(r)];
        // Checked before the RPM, so a row with the pedal off ends the stretch even when its RPM
        // is missing.
        if (!pedal[size_t(r)]) {
            close();
            continue;
        }
        if (std::isnan(v))
            continue; // answered but without an RPM: as a row without an answer
        // With maxRpmDrop 100 and highest 5200, a row at 5050 falls below 5100 and closes the
        // stretch. That row then starts the next stretch, with highest reset to 5050.
        if (!rows.empty() && v < highest - settings.maxRpmDrop)
            close();
        if (rows.empty())
            highest = v;
        highest = std::max(highest, v);
        rows.push_back(r);
    }
    close();
    return pulls;
}

namespace {

QByteArray number(double v)
{
    QByteArray out;
    appendShortestNumber(out, v);
    return out;
}

// The time of day as the recording's clock showed it (in the offset it was written in, as
// the replay's time axis reads it), or in this machine's time zone when that is unknown.
QString clockTime(const TPull &p)
{
    if (p.startTime < 0)
        return QString();
    // With a known offset the recording's own clock is shown. Without one the instant is shown in
    // this machine's zone.
    const QDateTime when = p.startOffset ? QDateTime::fromMSecsSinceEpoch(p.startTime, Qt::OffsetFromUTC, *p.startOffset)
                                         : QDateTime::fromMSecsSinceEpoch(p.startTime);
    return when.toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString pullClockTime(const TPull &pull)
{
    return clockTime(pull);
}

QByteArray pullsCsv(const std::vector<TPull> &pulls)
{
    QByteArray out = "file,start,duration,rpm_from,rpm_to,knock\n";
    for (const TPull &p : pulls)
        out += csvField(p.source) + ',' + number(p.startSeconds) + ',' + number(p.duration) + ',' + number(p.rpmFrom)
            + ',' + number(p.rpmTo) + ',' + QByteArray::number(p.knockEvents) + '\n';
    return out;
}

QByteArray pullsJson(const std::vector<TPull> &pulls, const TPullSettings &settings)
{
    QByteArray out = "{\n  \"pedal\": " + jsonString(settings.pedal) + ",\n  \"pulls\": [";
    bool first = true;
    for (const TPull &p : pulls) {
        // The flag puts the separator before every entry but the first. With no pulls the list
        // closes on the same line as "[".
        out += first ? "\n    " : ",\n    ";
        first = false;
        out += "{\"file\": " + jsonString(p.source) + ", \"start\": " + number(p.startSeconds)
            + ", \"duration\": " + number(p.duration) + ", \"rpmFrom\": " + number(p.rpmFrom)
            + ", \"rpmTo\": " + number(p.rpmTo) + ", \"knock\": " + QByteArray::number(p.knockEvents) + '}';
    }
    out += first ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

QByteArray pullsText(const std::vector<TPull> &pulls, const TPullSettings &settings)
{
    // The condition and the file names come from the command line: shown with their control
    // characters escaped, as every text of ours on a terminal.
    QString out = QStringLiteral("Pulls where %1\n").arg(escapedText(settings.pedal));
    if (pulls.empty())
        return (out + QStringLiteral("none found\n")).toUtf8();
    QList<QStringList> rows{{QStringLiteral("File"), QStringLiteral("Start [s]"), QStringLiteral("Time"),
                             QStringLiteral("Duration [s]"), QStringLiteral("RPM from"), QStringLiteral("RPM to"),
                             QStringLiteral("Knock")}};
    for (const TPull &p : pulls)
        rows.append({escapedText(p.source), QString::fromLatin1(number(p.startSeconds)), clockTime(p),
                     QString::fromLatin1(number(p.duration)), QString::number(p.rpmFrom, 'f', 0),
                     QString::number(p.rpmTo, 'f', 0), QString::number(p.knockEvents)});
    // columnLines pads the cells into aligned columns. trimmed drops the padding the last column
    // leaves at each line's end.
    for (const QString &line : columnLines(rows, 1))
        out += line.trimmed() + QLatin1Char('\n');
    return out.toUtf8();
}

QString pullLineName(const TPull &pull)
{
    const QString when = pull.startTime >= 0 ? pullClockTime(pull)
                                             : QString::fromLatin1(number(pull.startSeconds)) + QStringLiteral(" s");
    return pull.source + QLatin1Char(' ') + when;
}

std::optional<std::vector<TPullLine>> pullLines(const TDrive &drive, const std::vector<TPull> &pulls,
                                                const QString &value, const TPullSettings &settings, TExprFault *fault)
{
    std::vector<double> rpm, ys;
    // Both series are evaluated over the whole drive once and shared by every pull.
    if (!columnValues(drive, settings.rpm, rpm, fault) || !columnValues(drive, value, ys, fault))
        return std::nullopt;
    std::vector<TPullLine> lines;
    for (const TPull &p : pulls) {
        TPullLine line;
        line.name = pullLineName(p);
        for (qsizetype r : p.rows) {
            // Skips indices beyond the drive and points missing either X or Y. rows keeps each
            // point's drive row so a point maps back to it.
            if (r >= drive.rowCount() || std::isnan(ys[size_t(r)]) || std::isnan(rpm[size_t(r)]))
                continue;
            line.xs.push_back(rpm[size_t(r)]);
            line.ys.push_back(ys[size_t(r)]);
            line.rows.push_back(r);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

QStringList preferredPullValues(const TDrive &drive)
{
    QStringList out;
    const int ignition = drive.find(QStringLiteral("Ignition_Time"));
    if (ignition >= 0)
        out << drive.columns[size_t(ignition)].identifier;
    // The box fills one of its two lambda columns: the one that holds a number.
    for (const TDriveColumn &c : drive.columns) {
        // Compared by caption, case-insensitively, but the identifier is what is offered.
        if (c.caption.compare(QLatin1String("Lambda"), Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype r = 0; r < c.size(); ++r) {
            if (!std::isnan(c.value(r))) {
                out << c.identifier;
                break;
            }
        }
        // Stops after the first lambda column holding a number. The count is compared against
        // whether ignition was added first. When no lambda column holds a number, none is offered.
        if (out.size() > (ignition >= 0 ? 1 : 0))
            break;
    }
    const int load = drive.find(QStringLiteral("Load"));
    if (load >= 0)
        out << drive.columns[size_t(load)].identifier;
    return out;
}

void describePullValue(const TDrive &drive, TPullsOverlay &overlay)
{
    const int c = drive.find(overlay.value);
    // When the text names no column, it serves as the caption itself and has no unit.
    overlay.valueCaption = c < 0 ? overlay.value : drive.columns[size_t(c)].caption;
    overlay.valueUnit = c < 0 ? QString() : drive.columns[size_t(c)].unit;
    overlay.valueLabel = nameWithUnit(overlay.valueCaption, overlay.valueUnit);
}
