/*
 * Parses and prints the alignment choice, finds the time at which each drive's chosen moment lies,
 * and computes the shift that lays the second drive over the first. alignDrives checks that both
 * drives have rows, then picks the moment by kind: the first rows, markerSeconds on each drive, or
 * pullStart, which runs findPulls. For markers and pulls the second drive is only tried when the
 * first succeeded. Failures come back in a TAlignResult that names the drive and the problem, and
 * alignProblemText turns that into words. rowStep and shiftText help show the drives: a typical
 * row interval, and the shift as text.
 */
#include "alignment.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <vector>

std::optional<TAlignment> parseAlignment(const QString &text, QString *error)
{
    // Sets *error only when a pointer is given, then yields no alignment; every failing branch
    // returns through it.
    const auto fail = [error](const QString &why) -> std::optional<TAlignment> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    TAlignment a;
    // Exact match only: "Start" or "start " falls through to the last failure.
    if (text == QLatin1String("start"))
        return a;
    if (text.startsWith(QLatin1String("marker:"))) {
        a.kind = TAlignment::Kind::Marker;
        // Everything after "marker:" is kept as typed, spaces included; only an all-blank text is
        // refused.
        a.marker = text.mid(7);
        if (a.marker.trimmed().isEmpty())
            return fail(QStringLiteral("marker: needs the text a marker begins with (marker:Knock)"));
        return a;
    }
    if (text.startsWith(QLatin1String("pull:"))) {
        a.kind = TAlignment::Kind::Pull;
        bool ok = false;
        const QString number = text.mid(5);
        a.pull = number.toInt(&ok);
        // Digits only: "+2" or " 2" is no number a user types for the second pull.
        const bool digits = !number.isEmpty() && std::all_of(number.cbegin(), number.cend(), [](QChar c) {
            return c >= QLatin1Char('0') && c <= QLatin1Char('9');
        });
        // "pull:0" is digits and a number but is below 1; a number too large for an int leaves ok
        // false.
        if (!ok || !digits || a.pull < 1)
            return fail(QStringLiteral("pull: needs the pull's number, counted from 1 (pull:2)"));
        return a;
    }
    return fail(QStringLiteral("give start, marker:TEXT or pull:N"));
}

QString alignmentText(const TAlignment &a)
{
    switch (a.kind) {
    case TAlignment::Kind::Marker: return QStringLiteral("marker:") + a.marker;
    case TAlignment::Kind::Pull: return QStringLiteral("pull:%1").arg(a.pull);
    // Start breaks out of the switch, so text comes back even for a kind outside the enum.
    case TAlignment::Kind::Start: break;
    }
    return QStringLiteral("start");
}

std::optional<double> markerSeconds(const TDrive &drive, const QString &prefix)
{
    // Trimmed, so "marker: Knock" finds markers that begin with "Knock".
    const QString wanted = prefix.trimmed();
    if (wanted.isEmpty())
        return std::nullopt;
    // Markers are tried in the order drive.markers holds them, and the first match wins; a marker
    // whose row lies outside the drive is skipped.
    for (const TDriveMarker &marker : drive.markers) {
        if (marker.row < 0 || marker.row >= drive.rowCount())
            continue;
        // A row's notes are joined by "; ": "Knock 1; Markør 2: dip" begins a marker
        // "Markør" too.
        bool found = marker.text.startsWith(wanted, Qt::CaseInsensitive);
        // The whole text is tested too, so a prefix that runs across the "; " separator still
        // matches.
        for (const QString &note : marker.text.split(QStringLiteral("; "), Qt::SkipEmptyParts))
            found = found || note.trimmed().startsWith(wanted, Qt::CaseInsensitive);
        if (found)
            return drive.seconds[size_t(marker.row)];
    }
    return std::nullopt;
}

namespace {

// The start of pull `number` (from 1) of `drive`, or what keeps it from being found.
std::optional<double> pullStart(const TDrive &drive, int number, const TPullSettings &settings, int which, TAlignResult &result)
{
    TExprFault fault;
    const std::optional<std::vector<TPull>> pulls = findPulls(drive, settings, &fault);
    // The drive is recorded before anything can fail, so every problem set here names it.
    result.drive = which;
    if (!pulls) {
        result.problem = TAlignResult::Problem::PullFault;
        result.fault = fault;
        return std::nullopt;
    }
    // Pulls count from 1: asking for pull 3 of a drive with 2 gives NoPull with pulls = 2.
    if (number < 1 || size_t(number) > pulls->size()) {
        result.problem = TAlignResult::Problem::NoPull;
        result.pulls = int(pulls->size());
        return std::nullopt;
    }
    return (*pulls)[size_t(number - 1)].startSeconds;
}

} // namespace

TAlignResult alignDrives(const TDrive &first, const TDrive &second, const TAlignment &alignment, const TPullSettings &settings)
{
    TAlignResult result;
    // Emptiness is checked before the kind, and the first empty drive is the one reported.
    for (const TDrive *d : {&first, &second}) {
        if (d->rowCount() == 0) {
            result.problem = TAlignResult::Problem::Empty;
            result.drive = d == &first ? 0 : 1;
            return result;
        }
    }
    switch (alignment.kind) {
    // First rows at 10 s and 4 s give a shift of +6, so the second drive's row at 4 s is shown at
    // 10 s.
    case TAlignment::Kind::Start: result.shift = first.seconds.front() - second.seconds.front(); break;
    case TAlignment::Kind::Marker: {
        const std::optional<double> a = markerSeconds(first, alignment.marker);
        // The second drive is searched only when the first has the marker, so drive is 0 when the
        // first lacks it and 1 otherwise.
        const std::optional<double> b = a ? markerSeconds(second, alignment.marker) : std::nullopt;
        if (!a || !b) {
            result.problem = TAlignResult::Problem::NoMarker;
            result.drive = a ? 1 : 0;
            return result;
        }
        result.shift = *a - *b;
        break;
    }
    case TAlignment::Kind::Pull: {
        const std::optional<double> a = pullStart(first, alignment.pull, settings, 0, result);
        const std::optional<double> b = a ? pullStart(second, alignment.pull, settings, 1, result) : std::nullopt;
        if (!a || !b)
            return result;
        // The second pullStart left drive at 1; a result without a problem names the first drive,
        // as the other kinds leave it.
        result.drive = 0;
        result.shift = *a - *b;
        break;
    }
    }
    return result;
}

QString alignProblemText(const TAlignResult &r, const TAlignment &alignment, const QString &firstName, const QString &secondName)
{
    // 0 names the first file, any other value the second.
    const QString name = r.drive == 0 ? firstName : secondName;
    // The Danish text is the source string given to translate; QT_TRANSLATE_NOOP below only marks
    // it for extraction under the same context.
    const auto say = [](const char *text) { return QCoreApplication::translate("TAlignment", text); };
    switch (r.problem) {
    case TAlignResult::Problem::None: return {};
    case TAlignResult::Problem::NoMarker:
        return say(QT_TRANSLATE_NOOP("TAlignment", "%1: ingen markør begynder med \"%2\"")).arg(name, alignment.marker);
    case TAlignResult::Problem::NoPull: {
        const QString pull = QString::number(alignment.pull);
        // Zero and one pulls get their own wording; larger counts are filled in as a number.
        if (r.pulls == 0)
            return say(QT_TRANSLATE_NOOP("TAlignment", "%1: der er intet træk %2 (optagelsen har ingen)")).arg(name, pull);
        if (r.pulls == 1)
            return say(QT_TRANSLATE_NOOP("TAlignment", "%1: der er intet træk %2 (optagelsen har 1)")).arg(name, pull);
        return say(QT_TRANSLATE_NOOP("TAlignment", "%1: der er intet træk %2 (optagelsen har %3)"))
            .arg(name, pull, QString::number(r.pulls));
    }
    case TAlignResult::Problem::PullFault:
        return say(QT_TRANSLATE_NOOP("TAlignment", "%1: træk: %2")).arg(name, r.fault.text());
    case TAlignResult::Problem::Empty:
        return say(QT_TRANSLATE_NOOP("TAlignment", "%1: optagelsen har ingen rækker")).arg(name);
    }
    // Reached only for a problem value outside the enum.
    return {};
}

double rowStep(const TDrive &drive)
{
    // Only forward, finite steps count: repeated or backward times and NaN gaps are skipped.
    std::vector<double> steps;
    steps.reserve(drive.seconds.size());
    for (size_t i = 1; i < drive.seconds.size(); ++i) {
        const double d = drive.seconds[i] - drive.seconds[i - 1];
        if (d > 0 && std::isfinite(d))
            steps.push_back(d);
    }
    if (steps.empty())
        return 0;
    // nth_element puts the median in place without a full sort; for an even count it is the upper
    // middle value: steps 0.2, 0.2, 0.4, 0.6 give 0.4.
    const auto middle = steps.begin() + std::ptrdiff_t(steps.size() / 2);
    std::nth_element(steps.begin(), middle, steps.end());
    return *middle;
}

QString shiftText(double seconds)
{
    // To the millisecond, as a recording's elapsed seconds are written.
    const double rounded = std::round(seconds * 1000) / 1000;
    QString text = QString::number(std::abs(rounded), 'f', 3);
    // Trailing zeros come off first, then a bare point: 12.400 becomes "12.4" and 3.000 becomes
    // "3".
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return (rounded < 0 ? QLatin1Char('-') : QLatin1Char('+')) + text + QStringLiteral(" s");
}
