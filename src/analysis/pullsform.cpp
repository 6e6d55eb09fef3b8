/*
 * Lists the full-load pulls of every recording set in the source, one table row per pull, and
 * hands an overlay of the ticked rows to the Draw callback. findAll rebuilds m_pulls and m_setOf
 * in step, so pull i came from set m_setOf[i]. estimateAll then rebuilds m_powerCurves at the same
 * indices when a car is set. fillTable writes the rows, and setTicked sets the checks and calls
 * redraw, which picks power or column drawing from the Y text. Table row, m_pulls, m_setOf and
 * m_powerCurves indices must stay equal, which is why every change of pulls or car refills the
 * table. m_filling is raised while code writes the table, so those writes draw nothing.
 */
#include "pullsform.h"

#include "cardialog.h"
#include "carstore.h"
#include "driveread.h"
#include "expressions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The table's column indices in header order. ColumnCount sizes both the table and each row's text
// array, so a new column goes before it, in the header list and in fillTable's texts.
enum Column { File, Start, RpmFrom, RpmTo, Duration, Knock, PeakPower, PeakRpm, ColumnCount };

} // namespace

TPullsForm::TPullsForm(TAnalysisSource source, TAnalysisDialogs dialogs, Draw draw, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_source(std::move(source))
    , m_dialogs(std::move(dialogs))
    , m_draw(std::move(draw))
    , m_table(new QTableWidget(0, ColumnCount, this))
    , m_value(new QComboBox(this))
    , m_pedal(new QLineEdit(m_source.logs ? kLogPedalCondition : TPullSettings().pedal, this))
    , m_curves(new QCheckBox(tr("Fuldlastkurver"), this))
    , m_add(new QPushButton(tr("Tilføj optagelse\u2026"), this))
    , m_carButton(new QPushButton(tr("Bil\u2026"), this))
    , m_note(new QLabel(this))
{
    setObjectName(QStringLiteral("PullsForm"));
    setWindowTitle(tr("Træk \u2013 %1").arg(m_source.title));
    resize(640, 420);
    //: The pulls table's column headers: the file, the pull's start, its RPM from and to, its duration, how
    //: often it knocked, its greatest power and the RPM of that power.
    m_table->setHorizontalHeaderLabels({tr("Fil"), tr("Start"), tr("RPM fra"), tr("RPM til"), tr("Varighed [s]"),
                                        tr("Bankning"), tr("Største effekt [kW]"), tr("ved RPM")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setSectionResizeMode(File, QHeaderView::Stretch);
    // Editable with NoInsert: a typed expression is used as the Y value but never added to the
    // list.
    m_value->setEditable(true);
    m_value->setInsertPolicy(QComboBox::NoInsert);
    m_value->setToolTip(tr("Y: en kolonne eller kanal, eller et udtryk over deres navne"));
    m_pedal->setToolTip(tr("Pedalbetingelsen: de rækker, hvor den gælder, kan danne et træk"));
    m_curves->setToolTip(tr("Boksens og referencens fuldlastkurver fra sammenligningen, stiplede"));
    // Stays hidden until setCurvesOffered(true).
    m_curves->hide();
    m_note->setWordWrap(true);

    auto *form = new QFormLayout;
    form->addRow(tr("&Pedalbetingelse:"), m_pedal);
    if (m_source.logs) {
        // The logs hold no throttle switch: what stands in for it is said where it is set.
        auto *hint = new QLabel(tr("Loggene har ingen kontakt for fuld gas: et træk er, hvor potmeteret står på "
                                   "mindst 80 % af sin vandring."),
                                this);
        hint->setObjectName(QStringLiteral("PedalHint"));
        hint->setWordWrap(true);
        form->addRow(QString(), hint);
    }
    form->addRow(tr("&Y-værdi:"), m_value);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_carButton);
    m_carButton->setObjectName(QStringLiteral("CarButton"));
    m_carButton->setToolTip(
        tr("Bilen som effekt og moment regnes for: masse, luftmodstand, rullemodstand, lufttryk og hastighed"));
    buttons->addWidget(m_curves);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_table);
    layout->addWidget(m_note);
    layout->addLayout(buttons);

    // Items go in this order: the preferred values, then power and torque, then the first drive's
    // remaining identifiers with the preferred ones skipped. Index 0 is therefore the first
    // preferred value, or power when there is none.
    if (const TDrive *first = m_source.first()) {
        const QStringList preferred = preferredPullValues(*first);
        m_value->addItems(preferred);
        m_value->addItem(powerText());
        m_value->addItem(torqueText());
        for (const QString &id : first->identifiers())
            if (!preferred.contains(id))
                m_value->addItem(id);
    }
    m_value->setCurrentIndex(0);

    connect(m_add, &QPushButton::clicked, this, &TPullsForm::addClick);
    connect(m_carButton, &QPushButton::clicked, this, &TPullsForm::carClick);
    // Pulls are found anew only when the edit is left or confirmed, not on each keystroke.
    connect(m_pedal, &QLineEdit::editingFinished, this, &TPullsForm::findAll);
    connect(m_value, &QComboBox::currentTextChanged, this, &TPullsForm::redraw);
    connect(m_curves, &QCheckBox::toggled, this, &TPullsForm::redraw);
    // itemChanged also fires for every setItem and setCheckState made by code. m_filling screens
    // those out, so only a user's change in the File column redraws.
    connect(m_table, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling && item->column() == File)
            redraw();
    });
    // Fills the table, ticks the first lineRoom() rows and draws once before the window is shown.
    findAll();
}

QString TPullsForm::powerText()
{
    return tr("Effekt [kW]");
}

QString TPullsForm::torqueText()
{
    return tr("Moment [Nm]");
}

TPowerValue TPullsForm::powerValue(const QString &value) const
{
    // Power and torque are recognised by the same translated texts the combo was filled with; any
    // other text is drawn as a column or expression.
    return value == powerText() ? TPowerValue::Power : value == torqueText() ? TPowerValue::Torque : TPowerValue::None;
}

void TPullsForm::setCarPath(const QString &path)
{
    m_carPath = path;
    const TCarStoreRead read = loadCar(path);
    if (!read.ok()) {
        // A damaged car file is said, and "Bil…" will not write over it.
        if (m_dialogs.message)
            m_dialogs.message(tr("Bilen kan ikke læses:\n%1").arg(read.error));
        return;
    }
    // A read that succeeds without a car leaves m_car as it was.
    if (read.car)
        setCar(*read.car);
}

void TPullsForm::setCar(const TCar &car)
{
    m_car = car;
    // The ticks are read before fillTable replaces every item unchecked. The indices still fit
    // afterwards because a new car leaves m_pulls unchanged.
    const std::vector<int> before = ticked();
    estimateAll();
    fillTable();
    setTicked(before); // and drawn anew
}

void TPullsForm::carClick()
{
    // The dialog starts from the current car, or from a default TCar when none is set.
    TCarDialog dialog(m_car.value_or(TCar()), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TCar car = dialog.car();
    if (!car.problem().isEmpty())
        return; // the dialog takes no such car
    QString error;
    // Saves only when a path was set. A failed save is reported, and the car is still applied
    // below.
    if (!m_carPath.isEmpty() && !saveCar(m_carPath, car, &error) && m_dialogs.message)
        m_dialogs.message(tr("Bilen kan ikke gemmes:\n%1").arg(error));
    setCar(car); // used while the window is open, saved or not
}

void TPullsForm::estimateAll()
{
    // Cleared first, so without a car curves() is empty and fillTable leaves both peak columns
    // blank.
    m_powerCurves.clear();
    if (!m_car)
        return;
    for (size_t i = 0; i < m_pulls.size(); ++i)
        m_powerCurves.push_back(estimatePower(*m_source.sets[m_setOf[i]].drive, m_pulls[i], *m_car));
}

void TPullsForm::setCurvesOffered(bool offered)
{
    m_curves->setVisible(offered);
    // Unchecking emits toggled, and the resulting redraw has the full line room again.
    if (!offered && m_curves->isChecked())
        m_curves->setChecked(false);
}

int TPullsForm::lineRoom() const
{
    // Example: 8 lines with the curves drawn gives 8 - 2 = 6 pulls.
    return kGraphLines - (m_curves->isChecked() ? kCurveLines : 0);
}

void TPullsForm::addClick()
{
    // When there is no openFile handler or the file dialog is cancelled, nothing is added.
    const std::optional<QString> path = m_dialogs.openFile ? m_dialogs.openFile(QString(), tr("Optagelse|*.csv")) : std::nullopt;
    if (path)
        addRecording(*path);
}

bool TPullsForm::addRecording(const QString &path)
{
    TDriveRead read = readDrive(path);
    if (!read.ok()) {
        if (m_dialogs.message)
            m_dialogs.message(tr("Kan ikke tilføje optagelsen:\n%1: %2").arg(QFileInfo(path).fileName(), read.error));
        return false;
    }
    // The user's channels are appended before the drive is stored, so Y expressions over them also
    // work for this recording.
    applyChannels(*read.drive, m_channels);
    QString name = QFileInfo(path).fileName();
    read.drive->source = name;
    // The new set goes last. findAll walks the sets in order, so the earlier pulls keep their row
    // numbers and the new pulls follow them.
    m_source.sets.append({name, std::shared_ptr<TDrive>(std::move(read.drive))});
    // The pulls already listed keep their ticks; the new ones are ticked where there is room.
    const std::vector<int> before = ticked();
    const size_t old = m_pulls.size();
    findAll();
    std::vector<int> now = before;
    // Example: room 8, 3 rows ticked, 5 old pulls and 10 new ones gives ticks on rows 5 to 9, 8 in
    // all.
    for (size_t i = old; i < m_pulls.size() && int(now.size()) < lineRoom(); ++i)
        now.push_back(int(i));
    // Replaces the first-rows ticks that findAll just set, and draws again.
    setTicked(now);
    return true;
}

void TPullsForm::findAll()
{
    TPullSettings settings;
    // Only the pedal condition comes from the window; every other setting keeps its default.
    settings.pedal = m_pedal->text().trimmed();
    m_pulls.clear();
    m_setOf.clear();
    QString problem;
    for (int s = 0; s < m_source.sets.size(); ++s) {
        const TAnalysisSet &set = m_source.sets[s];
        TExprFault fault;
        std::optional<std::vector<TPull>> found = findPulls(*set.drive, settings, &fault);
        // A set whose condition cannot be evaluated adds no pulls. Only the last such failure is
        // kept for the note.
        if (!found) {
            problem = QStringLiteral("%1: %2").arg(set.name, fault.text());
            continue;
        }
        for (TPull &p : *found) {
            p.source = set.name;
            m_pulls.push_back(std::move(p));
            m_setOf.push_back(s);
        }
    }
    // Curves come before the table so the peak columns can be filled, and the table comes before
    // the ticks because setTicked writes into its items.
    estimateAll();
    fillTable();
    // Ticks the first lineRoom() rows; for example, 12 pulls with the curves drawn gives rows 0 to
    // 5.
    setTicked([this] {
        std::vector<int> first;
        for (int i = 0; i < int(m_pulls.size()) && i < lineRoom(); ++i)
            first.push_back(i);
        return first;
    }());
    // Set after setTicked's redraw, so the failure replaces whatever note the drawing left.
    if (!problem.isEmpty())
        setNote(problem);
}

void TPullsForm::fillTable()
{
    m_filling = true;
    m_table->setRowCount(int(m_pulls.size()));
    for (int r = 0; r < int(m_pulls.size()); ++r) {
        const TPull &p = m_pulls[size_t(r)];
        // A negative startTime means the pull has no clock time, so the start is given as seconds
        // into the recording.
        const QString start = p.startTime >= 0 ? pullClockTime(p) : QStringLiteral("%1 s").arg(p.startSeconds);
        // The peak power and its RPM once a car is set; a pull without a curve says why on hover.
        const TPowerCurve *curve = size_t(r) < m_powerCurves.size() ? &m_powerCurves[size_t(r)] : nullptr;
        const bool peak = curve && curve->ok();
        const QString texts[ColumnCount] = {p.source,
                                            start,
                                            QString::number(p.rpmFrom, 'f', 0),
                                            QString::number(p.rpmTo, 'f', 0),
                                            QString::number(p.duration, 'f', 1),
                                            QString::number(p.knockEvents),
                                            peak        ? QString::number(curve->peakKw, 'f', 1)
                                                : curve ? tr("ingen")
                                                        : QString(),
                                            peak ? QString::number(curve->peakKwRpm, 'f', 0) : QString()};
        for (int c = 0; c < ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            // Only the file cell is checkable; ticked and setTicked read and write the ticks in
            // this column alone.
            if (c == File)
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            else
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == PeakPower && curve && !curve->ok())
                item->setToolTip(curve->problem);
            m_table->setItem(r, c, item);
        }
    }
    m_filling = false;
}

std::vector<int> TPullsForm::ticked() const
{
    std::vector<int> out;
    for (int r = 0; r < m_table->rowCount(); ++r)
        if (m_table->item(r, File)->checkState() == Qt::Checked)
            out.push_back(r);
    return out;
}

TAnalysisSource TPullsForm::tickedSource() const
{
    // Marks each set once, however many of its pulls are ticked. Copying in set order then keeps
    // the sets in the order they were added.
    std::vector<bool> used(size_t(m_source.sets.size()), false);
    for (const int row : ticked())
        used[size_t(m_setOf[size_t(row)])] = true;
    TAnalysisSource out;
    for (int s = 0; s < m_source.sets.size(); ++s)
        if (used[size_t(s)])
            out.sets.append(m_source.sets[s]);
    out.title = m_source.title;
    return out;
}

void TPullsForm::setTicked(const std::vector<int> &rows)
{
    m_filling = true;
    for (int r = 0; r < m_table->rowCount(); ++r)
        m_table->item(r, File)->setCheckState(std::find(rows.begin(), rows.end(), r) != rows.end() ? Qt::Checked : Qt::Unchecked);
    m_filling = false;
    // Called after m_filling is cleared, since redraw returns at once while it is set.
    redraw();
}

void TPullsForm::setNote(const QString &text)
{
    m_note->setText(text);
}

QString TPullsForm::note() const
{
    return m_note->text();
}

void TPullsForm::redraw()
{
    // Skips the draws that table writes by fillTable or setTicked would trigger.
    if (m_filling)
        return;
    // Uses the combo's text rather than its index, so a typed expression counts as the value.
    const QString value = m_value->currentText().trimmed();
    TPullsOverlay overlay;
    overlay.value = value;
    overlay.curves = m_curves->isChecked();
    overlay.title = tr("Træk \u2013 %1").arg(m_source.title);
    // With no pulls at all, an empty overlay is drawn; the note's wording depends on whether there
    // is one recording or more.
    if (m_pulls.empty()) {
        drawNothing(overlay,
                    m_source.sets.size() > 1 ? tr("Ingen træk i disse optagelser.") : tr("Ingen træk i denne optagelse."));
        return;
    }
    if (const TPowerValue power = powerValue(value); power != TPowerValue::None)
        redrawPower(overlay, power);
    else
        redrawColumn(overlay);
}

// Whatever cannot be drawn leaves the graph empty, never showing pulls the list does not:
// the graph and the list always agree.
void TPullsForm::drawNothing(const TPullsOverlay &overlay, const QString &why)
{
    m_overlay = overlay;
    if (m_draw)
        m_draw(m_overlay);
    setNote(why);
}

void TPullsForm::drawWithNote(const TPullsOverlay &overlay, QString note)
{
    m_overlay = overlay;
    // Whatever note the Draw callback returns is added on its own line after this method's note.
    const QString drawn = m_draw ? m_draw(m_overlay) : QString();
    if (!drawn.isEmpty())
        note = note.isEmpty() ? drawn : note + QLatin1Char('\n') + drawn;
    setNote(note);
}

// The ticked pulls' power or torque curves, with the pulls that have none named in the note.
void TPullsForm::redrawPower(TPullsOverlay overlay, TPowerValue power)
{
    const std::vector<int> chosen = ticked();
    const int room = lineRoom();
    // Power and torque are estimated from the car, so without one the graph is left empty.
    if (!m_car) {
        drawNothing(overlay, tr("Effekt og moment regnes ud fra bilen: angiv den under \"Bil\u2026\"."));
        return;
    }
    overlay.valueLabel = overlay.value;
    overlay.valueCaption = power == TPowerValue::Power ? tr("Effekt") : tr("Moment");
    overlay.valueUnit = power == TPowerValue::Power ? QStringLiteral("kW") : QStringLiteral("Nm");
    QStringList without;
    // Only the first `room` ticked rows are drawn. Example: 10 ticked with room 6 draws the first
    // 6, and the note says 6 of 10.
    for (int i = 0; i < int(chosen.size()) && i < room; ++i) {
        const size_t row = size_t(chosen[size_t(i)]);
        // Indexed by table row, which holds because estimateAll ran for every pull once the car
        // was set.
        const TPowerCurve &curve = m_powerCurves[row];
        if (curve.ok())
            overlay.lines.push_back(powerLine(m_pulls[row], curve, power));
        else
            without << QStringLiteral("%1: %2").arg(pullLineName(m_pulls[row]), curve.problem);
    }
    QString note;
    if (int(chosen.size()) > room)
        note = tr("Grafen har plads til %1 træk: de første %1 af de %2 valgte er tegnet.")
                   .arg(QString::number(room), QString::number(chosen.size()));
    if (!without.isEmpty())
        note += (note.isEmpty() ? QString() : QStringLiteral("\n"))
            + tr("Ingen kurve for %1").arg(without.join(QStringLiteral("; ")));
    drawWithNote(overlay, note);
}

// The ticked pulls' lines of a column or an expression; one that cannot be read leaves
// the graph empty.
void TPullsForm::redrawColumn(TPullsOverlay overlay)
{
    const std::vector<int> chosen = ticked();
    const int room = lineRoom();
    TPullSettings settings;
    settings.pedal = m_pedal->text().trimmed();
    const QString value = overlay.value;
    for (int i = 0; i < int(chosen.size()) && i < room; ++i) {
        const int row = chosen[size_t(i)];
        const TDrive &drive = *m_source.sets[m_setOf[size_t(row)]].drive;
        TExprFault fault;
        // Called one pull at a time against the drive of that pull's own set, so a fault can name
        // the recording it came from.
        std::optional<std::vector<TPullLine>> line = pullLines(drive, {m_pulls[size_t(row)]}, value, settings, &fault);
        if (!line) {
            // A single pull that fails drops the lines already gathered, so the graph shows none
            // of them.
            overlay.lines.clear();
            drawNothing(overlay, tr("Y-værdi \"%1\" i %2: %3").arg(value, m_pulls[size_t(row)].source, fault.text()));
            return;
        }
        // The axis label is described from the first drawn pull's drive. When nothing is drawn,
        // the fallback below uses the first drive instead.
        if (overlay.valueLabel.isEmpty())
            describePullValue(drive, overlay);
        overlay.lines.push_back(std::move(line->front()));
    }
    if (overlay.valueLabel.isEmpty() && m_source.first())
        describePullValue(*m_source.first(), overlay);
    QString note;
    if (int(chosen.size()) > room)
        note = (overlay.curves ? tr("Grafen har plads til %1 træk ved siden af fuldlastkurverne: de første %1 af de %2 "
                                    "valgte er tegnet.")
                               : tr("Grafen har plads til %1 træk: de første %1 af de %2 valgte er tegnet."))
                   .arg(QString::number(room), QString::number(chosen.size()));
    drawWithNote(overlay, note);
}
