#include "analysissource.h"

#include "celltable.h"
#include "drive.h"

#include <algorithm>
#include <cmath>
#include <functional>

void applyChannels(TDrive &drive, const QList<TChannelDef> &channels, QStringList *skipped)
{
    // Computed columns stand after the file's; taking them off leaves the file's columns
    // where they were, so indices into them stay valid.
    drive.columns.erase(
        std::remove_if(drive.columns.begin(), drive.columns.end(), [](const TDriveColumn &c) { return c.computed; }),
        drive.columns.end());
    for (const TChannelDef &channel : channels) {
        TExprFault fault;
        // One at a time, so that a channel this drive cannot compute costs only itself.
        if (!addChannels(drive, {channel}, &fault) && skipped)
            skipped->append(QStringLiteral("%1: %2").arg(channel.name, fault.text()));
    }
}

TDrive driveColumnsOnly(const TDrive &drive)
{
    TDrive d;
    d.source = drive.source;
    d.timeUnit = drive.timeUnit;
    d.columns.reserve(drive.columns.size());
    for (const TDriveColumn &c : drive.columns) {
        TDriveColumn copy;
        copy.name = c.name;
        copy.caption = c.caption;
        copy.unit = c.unit;
        copy.identifier = c.identifier;
        copy.computed = c.computed;
        d.columns.push_back(std::move(copy));
    }
    return d;
}

QStringList driveIdentifiers(const TDrive &drive)
{
    QStringList ids;
    for (const TDriveColumn &c : drive.columns)
        ids << c.identifier;
    return ids;
}

std::vector<double> defaultEdges(const TDrive &drive, int column)
{
    if (column < 0 || column >= int(drive.columns.size()))
        return {0, 1};
    const TDriveColumn &c = drive.columns[size_t(column)];
    if (c.caption.compare(QStringLiteral("RPM"), Qt::CaseInsensitive) == 0)
        return defaultRpmEdges();
    if (c.caption.compare(QStringLiteral("Load"), Qt::CaseInsensitive) == 0)
        return defaultLoadEdges();
    double low = INFINITY, high = -INFINITY;
    for (qsizetype row = 0; row < c.size(); ++row) {
        const double v = c.value(row);
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    if (!std::isfinite(low))
        return {0, 1};
    // Ten steps of a round size (1, 2 or 5 times a power of ten) that cover the range.
    const double span = std::max(high - low, 1e-9);
    const double raw = span / 10;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power;
    for (const double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw) {
            step = m * power;
            break;
        }
    const double start = std::floor(low / step) * step;
    std::vector<double> edges;
    for (double e = start; edges.size() < 2 || edges.back() < high; e += step) {
        edges.push_back(std::round(e / step) * step);
        if (edges.size() > 40)
            break;
    }
    // Round steps need room between the numbers: values near the largest double, or a
    // range wider than it, get ten equal cells instead.
    const bool rising = std::all_of(edges.begin(), edges.end(), [](double e) { return std::isfinite(e); })
        && std::adjacent_find(edges.begin(), edges.end(), std::greater_equal<double>()) == edges.end();
    if (!rising || edges.back() < high)
        return evenEdgesOver(low, high, 10);
    return edges;
}

QString edgesText(const std::vector<double> &edges)
{
    QStringList parts;
    for (const double e : edges)
        parts << QString::number(e, 'g', 10);
    return parts.join(QLatin1Char(','));
}
