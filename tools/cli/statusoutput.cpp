/*
 * Writes each status cycle either as tab-separated text blocks through a write-through file, or as
 * recording rows (CSV or JSON lines) through the recording writer. The format given at
 * construction decides which of the two members open, cycle, close and errorString use. A text
 * output still builds the writer, as CSV, but never calls it.
 */
#include "statusoutput.h"

#include "statustext.h"
#include "textescape.h"

#include <unistd.h>

std::optional<TStatusOutput::Format> TStatusOutput::formatNamed(const QString &name)
{
    if (name == QLatin1String("text"))
        return Format::Text;
    if (name == QLatin1String("csv"))
        return Format::Csv;
    if (name == QLatin1String("jsonl"))
        return Format::JsonLines;
    return std::nullopt;
}

TStatusOutput::TStatusOutput(Format format)
    : m_format(format)
    , m_writer(format == Format::JsonLines ? TRecordingFormat::JsonLines : TRecordingFormat::Csv)
{
}

bool TStatusOutput::open(const QString &path)
{
    const QString standardOutput = QStringLiteral("standard output");
    if (m_format == Format::Text) {
        if (path.isEmpty()) {
            m_text.attach(STDOUT_FILENO, standardOutput);
            return true;
        }
        return m_text.create(path);
    }
    return path.isEmpty() ? m_writer.startOn(STDOUT_FILENO, standardOutput) : m_writer.start(path);
}

bool TStatusOutput::cycle(const uchar *record, const QString &instead)
{
    if (m_format != Format::Text)
        return m_writer.addRow(m_rows.cycleRow(record != nullptr, record, m_writer.elapsedMs()));
    // The monitor's rows, "caption<TAB>text", and an empty line after the cycle.
    const auto &rows = statusRows();
    // The texts are indexed by the same row number as statusRows, so they must hold at least
    // kStatusRowCount entries.
    const QStringList texts = record ? statusTexts(record) : QStringList();
    QString block;
    for (int i = 0; i < kStatusRowCount; ++i) {
        block += QLatin1String(rows[size_t(i)].caption) + QLatin1Char('\t');
        // Values read from the record are escaped; the caller's `instead` text goes in as given.
        block += record ? escapedText(texts[i]) : instead;
        block += QLatin1Char('\n');
    }
    block += QLatin1Char('\n');
    return m_text.write(block.toUtf8());
}

void TStatusOutput::setStopDescriptor(int fd)
{
    // Both members take the descriptor; only the one the format picked ever waits on it.
    m_text.setStopDescriptor(fd);
    m_writer.setStopDescriptor(fd);
}

bool TStatusOutput::close()
{
    return m_format == Format::Text ? m_text.close() : m_writer.stop();
}

QString TStatusOutput::errorString() const
{
    return m_format == Format::Text ? m_text.errorString() : m_writer.errorString();
}
