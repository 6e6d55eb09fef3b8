// The plot window's comparison of two drives: a second recording laid over the replay in
// time, lined up by its start, a marker or a pull, moved with `[` and `]`.

#include "winplot.h"

#include "analysissource.h"
#include "graf.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The dialog that asks how the second recording is lined up with the first.
std::optional<TAlignment> askAlignment(QWidget *parent, const TAlignment &last)
{
    // A modal dialog on the stack; every widget is parented to it and goes with it. Cancel gives
    // nullopt.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("AlignmentDialog"));
    dialog.setWindowTitle(QCoreApplication::translate("TWinPlotForm", "Læg optagelserne op"));
    auto *kind = new QComboBox(&dialog);
    kind->setObjectName(QStringLiteral("AlignKind"));
    kind->addItem(QCoreApplication::translate("TWinPlotForm", "Ved starten"), int(TAlignment::Kind::Start));
    kind->addItem(QCoreApplication::translate("TWinPlotForm", "Ved en markør"), int(TAlignment::Kind::Marker));
    kind->addItem(QCoreApplication::translate("TWinPlotForm", "Ved starten af et træk"), int(TAlignment::Kind::Pull));
    auto *marker = new QLineEdit(last.marker, &dialog);
    marker->setObjectName(QStringLiteral("AlignMarker"));
    //: An example of a marker's text.
    marker->setPlaceholderText(QCoreApplication::translate("TWinPlotForm", "Bankning"));
    auto *pull = new QSpinBox(&dialog);
    pull->setObjectName(QStringLiteral("AlignPull"));
    // QSpinBox clamps setValue to this range, so a remembered pull outside 1 to 9999 shows as the
    // nearest limit.
    pull->setRange(1, 9999);
    pull->setValue(last.pull);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    auto *form = new QFormLayout(&dialog);
    form->addRow(QCoreApplication::translate("TWinPlotForm", "&Læg op:"), kind);
    form->addRow(QCoreApplication::translate("TWinPlotForm", "&Markørens tekst begynder med:"), marker);
    form->addRow(QCoreApplication::translate("TWinPlotForm", "&Træk nr.:"), pull);
    form->addRow(buttons);
    // The marker field is enabled only for Kind::Marker, and the pull field only for Kind::Pull.
    // OK stays disabled while a marker alignment has only blanks as its text, for example "  ".
    const auto enable = [&] {
        const auto k = TAlignment::Kind(kind->currentData().toInt());
        marker->setEnabled(k == TAlignment::Kind::Marker);
        pull->setEnabled(k == TAlignment::Kind::Pull);
        buttons->button(QDialogButtonBox::Ok)->setEnabled(k != TAlignment::Kind::Marker || !marker->text().trimmed().isEmpty());
    };
    // The dialog is the connections' context, so they end with it, and the lambda's references to
    // the local widgets never outlive them.
    QObject::connect(kind, &QComboBox::currentIndexChanged, &dialog, enable);
    QObject::connect(marker, &QLineEdit::textChanged, &dialog, enable);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Selecting the remembered kind may not emit currentIndexChanged when it is already current,
    // so enable() is also called directly.
    kind->setCurrentIndex(kind->findData(int(last.kind)));
    enable();
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // All three fields are kept whichever kind is chosen, so the next dialog offers the same
    // marker text and pull number again.
    TAlignment chosen;
    chosen.kind = TAlignment::Kind(kind->currentData().toInt());
    chosen.marker = marker->text().trimmed();
    chosen.pull = pull->value();
    return chosen;
}

// Why the recordings cannot be lined up, as the window says it.
QString alignProblem(const TAlignResult &r, const TAlignment &alignment, const QString &first, const QString &second)
{
    // Names the first recording when the problem is in drive 0, otherwise the second.
    const QString name = r.drive == 0 ? first : second;
    switch (r.problem) {
    case TAlignResult::Problem::NoMarker:
        return QCoreApplication::translate("TWinPlotForm", "Ingen markør i %1 begynder med »%2«.").arg(name, alignment.marker);
    case TAlignResult::Problem::NoPull:
        return QCoreApplication::translate("TWinPlotForm", "%1 har ikke træk nr. %2 (den har %3).")
            .arg(name)
            .arg(alignment.pull)
            .arg(r.pulls);
    case TAlignResult::Problem::PullFault:
        return QCoreApplication::translate("TWinPlotForm", "Trækkene i %1 kan ikke findes: %2").arg(name, r.fault.text());
    case TAlignResult::Problem::Empty:
        return QCoreApplication::translate("TWinPlotForm", "%1 har ingen rækker.").arg(name);
    case TAlignResult::Problem::None: break;
    }
    // Reached only for Problem::None, which callers never pass because they call this only after a
    // failed alignment.
    return {};
}

} // namespace

// Adding the action to the window as well as to the menu lets Ctrl+Shift+O work anywhere in this
// window. Realign and remove start disabled; drawReplay enables them while an overlay exists.
void TWinPlotForm::buildComparisonMenu(QMenu *file)
{
    QAction *add = file->addAction(tr("&Tilføj optagelse til sammenligning\u2026"));
    add->setObjectName(QStringLiteral("AddComparison"));
    add->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    add->setShortcutContext(Qt::WindowShortcut);
    addAction(add);
    connect(add, &QAction::triggered, this, &TWinPlotForm::AddComparisonClick);
    m_realignAction = file->addAction(tr("&Læg sammenligningen op\u2026"));
    m_realignAction->setObjectName(QStringLiteral("RealignComparison"));
    connect(m_realignAction, &QAction::triggered, this, &TWinPlotForm::RealignClick);
    m_removeComparisonAction = file->addAction(tr("&Fjern sammenligningen"));
    m_removeComparisonAction->setObjectName(QStringLiteral("RemoveComparison"));
    connect(m_removeComparisonAction, &QAction::triggered, this, &TWinPlotForm::RemoveComparisonClick);
    m_realignAction->setEnabled(false);
    m_removeComparisonAction->setEnabled(false);
}

// Draws the replay alone or with its overlay, in lanes or on one shared axis, then refreshes the
// comparison note. Realign and remove are enabled exactly when there is an overlay. Without a
// replay nothing is drawn and the actions keep their state.
void TWinPlotForm::drawReplay()
{
    if (!m_replay)
        return;
    const TReplayLayout layout = m_sharedAxis ? TReplayLayout::SharedAxis : TReplayLayout::Lanes;
    if (m_overlay)
        plotReplayOverlay(*m_replay, *m_overlay, plainTarget({}), layout, timeAxis());
    else
        plotReplay(*m_replay, plainTarget({}), layout, timeAxis());
    showComparisonNote();
    m_realignAction->setEnabled(bool(m_overlay));
    m_removeComparisonAction->setEnabled(bool(m_overlay));
}

// Always clears the subtitle first. With an overlay, the window title becomes "first / second". A
// subtitle is written only when fewer lines are overlaid than there are lanes. For example, with 8
// lanes and 6 overlaid it gives the 6-of-8 note, followed by the columns missing from the second
// recording or, if none are missing, the graph's 8-line limit.
void TWinPlotForm::showComparisonNote()
{
    TGrafModel &g = m_graf->model();
    g.Subtitle.clear();
    if (m_overlay && m_replay) {
        setWindowTitle(QStringLiteral("%1 / %2").arg(m_replay->title, m_overlay->name));
        const TReplayOverlay &o = *m_overlay;
        if (o.overlaid < o.lanes) {
            // The graph's eight lines, or columns the second recording does not have.
            g.Subtitle = (m_sharedAxis ? tr("%1 lagt over %2 af %3 linjer") : tr("%1 lagt over %2 af %3 spor"))
                             .arg(o.name)
                             .arg(o.overlaid)
                             .arg(o.lanes);
            if (!o.absent.isEmpty())
                g.Subtitle = tr("%1 (den har ikke %2)").arg(g.Subtitle, o.absent.join(QStringLiteral(", ")));
            else
                g.Subtitle = tr("%1 (grafen har 8 linjer)").arg(g.Subtitle);
        }
    }
    // Repaints so the cleared or new subtitle shows.
    m_graf->update();
}

void TWinPlotForm::AddComparisonClick()
{
    if (!m_replay || !m_replay->drive) {
        dialogs().message(tr("Åbn først en optagelse (Filer > Åbn optagelse\u2026); den anden lægges over den."));
        return;
    }
    // The file dialog starts at the last comparison, then the last recording, then the home folder
    // with a trailing slash.
    const QString start = m_lastComparison.isEmpty()
        ? (m_lastRecording.isEmpty() ? QDir::homePath() + QLatin1Char('/') : m_lastRecording)
        : m_lastComparison;
    const std::optional<QString> path = dialogs().openFile(start, tr("Statusoptagelse|*.csv"));
    if (!path)
        return;
    // When m_askAlignment is set it replaces the dialog, starting from the last alignment used.
    const std::optional<TAlignment> alignment =
        m_askAlignment ? m_askAlignment(m_lastAlignment) : askAlignment(this, m_lastAlignment);
    if (alignment)
        addComparison(*path, *alignment);
}

// Path and alignment are remembered before loading, so a failed attempt is still offered the next
// time. On failure the user is told why and the existing overlay is left untouched.
bool TWinPlotForm::addComparison(const QString &path, const TAlignment &alignment)
{
    if (!m_replay || !m_replay->drive) {
        dialogs().message(tr("Åbn først en optagelse (Filer > Åbn optagelse\u2026); den anden lægges over den."));
        return false;
    }
    m_lastComparison = path;
    m_lastAlignment = alignment;
    TDriveLoad read = loadDriveWithChannels(path);
    if (!read.drive) {
        dialogs().message(tr("Optagelsen kan ikke lægges over:\n%1").arg(read.error));
        return false;
    }
    // The same channels as the first recording, so a channel's lane gets its line too.
    applyChannels(*read.drive, storedChannels());
    const QString name = QFileInfo(path).fileName();
    TAlignResult result;
    // On failure makeOverlay leaves the reason in result, which alignProblem turns into the
    // message.
    std::unique_ptr<TReplayOverlay> overlay = makeOverlay(*m_replay, std::move(read.drive), name, alignment, &result);
    if (!overlay) {
        dialogs().message(alignProblem(result, alignment, m_replay->title, name));
        return false;
    }
    showComparison(std::move(overlay));
    return true;
}

// Ignores a null overlay or a missing replay. The old overlay is held in a local until drawing
// with the new one is done, then freed on return. The scatter and the pulls are cleared because
// the overlay belongs to the replay's time lines.
void TWinPlotForm::showComparison(std::unique_ptr<TReplayOverlay> overlay)
{
    if (!m_replay || !overlay)
        return;
    // The old lines go once the new ones are drawn.
    std::unique_ptr<TReplayOverlay> old = std::move(m_overlay);
    m_overlay = std::move(overlay);
    clearScatter();
    clearPulls();
    drawReplay();
    replayDrawn(true);
}

void TWinPlotForm::RealignClick()
{
    if (!m_overlay)
        return;
    const std::optional<TAlignment> alignment =
        m_askAlignment ? m_askAlignment(m_overlay->alignment) : askAlignment(this, m_overlay->alignment);
    if (alignment)
        realignComparison(*alignment);
}

// Aligns the two drives again without reloading. On success it stores the alignment and the new
// shift and resets movedMicros, so earlier `[`/`]` moves are dropped. On failure it reports the
// problem and the overlay keeps its old place.
bool TWinPlotForm::realignComparison(const TAlignment &alignment)
{
    if (!m_overlay || !m_replay)
        return false;
    const TAlignResult result = alignDrives(*m_replay->drive, *m_overlay->drive, alignment);
    if (!result.ok()) {
        dialogs().message(alignProblem(result, alignment, m_replay->title, m_overlay->name));
        return false;
    }
    m_lastAlignment = alignment;
    m_overlay->alignment = alignment;
    m_overlay->alignedShift = *result.shift;
    m_overlay->movedMicros = 0;
    clearScatter();
    clearPulls();
    drawReplay();
    replayDrawn(true);
    return true;
}

void TWinPlotForm::RemoveComparisonClick()
{
    if (!m_overlay)
        return;
    // m_overlay is null during the redraw, while the old overlay's data lives until this function
    // returns.
    std::unique_ptr<TReplayOverlay> old = std::move(m_overlay);
    redrawReplayKeepingRange();
}

// rows is the step and its sign the direction; seconds chooses second-sized steps over rows, as
// moveOverlay applies them.
void TWinPlotForm::moveComparison(int rows, bool seconds)
{
    // Only while the replay's time lines are shown: a scatter or the pulls have no time.
    if (!m_overlay || !m_replay || !m_scatter.empty() || !m_pullLines.empty())
        return;
    moveOverlay(*m_overlay, rows, seconds);
    // Only the overlay's shift in the graph model is updated, inside hostChange, rather than the
    // whole replay being redrawn.
    m_graf->hostChange([this] { updateOverlayShift(*m_replay, *m_overlay, m_graf->model()); });
    replayDrawn(true); // the statistics take the second recording's rows where they lie now
}

// Returns true only when the key moved the comparison. Ctrl, Alt or Meta combinations pass on to
// other handlers. For example, `]` gives moveComparison(1, false), and Shift+`[` gives (-1, true).
// The event is accepted even when moveComparison does nothing because a scatter or the pulls are
// shown.
bool TWinPlotForm::comparisonKey(QKeyEvent *event)
{
    if (!m_overlay || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    // Shift with a bracket gives a brace on many keyboards: a brace is the bracket with Shift.
    const int key = event->key();
    const bool back = key == Qt::Key_BracketLeft || key == Qt::Key_BraceLeft;
    const bool forth = key == Qt::Key_BracketRight || key == Qt::Key_BraceRight;
    if (!back && !forth)
        return false;
    const bool seconds = (event->modifiers() & Qt::ShiftModifier) || key == Qt::Key_BraceLeft || key == Qt::Key_BraceRight;
    moveComparison(forth ? 1 : -1, seconds);
    event->accept();
    return true;
}
