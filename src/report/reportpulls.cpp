// The report's pulls: each with its power where a car is set, and their lines on the
// report's pictures.

#include "reportparts.h"
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace reportparts {

namespace {

// The lines of a drive's pulls: power where a car is set, ignition otherwise.
std::vector<TPullLine> overlayLines(const TDrive &drive, const std::vector<TReportPull> &pulls, bool power,
                                    const TPullSettings &settings, const QString &prefix = {})
{
    std::vector<TPullLine> lines;
    if (power) {
        for (const TReportPull &p : pulls)
            if (p.power && p.power->ok())
                lines.push_back(powerLine(p.pull, *p.power, TPowerValue::Power));
    } else if (drive.find(QStringLiteral("Ignition_Time")) >= 0) {
        std::vector<TPull> plain;
        for (const TReportPull &p : pulls)
            plain.push_back(p.pull);
        if (std::optional<std::vector<TPullLine>> l = pullLines(drive, plain, QStringLiteral("Ignition_Time"), settings))
            lines = std::move(*l);
    }
    if (!prefix.isEmpty())
        for (TPullLine &l : lines)
            l.name = prefix + l.name;
    return lines;
}

QString overlayAxis(bool power)
{
    return power ? TReport::tr("Effekt [kW]") : QStringLiteral("Ignition_Time [btdc]");
}

// The names the power estimate reads: the speed's and the RPM's expressions' names and the
// air temperature (each column costs the expressions a variable).
QSet<QString> powerNames(const TCar &car, const TPullSettings &settings)
{
    static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
    QSet<QString> names{QStringLiteral("Air_Temp")};
    for (const QString &expression : {car.speed, settings.rpm})
        for (auto m = word.globalMatch(expression); m.hasNext();) {
            const QString name = m.next().captured();
            names << name << (name.startsWith(QLatin1String("d_")) ? name.mid(2) : name);
        }
    return names;
}

// The drive's rows `from` to `to` (not included), with only the columns named.
TDrive rowsOf(const TDrive &drive, qsizetype from, qsizetype to, const QSet<QString> &names)
{
    TDrive part;
    part.source = drive.source;
    part.timeUnit = drive.timeUnit;
    part.clockOffset = drive.clockOffset;
    part.seconds.assign(drive.seconds.begin() + from, drive.seconds.begin() + to);
    if (!drive.times.empty())
        part.times.assign(drive.times.begin() + from, drive.times.begin() + to);
    if (!drive.answered.empty())
        part.answered.assign(drive.answered.begin() + from, drive.answered.begin() + to);
    for (const TDriveColumn &c : drive.columns) {
        if (!names.contains(c.identifier))
            continue;
        TDriveColumn copy = c.withoutValues();
        if (c.isFloat())
            copy.floats.assign(c.floats.begin() + from, c.floats.begin() + to);
        else
            copy.doubles.assign(c.doubles.begin() + from, c.doubles.begin() + to);
        part.columns.push_back(std::move(copy));
    }
    return part;
}

// The pull's power estimated on a copy of its own rows (and the row before, which a
// rate in the speed's expression looks back to): the estimate evaluates the speed over the
// drive it is given, and a day's drive has hundreds of pulls.
TPowerCurve powerOfPull(const TDrive &drive, const TPull &pull, const TCar &car, const TPullSettings &settings)
{
    const qsizetype from = std::max<qsizetype>(0, pull.firstRow - 1), to = pull.lastRow + 1;
    const TDrive part = rowsOf(drive, from, to, powerNames(car, settings));
    TPull shifted = pull;
    shifted.firstRow -= from;
    shifted.lastRow -= from;
    for (qsizetype &r : shifted.rows)
        r -= from;
    return estimatePower(part, shifted, car, settings);
}

} // namespace

std::vector<TPullLine> limitLines(std::vector<TPullLine> lines, QString *note)
{
    if (lines.size() > size_t(kMostLines)) {
        *note = TReport::tr("Billedet viser de første %1 af %2 træk.").arg(kMostLines).arg(lines.size());
        lines.resize(size_t(kMostLines));
    }
    return lines;
}

std::vector<TReportPull> pullsOf(const TDrive &drive, const TPullSettings &settings, const std::optional<TCar> &car,
                                 QString *note)
{
    std::vector<TReportPull> out;
    TExprFault fault;
    const std::optional<std::vector<TPull>> pulls = findPulls(drive, settings, &fault);
    if (!pulls) {
        *note = TReport::tr("Ingen træk: fuld last \"%1\" kan ikke bruges: %2").arg(settings.pedal, fault.text());
        return out;
    }
    for (const TPull &p : *pulls) {
        TReportPull r{p, std::nullopt};
        if (car)
            r.power = powerOfPull(drive, p, *car, settings);
        out.push_back(std::move(r));
    }
    if (out.empty())
        *note = TReport::tr("Ingen træk, hvor %1.").arg(settings.pedal);
    return out;
}

TReportPicture pullsPicture(const TDrive &drive, const std::vector<TReportPull> &pulls, bool power, const TPullSettings &settings)
{
    TReportPicture picture;
    QString note;
    const std::vector<TPullLine> lines = limitLines(overlayLines(drive, pulls, power, settings), &note);
    picture.title = power ? TReport::tr("Træk: effekt") : TReport::tr("Træk: tænding");
    picture.note = note;
    if (!power && drive.find(QStringLiteral("Ignition_Time")) < 0)
        picture.note = TReport::tr("Optagelsen har ingen tænding.");
    picture.image = linesPicture(picture.title, QStringLiteral("RPM"), overlayAxis(power), lines);
    return picture;
}

TReportPicture bothDrivesPulls(const TDrive &drive, const std::vector<TReportPull> &pulls, const TPullSettings &settings,
                               const TDrive &against, const TPullSettings &againstSettings, const std::optional<TCar> &car)
{
    const bool power = car.has_value();
    QString note;
    const std::vector<TReportPull> other = pullsOf(against, againstSettings, car, &note);
    std::vector<TPullLine> lines = overlayLines(drive, pulls, power, settings, QStringLiteral("A: "));
    std::vector<TPullLine> more = overlayLines(against, other, power, againstSettings, QStringLiteral("B: "));
    // Half the picture's lines for each drive, where both have that many.
    const size_t half = size_t(kMostLines) / 2;
    const size_t fromA = std::min(lines.size(), std::max(half, size_t(kMostLines) - std::min(more.size(), half)));
    lines.resize(fromA);
    for (TPullLine &l : more)
        if (lines.size() < size_t(kMostLines))
            lines.push_back(std::move(l));
    const QString title =
        power ? TReport::tr("Træk fra begge kørsler: effekt") : TReport::tr("Træk fra begge kørsler: tænding");
    return {title, linesPicture(title, QStringLiteral("RPM"), overlayAxis(power), lines),
            TReport::tr("A: %1, B: %2. %3").arg(drive.source, against.source, note).trimmed()};
}

} // namespace reportparts
