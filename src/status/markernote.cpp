/*
 * Runs the typed note of one marker. open() binds a marker number and writer, shows and focuses
 * the line, and starts the idle timer. Typing restarts the timer and cuts overlong text. Enter,
 * Esc or the timer end the note through finish(), which sends it only while the writer still
 * records. finish() then clears the state, and marker 0 means no note is open.
 */
#include "markernote.h"

#include "threadedrecordingwriter.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <utility>

TMarkerNote::TMarkerNote(QLineEdit *edit, QLabel *cutLabel, QObject *parent)
    : QObject(parent)
    , m_edit(edit)
    , m_cut(cutLabel)
    , m_idle(new QTimer(this))
{
    // The label's text is set once here; edited() only shows the label and finish() hides it.
    m_cut->setText(tr("Noten er kortet til %1 tegn").arg(kLength));
    m_idle->setSingleShot(true);
    m_idle->setInterval(kIdleMs);
    connect(m_idle, &QTimer::timeout, this, [this] { finish(true); });
    connect(m_edit, &QLineEdit::textEdited, this, &TMarkerNote::edited);
    m_edit->installEventFilter(this);
}

void TMarkerNote::open(TThreadedRecordingWriter *writer, int number)
{
    // A note still open is kept and sent to its own writer before the marker and writer are
    // overwritten.
    finish(true);
    m_marker = number;
    m_writer = writer;
    m_edit->clear();
    m_edit->setPlaceholderText(tr("Note til Markør %1 (Enter gemmer, Esc: ingen note)").arg(number));
    m_edit->show();
    m_edit->setFocus();
    m_idle->start();
}

void TMarkerNote::finish(bool keep)
{
    if (m_marker == 0)
        return;
    // The marker is cleared first, so any later call, such as the timer after Enter, returns at
    // once.
    const int number = std::exchange(m_marker, 0);
    if (TThreadedRecordingWriter *writer = std::exchange(m_writer, nullptr); writer && writer->isRecording())
        writer->setMarkerNote(number, keep ? m_edit->text() : QString());
    m_idle->stop();
    // Focus is read before hide(), which moves it away, and only then handed back to the window.
    const bool hadFocus = m_edit->hasFocus();
    m_edit->hide();
    m_edit->clear();
    m_cut->hide();
    if (hadFocus)
        m_edit->window()->setFocus();
}

void TMarkerNote::edited(const QString &text)
{
    m_idle->start();
    if (text.size() <= kLength)
        return;
    // A note longer than a recording keeps is cut here, where the user sees it, not later.
    const int cursor = m_edit->cursorPosition();
    m_edit->setText(text.left(kLength));
    // If the limit were 10, a paste that leaves the cursor at 14 puts it at 10, the end of the cut
    // text.
    m_edit->setCursorPosition(std::min(cursor, kLength));
    m_cut->show();
}

bool TMarkerNote::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        // Enter keeps the note, Esc leaves the marker without one; neither reaches the
        // window.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            finish(key != Qt::Key_Escape);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
