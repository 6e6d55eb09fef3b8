#include "statmonitor.h"

#include "boxsession.h"
#include "fittingfont.h"
#include "limitsdialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDateTime>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <utility>

TStat::TStat(TBoxSession &box, QWidget *parent, TFormTime formTime)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_box(box)
    , m_poller(box)
{
    setObjectName(QStringLiteral("Stat"));
    setWindowTitle(tr("Monitor KVD"));
    setModal(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(16);
    setFont(f);
    if (formTime == TFormTime::Now)
        buildForm();

    // Ticks while the program runs; a tick does nothing while the monitor is hidden.
    // Precise, so that a recording's rows come at an even pace.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TStat::Timer1Timer);
    Timer1->start();
}

void TStat::buildForm()
{
    if (formBuilt())
        return;
    m_form.build(this, this);
    m_note = new TMarkerNote(MarkerNote, MarkerNoteCut, this);
    m_limits = new TLimitsPresenter(m_form, this);
    m_auto = new TAutoRecordPanel(m_form, this);
    connectParts();
    m_flashTimer = new QTimer(this);
    m_flashTimer->setSingleShot(true);
    connect(m_flashTimer, &QTimer::timeout, this, [this] { showRecording(); });
    m_limits->setLimits(m_limits->limits());
    m_auto->show();
    showRecording();
    const QScreen *screen = QGuiApplication::primaryScreen();
    m_form.arrangeFor(this, screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    if (FormBuilt)
        FormBuilt();
}

TStat &TStat::built() const
{
    auto *self = const_cast<TStat *>(this);
    self->buildForm();
    return *self;
}

void TStat::setVisible(bool visible)
{
    if (visible)
        buildForm(); // its children must be there before it shows
    QDialog::setVisible(visible);
}

TStat::~TStat() = default;

void TStat::connectParts()
{
    connect(RecordButton, &QPushButton::clicked, this, [this] { betweenCycles([this] { RecordClick(); }); });
    connect(MarkerButton, &QPushButton::clicked, this, &TStat::MarkerClick);
    connect(LimitsButton, &QPushButton::clicked, this, &TStat::LimitsClick);
    connect(AutoCheck, &QCheckBox::clicked, this, [this](bool on) {
        betweenCycles([this, on] {
            if (on)
                armAutoRecord();
            else
                disarmAutoRecord();
        });
    });
    connect(AutoCondition, &QLineEdit::returnPressed, this, [this] { betweenCycles([this] { armAutoRecord(); }); });
    connect(AutoFolderButton, &QPushButton::clicked, this, [this] { betweenCycles([this] { AutoFolderClick(); }); });

    // Every recording marks the crossings of the limits; the program's chart draws them.
    m_limits->message = [this](const QString &text) { messageLater(text); };
    connect(m_limits, &TLimitsPresenter::changed, this, [this](const TStatusLimits &limits) {
        m_control.setLimits(limits);
        m_auto->record().setLimits(limits);
        emit limitsChanged(limits);
    });

    // Auto-recording reaches the program's wiring through the monitor's hooks, as they are
    // when it asks.
    m_auto->compile = [this](const QString &text) {
        return CompileCondition ? std::optional<TCycleCondition>(CompileCondition(text)) : std::nullopt;
    };
    m_auto->chooseFolder = [this](const QString &start) { return ChooseFolder ? ChooseFolder(start) : std::nullopt; };
    m_auto->folderArmed = [this](const QString &folder) {
        if (AutoFolderArmed)
            AutoFolderArmed(folder);
    };
    m_auto->message = [this](const QString &text) { messageLater(text); };
    m_auto->manualRecording = [this] { return isRecording(); };
    m_auto->startFolder = [this] { return m_control.lastFolder(); };
    m_auto->fileEnding = [this] {
        if (m_note->writer() == &m_auto->record().writer())
            m_note->finish(true);
    };
}

void TStat::ShowStatus()
{
    buildForm();
    showTexts(statusTexts(m_box.StatusBuffer.data()));
}

void TStat::showTexts(const QStringList &texts)
{
    for (int i = 0; i < kStatusRowCount; ++i) {
        QLabel *label = m_form.values[size_t(i)];
        label->setText(texts[i]);
        // A text wider than its place (the two wheel speeds, in a wide font) is drawn a
        // little smaller rather than cut off.
        const QFont f = fittingFont(font(), texts[i], label->width(), 9);
        if (label->font() != f)
            label->setFont(f);
    }
}

void TStat::Timer1Timer()
{
    if (!isVisible())
        return;
    // Stopped while the cycle runs: the request waits with events flowing, and a tick
    // delivered there must not start the cycle again inside itself.
    Timer1->stop();
    m_inCycle = true;
    const auto report = [this](const QString &error) {
        if (error.isEmpty() || error == m_shownError)
            return; // one message for one failure, not one every 200 ms
        m_shownError = error;
        if (Message)
            Message(error);
    };
    // A port that failed (a cable pulled) is opened again each cycle, so the monitor comes
    // back by itself once the box is there again.
    report(m_box.takePortError());
    if (PortName)
        report(m_poller.reopen(PortName()));
    const TStatusPoll cycle = m_poller.collect();
    showTexts(statusTexts(m_box.StatusBuffer.data()));
    m_poller.request();
    const QString error = m_box.takePortError();
    report(error);
    if (error.isEmpty() && m_box.isOpen())
        m_shownError.clear();
    // The request is on its way; the row and the chart take their turn while it travels.
    recordCycle(cycle);
    m_auto->cycle(cycle, m_openClock.elapsed());
    // The first cycle after opening had no request before it: no answer was due.
    const bool firstCycle = std::exchange(m_firstCycle, false);
    m_rate.add(m_openClock.elapsed(), cycle.answered || firstCycle);
    CycleLabel->setText(m_rate.text());
    m_limits->show(cycle);
    emit cycleEnded(cycle.answered, cycle.record);
    m_inCycle = false;
    Timer1->start();
    // Clicks that came while the request waited; dropped if the monitor was closed meanwhile.
    for (const auto &action : std::exchange(m_afterCycle, {}))
        if (isVisible())
            action();
}

void TStat::betweenCycles(std::function<void()> action)
{
    if (m_inCycle)
        m_afterCycle.push_back(std::move(action));
    else
        action();
}

void TStat::showEvent(QShowEvent *event)
{
    // A reply from before the monitor was closed is no news now.
    m_poller.forget();
    // The peaks and the pace count from the monitor's opening.
    m_limits->startAnew();
    m_rate.reset();
    m_openClock.start();
    m_firstCycle = true;
    CycleLabel->setText(m_rate.text());
    if (const QString error = m_limits->takeFileError(); !error.isEmpty())
        messageLater(error);
    m_auto->monitorShown();
    QDialog::showEvent(event);
}

void TStat::hideEvent(QHideEvent *event)
{
    m_poller.forget();
    stopRecording();
    m_auto->monitorHidden();
    m_limits->closeDialog();
    QDialog::hideEvent(event);
}

void TStat::keyPressEvent(QKeyEvent *event)
{
    // M marks the moment, wherever the focus is but in the note being typed.
    if (event->key() == Qt::Key_M && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        MarkerClick();
        return;
    }
    // Esc closes the note or leaves the field it was pressed in, and never the monitor: a
    // recording must not end by a key pressed once too often. The close box closes it.
    if (event->key() == Qt::Key_Escape) {
        if (m_note->isOpen())
            finishNote(false);
        else if (QWidget *focused = focusWidget(); focused && focused != this)
            setFocus();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TStat::closeEvent(QCloseEvent *event)
{
    // Closing ends a recording in the middle of a drive: the user is asked first, and
    // staying is the choice that Esc gives.
    const bool writing = isRecording() || (formBuilt() && m_auto->record().isRecording());
    if (writing && isVisible() && Ask) {
        const QString text = tr("Optagelsen stopper, når monitoren lukkes.\n%1")
                                 .arg(isRecording() ? m_control.writer().fileName() : m_auto->record().writer().fileName());
        if (Ask(text, {tr("Fortsæt"), tr("Luk")}) != 1) {
            event->ignore();
            return;
        }
    }
    QDialog::closeEvent(event);
}

TThreadedRecordingWriter *TStat::markerWriter()
{
    if (isRecording())
        return &m_control.writer();
    if (m_auto->record().isRecording())
        return &m_auto->record().writer();
    return nullptr;
}

void TStat::MarkerClick()
{
    buildForm();
    TThreadedRecordingWriter *writer = markerWriter();
    if (!writer) {
        flashRecordingText(tr("Ingen optagelse: markøren gemmes ikke"));
        return;
    }
    const int number = writer->placeMarker();
    if (number == 0)
        return;
    if (m_note->marker() == number && m_note->writer() == writer)
        return; // the same moment, its note still being typed
    m_note->open(writer, number);
}

void TStat::flashRecordingText(const QString &text)
{
    RecordingLabel->setText(text);
    m_flashTimer->start(3000);
}

void TStat::messageLater(const QString &text)
{
    QTimer::singleShot(0, this, [this, text] {
        if (Message)
            Message(text);
    });
}

QString TStat::defaultRecordingName() const
{
    return m_control.defaultPath(QDateTime::currentDateTime());
}

void TStat::RecordClick()
{
    buildForm();
    if (isRecording()) {
        stopRecording();
        return;
    }
    if (!SaveFile)
        return;
    const std::optional<QString> path = SaveFile(defaultRecordingName(), TRecordingControl::dialogFilter());
    if (path && !path->isEmpty())
        startRecording(*path);
}

bool TStat::startRecording(const QString &chosen)
{
    buildForm();
    // A manual recording takes the cycles: auto-recording ends its file and is disarmed.
    if (m_auto->record().isArmed())
        disarmAutoRecord();
    const QString error = m_control.start(chosen);
    if (error.isEmpty()) {
        if (RecordingFolderChosen)
            RecordingFolderChosen(m_control.lastFolder());
    } else {
        messageLater(error);
    }
    showRecording();
    return error.isEmpty();
}

void TStat::stopRecording()
{
    if (!isRecording())
        return;
    finishNote(true); // the note typed so far goes with its marker
    m_flashTimer->stop();
    if (const QString error = m_control.stop(); !error.isEmpty())
        messageLater(error);
    showRecording();
}

void TStat::recordCycle(const TStatusPoll &cycle)
{
    if (!isRecording())
        return;
    if (const QString error = m_control.addCycle(cycle.answered, QByteArrayView(cycle.record)); !error.isEmpty())
        messageLater(error);
    showRecording();
}

void TStat::showRecording()
{
    RecordButton->setText(m_control.buttonText());
    RecordingLabel->setText(m_control.progressText());
}

void TStat::setChart(QWidget *chart)
{
    buildForm();
    m_form.chartPlace->layout()->addWidget(chart);
}

void TStat::RowClick(int row)
{
    if (row >= 0 && row < kStatusRowCount)
        emit rowClicked(row);
}

void TStat::markRow(int row, const QList<QColor> &colours)
{
    buildForm();
    if (row < 0 || row >= kStatusRowCount)
        return;
    TRowMark *mark = m_form.marks[size_t(row)];
    mark->colours = colours;
    mark->setVisible(!colours.isEmpty());
    mark->update();
}

QList<QColor> TStat::rowMark(int row) const
{
    built();
    if (row < 0 || row >= kStatusRowCount)
        return {};
    return m_form.marks[size_t(row)]->colours;
}

bool TStat::eventFilter(QObject *watched, QEvent *event)
{
    // A click on a row's peaks starts them anew; on its caption or value, charts it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        if (const QVariant peakRow = watched->property(TMonitorForm::kPeakProperty); peakRow.isValid()) {
            resetPeaks(peakRow.toInt());
            return true;
        }
        if (const QVariant row = watched->property(TMonitorForm::kRowProperty); row.isValid()) {
            betweenCycles([this, r = row.toInt()] { RowClick(r); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QLabel *TStat::valueLabel(const char *objectName) const
{
    built();
    for (QLabel *l : m_form.values)
        if (l->objectName() == QLatin1String(objectName))
            return l;
    return nullptr;
}
