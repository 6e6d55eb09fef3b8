#pragma once

#include "cyclerows.h"
#include "recordingwriter.h"
#include "writethroughfile.h"

#include <QString>
#include <optional>

// Where `vindra-cli status` puts its cycles: the monitor's rows as text, or a recording as
// CSV or as JSON lines, on standard output or in a file. Every cycle is written through
// (to the disk, for a file) before the next request goes out, so a run that is killed
// loses at most the cycle in progress. The first write failure ends the output and keeps
// its text.
class TStatusOutput
{
public:
    enum class Format { Text, Csv, JsonLines };
    // "text", "csv" or "jsonl"; nothing for any other name.
    static std::optional<Format> formatNamed(const QString &name);

    explicit TStatusOutput(Format format);

    // Opens `path`, created or emptied, or standard output when it is empty; a CSV
    // recording writes its header here.
    bool open(const QString &path);
    // The bands whose crossings a recording marks.
    void setLimits(const TStatusLimits &limits) { m_rows.setLimits(limits); }
    // One cycle: the values of a whole reply's status record, or, when `record` is null,
    // a cycle without one (the text shows `instead` in place of every value, a recording
    // a row whose box did not answer).
    bool cycle(const uchar *record, const QString &instead);
    // Ends the output and closes a file; false if that failed.
    bool close();
    // A write waiting for its reader gives up once `fd` turns readable (a stop signal);
    // see TWriteThroughFile::setStopDescriptor.
    void setStopDescriptor(int fd);

    QString errorString() const;

private:
    Format m_format;
    TWriteThroughFile m_text;
    TRecordingWriter m_writer;
    TCycleRows m_rows; // the cycles as a recording's rows, with their automatic markers
};
