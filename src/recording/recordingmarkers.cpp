#include "recordingmarkers.h"

#include <QHash>

QString markerNoteText(const QString &note)
{
    QString out = note;
    for (QChar &c : out) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return out.trimmed();
}

QString joinMarkerNotes(const QStringList &notes)
{
    QStringList kept;
    for (const QString &note : notes) {
        if (const QString text = markerNoteText(note); !text.isEmpty())
            kept << text;
    }
    return kept.join(QLatin1String(kMarkerNoteSeparator));
}

namespace {

const QString &userMarkerWord()
{
    static const QString word = QStringLiteral("Markør ");
    return word;
}

// Whether a user's marker, "Markør <n>", begins at `at`: its number and where it ends.
bool userMarkerAt(const QString &text, qsizetype at, int &number, qsizetype &end)
{
    if (!QStringView(text).mid(at).startsWith(userMarkerWord()))
        return false;
    qsizetype i = at + userMarkerWord().size();
    const qsizetype first = i;
    number = 0;
    while (i < text.size() && i - first < 9 && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9'))
        number = number * 10 + (text[i++].unicode() - '0');
    end = i;
    return i > first;
}

// Where the next note after the one beginning at `at` begins; -1 after the last.
qsizetype nextNote(const QString &text, qsizetype at)
{
    const qsizetype separator = text.indexOf(QLatin1String(kMarkerNoteSeparator), at);
    return separator < 0 ? -1 : separator + 2;
}

// A user's note, "Markør <n>: <note>", beginning at `at`: its number, and where the note
// after ": " begins.
bool userNoteAt(const QString &text, qsizetype at, int &number, qsizetype &noteStart)
{
    qsizetype end = 0;
    if (!userMarkerAt(text, at, number, end) || !QStringView(text).mid(end).startsWith(QLatin1String(": ")))
        return false;
    noteStart = end + 2;
    return true;
}

// A user's marker alone, "Markør <n>", as a whole note beginning at `at`; its end.
bool bareMarkerAt(const QString &text, qsizetype at, int &number, qsizetype &end)
{
    return userMarkerAt(text, at, number, end)
        && (end == text.size() || QStringView(text).mid(end).startsWith(QLatin1String(kMarkerNoteSeparator)));
}

// Where the first user's note of a marker begins; it runs to the end, as a note may hold
// "; " itself. -1: none.
qsizetype userNoteIn(const QString &text, int &number, qsizetype &noteStart)
{
    for (qsizetype at = text.isEmpty() ? -1 : 0; at >= 0; at = nextNote(text, at)) {
        if (userNoteAt(text, at, number, noteStart))
            return at;
    }
    return -1;
}

// Where the note "Markør <number>" alone begins before `before`, and where it ends; -1: none.
qsizetype bareMarkerIn(const QString &text, int number, qsizetype before, qsizetype &end)
{
    for (qsizetype at = text.isEmpty() ? -1 : 0; at >= 0 && at < before; at = nextNote(text, at)) {
        int n = 0;
        if (bareMarkerAt(text, at, n, end) && n == number)
            return at;
    }
    return -1;
}

} // namespace

QString cutMarkerNote(const QString &text)
{
    if (text.size() <= kMarkerNoteMaxLength)
        return text;
    qsizetype keep = kMarkerNoteMaxLength;
    if (text[keep - 1].isHighSurrogate())
        --keep; // never half a character
    return text.left(keep) + QChar(0x2026);
}

QString userMarkerText(int number, const QString &note)
{
    const QString text = cutMarkerNote(markerNoteText(note));
    const QString marker = userMarkerWord() + QString::number(number);
    return text.isEmpty() ? marker : marker + QLatin1String(": ") + text;
}

QString withUserNote(const QString &marker, const QString &note)
{
    int number = 0;
    qsizetype noteStart = 0;
    if (userNoteAt(note, 0, number, noteStart)) {
        qsizetype ownStart = 0;
        int ownNumber = 0;
        const qsizetype own = userNoteIn(marker, ownNumber, ownStart);
        qsizetype end = 0;
        if (const qsizetype at = bareMarkerIn(marker, number, own < 0 ? marker.size() : own, end); at >= 0)
            return QString(marker).replace(at, end - at, note);
    }
    return joinMarkerNotes({marker, note});
}

QString guardedMarkerField(const QString &text)
{
    if (text.isEmpty())
        return text;
    switch (text.front().unicode()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r':
    case '\'': return QLatin1Char('\'') + text;
    default: return text;
    }
}

QString unguardedMarkerField(const QString &field)
{
    return field.startsWith(QLatin1Char('\'')) ? field.mid(1) : field;
}

QString markerFromField(const QString &field)
{
    const QString text = markerNoteText(unguardedMarkerField(field.trimmed()));
    int number = 0;
    qsizetype noteStart = 0;
    const qsizetype userNote = userNoteIn(text, number, noteStart);
    const qsizetype headEnd = userNote < 0 ? text.size() : qMax<qsizetype>(userNote - 2, 0);
    // The notes before a user's note, each cut, and no more of them than a row has.
    QString out;
    int notes = 0;
    for (qsizetype at = headEnd > 0 ? 0 : -1; at >= 0 && at < headEnd; at = nextNote(text, at)) {
        if (notes == kMostMarkerNotes) {
            out += QLatin1String(kMarkerNoteSeparator) + QChar(0x2026);
            break;
        }
        const qsizetype next = nextNote(text, at);
        const qsizetype end = next < 0 || next - 2 > headEnd ? headEnd : next - 2;
        if (notes++ > 0)
            out += QLatin1String(kMarkerNoteSeparator);
        out += cutMarkerNote(text.mid(at, end - at));
    }
    if (userNote >= 0) {
        if (userNote > 0)
            out += QLatin1String(kMarkerNoteSeparator);
        out += QStringView(text).mid(userNote, noteStart - userNote);
        out += cutMarkerNote(text.mid(noteStart));
    }
    return out;
}

void settleMarkerNoteTexts(const std::vector<QString *> &texts)
{
    QHash<int, size_t> alone; // a marker's number: the row that holds it alone, awaiting its note
    for (size_t i = 0; i < texts.size(); ++i) {
        QString &text = *texts[i];
        int number = 0;
        qsizetype noteStart = 0;
        qsizetype userNote = userNoteIn(text, number, noteStart);
        if (userNote >= 0) {
            if (const auto marked = alone.constFind(number); marked != alone.cend()) {
                QString &earlier = *texts[*marked];
                int ignored = 0;
                qsizetype ignoredStart = 0;
                const qsizetype earlierNote = userNoteIn(earlier, ignored, ignoredStart);
                qsizetype end = 0;
                const qsizetype at = bareMarkerIn(earlier, number, earlierNote < 0 ? earlier.size() : earlierNote, end);
                if (at >= 0) {
                    earlier.replace(at, end - at, text.mid(userNote));
                    text.truncate(qMax<qsizetype>(userNote - 2, 0));
                    userNote = -1;
                }
                alone.erase(marked);
            }
        }
        // This row's markers alone, before a note it keeps.
        const qsizetype before = userNote < 0 ? text.size() : userNote;
        for (qsizetype at = text.isEmpty() ? -1 : 0; at >= 0 && at < before; at = nextNote(text, at)) {
            qsizetype end = 0;
            if (bareMarkerAt(text, at, number, end))
                alone.insert(number, i);
        }
    }
}
