#include "statuscondition.h"

#include "expressions.h"
#include "identifiers.h"
#include "recordingcolumns.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

namespace {

// Two rows of a recording's value columns: the previous answered cycle and this one, so
// that a rate has the row before it.
TDrive statusDrive()
{
    TDrive drive;
    drive.timeUnit = QStringLiteral("s");
    drive.seconds.assign(2, 0.0);
    drive.answered.assign(2, 0);
    for (const TRecordingValueColumn &c : recordingValueColumns()) {
        TDriveColumn column;
        column.name = c.name;
        column.caption = c.caption;
        column.unit = c.unit;
        column.doubles.assign(2, kMissing);
        drive.columns.push_back(std::move(column));
    }
    assignIdentifiers(drive);
    return drive;
}

struct ConditionState {
    TDrive drive;
    QString text;
    std::vector<double> out;
};

} // namespace

TCycleCondition compileStatusCondition(const QString &text)
{
    TCycleCondition condition;
    auto state = std::make_shared<ConditionState>();
    state->drive = statusDrive();
    state->text = text.trimmed();
    if (state->text.isEmpty()) {
        condition.fault = QCoreApplication::translate("TCycleCondition", "Betingelsen er tom.");
        return condition;
    }
    if (const std::optional<TExprFault> fault = checkExpression(state->drive, state->text)) {
        condition.fault = fault->text();
        return condition;
    }
    condition.holds = [state](bool answered, const TRecordingValues &values, qint64 ms) {
        if (!answered)
            return false;
        TDrive &d = state->drive;
        d.seconds[1] = double(ms) / 1000.0;
        d.answered[1] = 1;
        for (size_t c = 0; c < d.columns.size(); ++c)
            d.columns[c].doubles[1] = values[c];
        const bool ok = evaluateExpression(d, state->text, state->out);
        // This cycle is the row before the next one.
        d.seconds[0] = d.seconds[1];
        d.answered[0] = 1;
        for (TDriveColumn &column : d.columns)
            column.doubles[0] = column.doubles[1];
        // A missing value (NaN) or zero is "does not hold".
        return ok && state->out.size() == 2 && state->out[1] != 0 && state->out[1] == state->out[1];
    };
    return condition;
}
