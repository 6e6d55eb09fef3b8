#pragma once

// The header line of a recording made by hand, its names taken from the column table the
// writer and the reader use, so a test's recording has the columns the program writes
// today. A test that means a damaged, old or unusual header types it itself.

#include "recordingcolumns.h"

#include <QByteArray>
#include <QStringList>

#include <initializer_list>

enum class TMarkerColumn { Without, With };

// The columns every recording begins with, before its values: "Time,Elapsed [s],Answered".
inline QByteArray recordingLeadingColumns()
{
    return QByteArray(kRecordingTimeName) + ',' + kRecordingElapsedName + ',' + kRecordingAnsweredName;
}

// "Time,Elapsed [s],Answered," then the value columns of each caption in `captions`, in
// that order (a caption two columns share, as Lambda's volts and air-fuel ratio, gives both
// in the table's order), and the marker column last when asked. A caption the table does
// not know ends the test program: the header would not be the program's.
inline QByteArray recordingHeader(std::initializer_list<const char *> captions, TMarkerColumn marker = TMarkerColumn::Without)
{
    QStringList names;
    for (const char *caption : captions) {
        const qsizetype before = names.size();
        for (const TRecordingValueColumn &c : recordingValueColumns())
            if (c.caption == QLatin1String(caption))
                names << c.name;
        if (names.size() == before)
            qFatal("recordingHeader: no value column is captioned \"%s\"", caption);
    }
    if (marker == TMarkerColumn::With)
        names << QString::fromLatin1(kRecordingMarkerName);
    QByteArray header = recordingLeadingColumns();
    for (const QString &name : names)
        header += ',' + name.toUtf8();
    return header + '\n';
}
