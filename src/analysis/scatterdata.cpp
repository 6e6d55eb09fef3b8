#include "scatterdata.h"

#include "drive.h"
#include "expressions.h"
#include "textformats.h"

#include <cmath>

namespace {

// The values of one axis for every row: a column's own, or the expression's.
struct TAxisValues {
    TScatterAxis axis;
    const TDriveColumn *column = nullptr;
    std::vector<double> computed;

    double at(qsizetype row) const
    {
        if (column) {
            if (row >= column->size())
                return kMissing;
            return column->value(row);
        }
        return row < qsizetype(computed.size()) ? computed[size_t(row)] : kMissing;
    }
};

// The column `text` names; -1 when none does. A name two columns share ("Lambda") means
// the one of them that holds numbers, as in the replay.
int columnNamed(const TDrive &drive, const QString &text)
{
    const int c = drive.find(text);
    if (c >= 0)
        return c;
    int found = -1, withNumbers = -1, count = 0, countWithNumbers = 0;
    for (int i = 0; i < int(drive.columns.size()); ++i) {
        const TDriveColumn &column = drive.columns[size_t(i)];
        if (column.caption.compare(text, Qt::CaseInsensitive) != 0)
            continue;
        found = i, ++count;
        if (column.holdsNumber())
            withNumbers = i, ++countWithNumbers;
    }
    return count == 1 ? found : countWithNumbers == 1 ? withNumbers : -1;
}

bool axisValues(const TDrive &drive, const QString &text, TAxisValues &out, TExprFault *fault)
{
    const int c = columnNamed(drive, text.trimmed());
    if (c >= 0) {
        const TDriveColumn &column = drive.columns[size_t(c)];
        out.column = &column;
        out.axis = {column.caption, column.unit};
        return true;
    }
    out.axis = {text.trimmed(), QString()};
    return evaluateExpression(drive, text, out.computed, fault);
}

} // namespace

QString TScatterAxis::label() const
{
    return nameWithUnit(caption, unit);
}

std::optional<TScatterData> makeScatter(const TDrive &drive, const QString &x, const QString &y, const QString &z,
                                        const QString &filter, TExprFault *fault, QString *which)
{
    TExprFault ownFault;
    TExprFault &f = fault ? *fault : ownFault;
    TAxisValues ax, ay, az;
    const struct {
        const QString &text;
        TAxisValues &values;
        const char *name;
    } axes[] = {{x, ax, "X"}, {y, ay, "Y"}, {z, az, "Z"}};
    for (const auto &a : axes) {
        if (!axisValues(drive, a.text, a.values, &f)) {
            if (which)
                *which = QString::fromLatin1(a.name);
            return std::nullopt;
        }
    }
    std::vector<quint8> keep;
    if (!filterRows(drive, filter, keep, &f)) {
        if (which)
            *which = QStringLiteral("filter");
        return std::nullopt;
    }

    TScatterData data;
    data.name = drive.source;
    data.x = ax.axis;
    data.y = ay.axis;
    data.z = az.axis;
    data.timeUnit = drive.timeUnit;
    data.clockAtZero = drive.clockAtZero();
    data.filter = filter.trimmed();
    const qsizetype rows = drive.rowCount();
    const bool answers = qsizetype(drive.answered.size()) == rows;
    for (qsizetype row = 0; row < rows; ++row) {
        if (row < qsizetype(keep.size()) && !keep[size_t(row)])
            continue;
        // A row in which the box did not answer holds no value, whatever an expression
        // would make of it.
        if (answers && !drive.answered[size_t(row)])
            continue;
        const double vx = ax.at(row), vy = ay.at(row), vz = az.at(row);
        if (!std::isfinite(vx) || !std::isfinite(vy) || !std::isfinite(vz))
            continue;
        data.xs.push_back(vx);
        data.ys.push_back(vy);
        data.zs.push_back(vz);
        data.t.push_back(drive.seconds[size_t(row)]);
        data.rows.push_back(row);
    }
    return data;
}

TScatterChoice defaultScatterChoice(const TDrive &drive)
{
    TScatterChoice choice;
    const auto identifierOf = [&drive](const QString &caption) {
        const int c = drive.find(caption);
        return c < 0 ? QString() : drive.columns[size_t(c)].identifier;
    };
    choice.x = identifierOf(QStringLiteral("RPM"));
    choice.y = identifierOf(QStringLiteral("Load"));
    // The box fills one of its two lambda columns, by how its lambda is measured: the one
    // with numbers colours the plot; failing that, the first.
    for (const TDriveColumn &column : drive.columns) {
        if (column.caption.compare(QLatin1String("Lambda"), Qt::CaseInsensitive) != 0)
            continue;
        if (choice.z.isEmpty())
            choice.z = column.identifier;
        if (column.holdsNumber()) {
            choice.z = column.identifier;
            break;
        }
    }
    return choice;
}
