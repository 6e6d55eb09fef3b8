#include "pulls.h"

#include <algorithm>
#include <cmath>

namespace {

// A column by identifier, or its values through an expression when it is not one.
bool columnValues(const TDrive &drive, const QString &text, std::vector<double> &out, TExprFault *fault)
{
    const int c = drive.find(text);
    if (c >= 0) {
        const TDriveColumn &column = drive.columns[size_t(c)];
        out.resize(size_t(drive.rowCount()));
        for (qsizetype r = 0; r < drive.rowCount(); ++r)
            out[size_t(r)] = column.value(r);
        return true;
    }
    return evaluateExpression(drive, text, out, fault);
}

// How many times a count rose from one answered row to the next among `rows`.
int risesOf(const TDriveColumn &column, const std::vector<qsizetype> &rows)
{
    int rises = 0;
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
    std::vector<quint8> pedal;
    if (!filterRows(drive, settings.pedal, pedal, fault))
        return std::nullopt;
    std::vector<double> rpm;
    if (!columnValues(drive, settings.rpm, rpm, fault))
        return std::nullopt;

    std::vector<const TDriveColumn *> knock;
    for (const char *identifier : kKnockIdentifiers) {
        const int c = drive.find(QLatin1String(identifier));
        if (c >= 0)
            knock.push_back(&drive.columns[size_t(c)]);
    }

    std::vector<TPull> pulls;
    std::vector<qsizetype> rows; // the open stretch's points; empty when none is open
    double highest = 0;

    const auto close = [&] {
        if (rows.empty())
            return;
        const qsizetype first = rows.front(), last = rows.back();
        const double duration = drive.seconds[size_t(last)] - drive.seconds[size_t(first)];
        const double from = rpm[size_t(first)];
        if (duration >= settings.minSeconds && highest >= from + settings.minRpmRise) {
            TPull p;
            p.source = drive.source;
            p.firstRow = first;
            p.lastRow = last;
            p.startSeconds = drive.seconds[size_t(first)];
            p.duration = duration;
            p.rpmFrom = from;
            p.rpmTo = highest;
            for (const TDriveColumn *column : knock)
                p.knockEvents += risesOf(*column, rows);
            if (size_t(first) < drive.times.size())
                p.startTime = drive.times[size_t(first)];
            p.rows = std::move(rows);
            pulls.push_back(std::move(p));
        }
        rows.clear();
    };

    for (qsizetype r = 0; r < drive.rowCount(); ++r) {
        if (!drive.answered.empty() && !drive.answered[size_t(r)])
            continue; // no answer: the stretch goes on without a point
        const double v = rpm[size_t(r)];
        if (!pedal[size_t(r)]) {
            close();
            continue;
        }
        if (std::isnan(v))
            continue; // answered but without an RPM: as a row without an answer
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
