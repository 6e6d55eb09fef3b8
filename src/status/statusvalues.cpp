/*
 * Builds the numeric columns of a status record from the monitor's rows, then fills them for each
 * record. statusColumns walks the rows once. It gives each field one column for the row's
 * converter, plus one more where that converter has negatives, and takes the names from
 * recordingValueColumns in that same order. statusValues reads each column's field and keeps the
 * number only where the converter that shows it matches the column.
 */
#include "statusvalues.h"

#include <limits>

namespace {

// Marks a column this record does not fill, so it cannot pass for a real zero.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

} // namespace

const std::array<TStatusColumn, kStatusColumnCount> &statusColumns()
{
    // Built once, on first use, by a function-local static. The asserts check that the rows yield
    // exactly kStatusColumnCount columns.
    static const std::array<TStatusColumn, kStatusColumnCount> columns = [] {
        std::array<TStatusColumn, kStatusColumnCount> out;
        const auto &names = recordingValueColumns();
        int n = 0;
        const auto &rows = statusRows();
        for (int row = 0; row < kStatusRowCount; ++row) {
            const TStatusRow &r = rows[size_t(row)];
            const int fields = r.secondOffset >= 0 ? 2 : 1;
            const std::optional<TStatusConverter> negatives = statusConversion(r.converter).negatives;
            int part = 0;
            for (int field = 0; field < fields; ++field) {
                // Example: a one-field row with negatives gives part 0 for its own converter and
                // part 1 for the negatives. A two-field row without negatives gives part 0 and
                // part 1, one per field.
                for (const std::optional<TStatusConverter> quantity : {std::optional(r.converter), negatives}) {
                    if (!quantity)
                        continue;
                    Q_ASSERT(n < kStatusColumnCount);
                    out[size_t(n)] = {names[size_t(n)].name, row, part++, field == 0 ? r.offset : r.secondOffset, *quantity};
                    ++n;
                }
            }
        }
        Q_ASSERT(n == kStatusColumnCount);
        return out;
    }();
    return columns;
}

TStatusValues statusValues(QByteArrayView record)
{
    const TStatusRecordBytes r(record);
    const auto &rows = statusRows();
    TStatusValues out;
    int n = 0;
    for (const TStatusColumn &c : statusColumns()) {
        const TStatusConverter converter = rows[size_t(c.row)].converter;
        const int raw = r.field(statusConversion(converter).type, c.offset);
        // A column holds its quantity only: lambda's volts or its air-fuel ratio.
        out[size_t(n++)] = statusConverterFor(converter, raw) == c.converter ? statusNumber(converter, raw) : kNoValue;
    }
    return out;
}

TStatusValues statusValues(const uchar *record)
{
    if (!record)
        return statusValues(QByteArrayView());
    return statusValues(QByteArrayView(record, kStatusRecordSize));
}

TStatusValues noStatusValues()
{
    return noRecordingValues();
}
