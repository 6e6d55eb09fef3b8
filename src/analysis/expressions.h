#pragma once

#include "drive.h"

#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// Computed channels and filters over a drive's rows, written as expressions over the
// columns' identifiers (muparser's syntax: + - * / ^, comparisons, && ||, ?:, sin, abs,
// min, max...). `d_<identifier>` is the rate of change per second of a column from the
// previous answered row; it is computed only when an expression uses it. A value an
// expression uses that is missing makes the result missing, and so does a row in which the
// box did not answer.

struct TExprFault {
    Q_DECLARE_TR_FUNCTIONS(TExprFault)

public:
    QString message;     // for the user: "ukendt navn \"Foo\"", or the parser's fault in our words
    int position = -1;   // 0-based character in the expression, when known
    QString name;        // the unknown identifier, when that is the fault
    bool placed = false; // `message` says the position itself

    // "ukendt navn "Foo" ved position 3" and the like, as one line.
    QString text() const;
};

struct TChannelDef {
    QString name;
    QString unit;
    QString expression;

    bool operator==(const TChannelDef &) const = default;
};

// "InjDuty [%] = Injector_Time * RPM / 1200" -> name, unit, expression. The unit is
// optional. Nothing, with `error` set, when the text is not of that shape.
std::optional<TChannelDef> parseChannelText(const QString &text, QString *error = nullptr);
// The channel as that text again.
QString channelText(const TChannelDef &channel);

// Whether the expression can be evaluated on this drive: nothing when it can, else the fault.
std::optional<TExprFault> checkExpression(const TDrive &drive, const QString &expression);

// The expression's value for every row into `out` (resized to the row count). False, with
// `fault` set, when it cannot be evaluated.
bool evaluateExpression(const TDrive &drive, const QString &expression, std::vector<double> &out, TExprFault *fault = nullptr);

// Appends each channel as a computed column (a later channel may use an earlier one).
// False, with `fault` and `which` (the channel's name) set, at the first that cannot be
// computed; the channels before it stay appended. A channel whose identifier is taken is a
// fault.
bool addChannels(TDrive &drive, const QList<TChannelDef> &channels, TExprFault *fault = nullptr, QString *which = nullptr);

// The computed columns of the user's channels, made anew: the drive's computed columns are
// removed and each channel is appended that can be computed on this drive (a later one may
// use an earlier one). A channel that cannot (a column it names is not in this drive, its
// name is taken) is left out and named in `skipped` with why, one line each.
void applyChannels(TDrive &drive, const QList<TChannelDef> &channels, QStringList *skipped = nullptr);

// A drive with the columns (names, units, identifiers) of `drive` and no rows: what an
// expression is checked against while it is typed, without copying the data.
TDrive driveColumnsOnly(const TDrive &drive);

// `keep[row]` is 1 where the condition holds, 0 where it is false or a value it needs is
// missing. An empty condition keeps every row.
bool filterRows(const TDrive &drive, const QString &condition, std::vector<quint8> &keep, TExprFault *fault = nullptr);
