#pragma once

#include "recordingcolumns.h"

#include <QString>
#include <QStringList>

#include <vector>

// The marker column of a recording: the notes placed on a row (a knock, a value leaving its
// band, a moment the user marked), joined by "; "; empty in CSV and null in JSON for a row
// without one. Its text never holds a line break or another control character (each
// becomes a blank), so every row stays one line. In CSV a text that a spreadsheet would run
// as a formula (beginning with =, +, -, @, a tab or a CR) is written with a ' in front, and
// so is one that begins with ' itself; every reader takes that ' off again. JSON lines need
// no such guard.
//
// A moment the user marks is written on its row at once as "Markør <n>" (n counting the
// user's markers of the recording). Its note is typed while the recording goes on, and is
// written on the row being recorded when it is given, as "Markør <n>: <note>", always the
// last note of that row. A reader puts such a note back on the row that holds
// "Markør <n>" alone (settleMarkerNotes), so the replay shows it where the moment was.

// Between two notes of one row's marker.
inline constexpr char kMarkerNoteSeparator[] = "; ";

// The longest note the monitor takes typed; a note read from a file (or handed to a
// writer) that is longer is cut there and ends in "…". A row's marker holds at most
// kMostMarkerNotes notes before a user's note; more are cut off the same way.
inline constexpr int kMarkerNoteMaxLength = 200;
inline constexpr int kMostMarkerNotes = 64;
static_assert(kMostMarkerNotes >= kRecordingValueCount + 3, "every value's crossing, two knocks and a marker");

// A note as a marker holds it: every control character a blank, blanks at the ends cut.
QString markerNoteText(const QString &note);
// The notes of one row as its marker's text, each cleaned as above, the empty ones left out.
QString joinMarkerNotes(const QStringList &notes);
// `text` cut to kMarkerNoteMaxLength characters, with "…" after it when it was longer.
QString cutMarkerNote(const QString &text);

// The user's marker `number`: "Markør 3", or with its note "Markør 3: ved 4000" (the note
// cleaned and cut as above; a blank note is none).
QString userMarkerText(int number, const QString &note = {});

// A row's marker with one more note: a user's note "Markør <n>: <note>" takes the place
// of "Markør <n>" alone where the row holds that; any other note goes last.
QString withUserNote(const QString &marker, const QString &note);

// The marker's text as the CSV field holds it, guarded against being run as a formula,
// and back again (one ' taken off the front).
QString guardedMarkerField(const QString &text);
QString unguardedMarkerField(const QString &field);

// A row's marker as a reader keeps it from its field as the file has it (unquoted): the
// guard taken off, control characters blanks, every note cut to kMarkerNoteMaxLength (a
// user's note after its "Markør <n>: "), and no more than kMostMarkerNotes notes before a
// user's note. Empty for a row without one.
QString markerFromField(const QString &field);

// Puts every user's note written after its marker back on the marked row: a row whose
// marker ends in "Markør <n>: <note>", with an earlier row that holds "Markør <n>" alone,
// gives that earlier row "Markør <n>: <note>" in its place and loses it itself. A note
// without such an earlier row stays where it is. `texts` are the rows' markers in the order
// of their rows; a marker left empty has no note any more.
void settleMarkerNoteTexts(const std::vector<QString *> &texts);
// The same over a reader's markers (anything with `row` and `text`, in row order); the rows
// left without a note are taken out.
template <typename Marker> void settleMarkerNotes(std::vector<Marker> &markers)
{
    std::vector<QString *> texts;
    texts.reserve(markers.size());
    for (Marker &m : markers)
        texts.push_back(&m.text);
    settleMarkerNoteTexts(texts);
    std::erase_if(markers, [](const Marker &m) { return m.text.isEmpty(); });
}
