/*
 * Turns a status record into the monitor's row texts. Each row's field is read by its converter's
 * field type and formatted by statusText.
 */
#include "statustext.h"

QStringList statusTexts(QByteArrayView record)
{
    const TStatusRecordBytes r(record);
    QStringList texts;
    texts.reserve(kStatusRowCount);
    for (const TStatusRow &row : statusRows()) {
        const TStatusFieldType type = statusConversion(row.converter).type;
        QString text = statusText(row.converter, r.field(type, row.offset));
        // The undriven wheels show both wheels on one row.
        if (row.secondOffset >= 0)
            text += QStringLiteral(", ") + statusText(row.converter, r.field(type, row.secondOffset));
        texts << text;
    }
    return texts;
}

QStringList statusTexts(const uchar *record)
{
    if (!record)
        return statusTexts(QByteArrayView());
    // This overload always views a full kStatusRecordSize bytes, so the buffer must hold that
    // many.
    return statusTexts(QByteArrayView(record, kStatusRecordSize));
}
