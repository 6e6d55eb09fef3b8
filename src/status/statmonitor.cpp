#include "statmonitor.h"

#include "boxsession.h"
#include "fittingfont.h"
#include "limitsdialog.h"
#include "statusform.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// The colours of a row's chart lines, as stripes in a small box left of its caption.
class TRowMark : public QWidget
{
public:
    using QWidget::QWidget;

    QList<QColor> colours;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int n = int(colours.size());
        for (int i = 0; i < n; ++i) {
            const int left = width() * i / n, right = width() * (i + 1) / n;
            p.fillRect(QRect(left, 0, right - left, height()), colours[i]);
        }
        p.setPen(QColor(0, 0, 0, 90));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

namespace {

// The monitor as it always was fills the top 619 pixels; the record, marker and limits
// buttons sit in the strip under the group boxes, the line of the cycles (and the note of
// a marker) under them, the line of auto-recording under that, and the chart's place below.
constexpr int kFormWidth = 719, kFormHeight = 677, kValuesRight = 697; // right edge of the group boxes
constexpr int kChartHeight = 260, kMinChartHeight = 160, kChartMargin = 8;
constexpr int kPeakWidth = 66; // the peaks beside a value with limits
const char kRowProperty[] = "statusRow";
const char kPeakProperty[] = "peakRow";

} // namespace

TStat::TStat(TBoxSession &box, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_box(box)
    , m_poller(box)
{
    setObjectName(QStringLiteral("Stat"));
    setWindowTitle(QStringLiteral("Monitor KVD"));
    setModal(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(16);
    setFont(f);

    // The chart makes the window taller; on a low screen the chart gives up some of its
    // height, and the window moves up, rather than reach past the screen's foot.
    int chartHeight = kChartHeight, top = 61;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        constexpr int kFrame = 40; // title bar and border, about
        const int room = avail.bottom() - top - kFrame - kFormHeight - kChartMargin;
        chartHeight = std::clamp(room, kMinChartHeight, kChartHeight);
        const int height = kFormHeight + chartHeight + kChartMargin + kFrame;
        top = std::max(avail.top(), std::min(top, avail.bottom() - height));
    }
    setGeometry(291, top, kFormWidth, kFormHeight + chartHeight + kChartMargin);

    QGroupBox *groups[2] = {new QGroupBox(QString::fromLatin1(kStatusGroupCaptions[0]), this),
                            new QGroupBox(QString::fromLatin1(kStatusGroupCaptions[1]), this)};
    groups[0]->setObjectName(QStringLiteral("GroupBox4"));
    groups[0]->setGeometry(8, 4, 329, 573);
    groups[1]->setObjectName(QStringLiteral("GroupBox2"));
    groups[1]->setGeometry(352, 4, 345, 573);
    const int valueLeft[2] = {168, 192};
    const auto &rows = statusRows();
    const auto &places = statusRowPlaces();
    for (int i = 0; i < kStatusRowCount; ++i) {
        const StatusRowPlace &place = places[size_t(i)];
        QGroupBox *g = groups[place.group];
        auto *caption = new QLabel(QString::fromLatin1(rows[size_t(i)].caption), g);
        caption->setObjectName(QString::fromLatin1(place.captionLabel));
        caption->setGeometry(16, place.top, valueLeft[place.group] - 16 - 4, 22);
        auto *value = new QLabel(QStringLiteral("NA"), g);
        value->setObjectName(QString::fromLatin1(place.valueLabel));
        value->setGeometry(valueLeft[place.group], place.top, g->width() - valueLeft[place.group] - 8, 22);
        // A click on the row charts its value, or takes it off the chart.
        for (QLabel *l : {caption, value}) {
            l->setProperty(kRowProperty, i);
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(this);
        }
        auto *mark = new TRowMark(g);
        mark->setGeometry(4, place.top + 4, 9, 14);
        mark->hide();
        // The highest and lowest value, in two small lines at the right of the value's place.
        auto *peak = new QLabel(g);
        peak->setObjectName(QString::fromLatin1(place.valueLabel) + QStringLiteral("Peaks"));
        QFont small = font();
        small.setPixelSize(10);
        peak->setFont(small);
        peak->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        peak->setGeometry(value->geometry().right() + 1 - kPeakWidth, place.top - 1, kPeakWidth, 24);
        peak->setToolTip(QStringLiteral("Højeste og laveste værdi siden monitoren åbnede. Klik for at starte forfra."));
        peak->setProperty(kPeakProperty, i);
        peak->setCursor(Qt::PointingHandCursor);
        peak->installEventFilter(this);
        peak->hide();
        m_captions[size_t(i)] = caption;
        m_values[size_t(i)] = value;
        m_marks[size_t(i)] = mark;
        m_peakLabels[size_t(i)] = peak;
        m_valueWidths[size_t(i)] = value->width();
    }

    OptagButton = new QPushButton(QStringLiteral("Optag\u2026"), this);
    OptagButton->setObjectName(QStringLiteral("OptagButton"));
    OptagButton->setGeometry(8, 583, 140, 30);
    OptagButton->setAutoDefault(false);
    connect(OptagButton, &QPushButton::clicked, this, [this] { betweenCycles([this] { OptagClick(); }); });
    MarkerButton = new QPushButton(QStringLiteral("Markér"), this);
    MarkerButton->setObjectName(QStringLiteral("MarkerButton"));
    MarkerButton->setGeometry(154, 583, 100, 30);
    MarkerButton->setAutoDefault(false);
    MarkerButton->setToolTip(QStringLiteral("Markér øjeblikket i optagelsen (tasten M)"));
    connect(MarkerButton, &QPushButton::clicked, this, &TStat::MarkerClick);
    LimitsButton = new QPushButton(QStringLiteral("Grænser\u2026"), this);
    LimitsButton->setObjectName(QStringLiteral("LimitsButton"));
    LimitsButton->setGeometry(260, 583, 110, 30);
    LimitsButton->setAutoDefault(false);
    connect(LimitsButton, &QPushButton::clicked, this, &TStat::LimitsClick);
    RecordingLabel = new QLabel(this);
    RecordingLabel->setObjectName(QStringLiteral("RecordingLabel"));
    RecordingLabel->setGeometry(378, 583, kValuesRight - 378, 30);

    CycleLabel = new QLabel(this);
    CycleLabel->setObjectName(QStringLiteral("CycleLabel"));
    QFont lineFont = font();
    lineFont.setPixelSize(13);
    CycleLabel->setFont(lineFont);
    CycleLabel->setGeometry(8, 617, 380, 22);
    MarkerNote = new QLineEdit(this);
    MarkerNote->setObjectName(QStringLiteral("MarkerNote"));
    MarkerNote->setFont(lineFont);
    MarkerNote->setGeometry(392, 615, kValuesRight - 392, 26);
    MarkerNote->setMaxLength(kMarkerNoteMaxLength);
    MarkerNote->installEventFilter(this);
    MarkerNote->hide();
    m_noteTimer = new QTimer(this);
    m_noteTimer->setSingleShot(true);
    m_noteTimer->setInterval(kNoteIdleMs);
    connect(m_noteTimer, &QTimer::timeout, this, [this] { finishNote(true); });
    connect(MarkerNote, &QLineEdit::textEdited, m_noteTimer, qOverload<>(&QTimer::start));
    m_flashTimer = new QTimer(this);
    m_flashTimer->setSingleShot(true);
    connect(m_flashTimer, &QTimer::timeout, this, [this] { showRecording(); });
    m_control.setLimits(m_limits);
    m_auto.setLimits(m_limits);
    for (int i = 0; i < kStatusRowCount; ++i)
        layoutRow(i);

    AutoCheck = new QCheckBox(QStringLiteral("Auto-optag"), this);
    AutoCheck->setObjectName(QStringLiteral("AutoCheck"));
    AutoCheck->setGeometry(8, 647, 112, 26);
    AutoCheck->setToolTip(QStringLiteral("Optag af sig selv, når betingelsen er opfyldt, med 5 s før og efter"));
    connect(AutoCheck, &QCheckBox::clicked, this, [this](bool on) {
        betweenCycles([this, on] {
            if (on)
                armAutoRecord();
            else
                disarmAutoRecord();
        });
    });
    AutoCondition = new QLineEdit(TAutoRecord::defaultCondition(), this);
    AutoCondition->setObjectName(QStringLiteral("AutoCondition"));
    AutoCondition->setFont(lineFont);
    AutoCondition->setGeometry(122, 647, 236, 26);
    AutoCondition->setToolTip(
        QStringLiteral("Betingelsen for Auto-optag, over værdiernes navne (Wide_open_Trottle == 1)"));
    connect(AutoCondition, &QLineEdit::returnPressed, this, [this] { betweenCycles([this] { armAutoRecord(); }); });
    AutoFolderButton = new QPushButton(QStringLiteral("Mappe\u2026"), this);
    AutoFolderButton->setObjectName(QStringLiteral("AutoFolderButton"));
    AutoFolderButton->setGeometry(362, 645, 84, 30);
    AutoFolderButton->setAutoDefault(false);
    connect(AutoFolderButton, &QPushButton::clicked, this, [this] { betweenCycles([this] { AutoFolderClick(); }); });
    AutoLabel = new QLabel(this);
    AutoLabel->setObjectName(QStringLiteral("AutoLabel"));
    AutoLabel->setFont(lineFont);
    AutoLabel->setGeometry(452, 647, kValuesRight - 452, 26);
    AutoLabel->setContentsMargins(4, 0, 4, 0);
    showAutoRecord();

    m_chartPlace = new QWidget(this);
    m_chartPlace->setObjectName(QStringLiteral("ChartPlace"));
    m_chartPlace->setGeometry(8, kFormHeight, kValuesRight - 8, chartHeight);
    auto *chartLayout = new QVBoxLayout(m_chartPlace);
    chartLayout->setContentsMargins(0, 0, 0, 0);

    // Ticks while the program runs; a tick does nothing while the monitor is hidden.
    // Precise, so that a recording's rows come at an even pace.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TStat::Timer1Timer);
    Timer1->start();
}

TStat::~TStat() = default;

QLabel *TStat::valueLabel(const char *objectName) const
{
    for (QLabel *l : m_values)
        if (l->objectName() == QLatin1String(objectName))
            return l;
    return nullptr;
}

void TStat::ShowStatus()
{
    showTexts(statusTexts(m_box.StatusBuffer.data()));
}

void TStat::showTexts(const QStringList &texts)
{
    for (int i = 0; i < kStatusRowCount; ++i) {
        QLabel *label = m_values[size_t(i)];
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
    const StatusPoll cycle = m_poller.collect();
    showTexts(statusTexts(m_box.StatusBuffer.data()));
    m_poller.request();
    const QString error = m_box.takePortError();
    report(error);
    if (error.isEmpty() && m_box.isOpen())
        m_shownError.clear();
    // The request is on its way; the row and the chart take their turn while it travels.
    recordCycle(cycle);
    autoCycle(cycle);
    // The first cycle after opening had no request before it: no answer was due.
    const bool firstCycle = std::exchange(m_firstCycle, false);
    m_rate.add(m_openClock.elapsed(), cycle.answered || firstCycle);
    CycleLabel->setText(m_rate.text());
    showFigures(cycle);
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
    m_peaks.resetAll();
    m_rate.reset();
    m_openClock.start();
    m_lastAnswered = noStatusValues();
    m_firstCycle = true;
    showFigures(StatusPoll());
    CycleLabel->setText(m_rate.text());
    if (!m_limitsError.isEmpty())
        messageLater(std::exchange(m_limitsError, {}));
    QDialog::showEvent(event);
}

void TStat::hideEvent(QHideEvent *event)
{
    m_poller.forget();
    stopRecording();
    // Auto-recording stays armed for the next opening; its file and the cycles kept end
    // here, for the cycles stop.
    if (m_auto.isRecording())
        finishNote(true);
    if (const QString error = m_auto.endFile(); !error.isEmpty())
        messageLater(error);
    m_auto.forgetKept();
    showAutoRecord();
    if (m_limitsDialog)
        m_limitsDialog->reject();
    QDialog::hideEvent(event);
}

void TStat::keyPressEvent(QKeyEvent *event)
{
    // M marks the moment, wherever the focus is but in the note being typed.
    if (event->key() == Qt::Key_M && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
        MarkerClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

ThreadedRecordingWriter *TStat::markerWriter()
{
    if (isRecording())
        return &m_control.writer();
    if (m_auto.isRecording())
        return &m_auto.writer();
    return nullptr;
}

void TStat::MarkerClick()
{
    ThreadedRecordingWriter *writer = markerWriter();
    if (!writer) {
        flashRecordingText(QStringLiteral("Ingen optagelse: markøren gemmes ikke"));
        return;
    }
    const int number = writer->placeMarker();
    if (number == 0)
        return;
    if (m_noteMarker == number && m_noteWriter == writer)
        return; // the same moment, its note still being typed
    finishNote(true);
    m_noteMarker = number;
    m_noteWriter = writer;
    MarkerNote->clear();
    MarkerNote->setPlaceholderText(QStringLiteral("Note til Markør %1 (Enter gemmer, Esc: ingen note)").arg(number));
    MarkerNote->show();
    MarkerNote->setFocus();
    m_noteTimer->start();
}

void TStat::finishNote(bool keep)
{
    if (m_noteMarker == 0)
        return;
    const int number = std::exchange(m_noteMarker, 0);
    if (ThreadedRecordingWriter *writer = std::exchange(m_noteWriter, nullptr); writer && writer->isRecording())
        writer->setMarkerNote(number, keep ? MarkerNote->text() : QString());
    m_noteTimer->stop();
    const bool hadFocus = MarkerNote->hasFocus();
    MarkerNote->hide();
    MarkerNote->clear();
    if (hadFocus)
        setFocus();
}

void TStat::flashRecordingText(const QString &text)
{
    RecordingLabel->setText(text);
    m_flashTimer->start(3000);
}

QColor TStat::outsideColour()
{
    return QColor(0xD0, 0x20, 0x20);
}

void TStat::setLimitsFile(const QString &path)
{
    m_limitsPath = path;
    const StatusLimitsRead read = loadStatusLimits(path);
    m_limitsError = read.error;
    setLimits(read.limits);
}

void TStat::setLimits(const StatusLimits &limits)
{
    m_limits = limits;
    m_control.setLimits(limits);
    m_auto.setLimits(limits);
    for (int i = 0; i < kStatusRowCount; ++i)
        layoutRow(i);
    showFigures(StatusPoll());
    emit limitsChanged(m_limits);
}

void TStat::LimitsClick()
{
    if (m_limitsDialog) {
        m_limitsDialog->raise();
        return;
    }
    m_limitsDialog = new TLimitsDialog(m_limits, this);
    m_limitsDialog->setAttribute(Qt::WA_DeleteOnClose);
    TLimitsDialog *dialog = m_limitsDialog;
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        setLimits(dialog->limits());
        if (!m_limitsPath.isEmpty()) {
            if (const QString error = saveStatusLimits(m_limits, m_limitsPath); !error.isEmpty())
                messageLater(error);
        }
    });
    // Not modal to the program: the monitor polls on while the limits are edited.
    dialog->open();
}

void TStat::layoutRow(int row)
{
    bool limited = false;
    for (const int c : columnsOfRow(row))
        limited = limited || m_limits[size_t(c)].isSet();
    QLabel *value = m_values[size_t(row)];
    const int width = m_valueWidths[size_t(row)] - (limited ? kPeakWidth + 4 : 0);
    if (value->width() != width) {
        value->resize(width, value->height());
        const QFont f = fittingFont(font(), value->text(), width, 9);
        if (value->font() != f)
            value->setFont(f);
    }
    m_peakLabels[size_t(row)]->setVisible(limited);
}

void TStat::resetPeaks(int row)
{
    if (row < 0 || row >= kStatusRowCount)
        return;
    for (const int c : columnsOfRow(row))
        m_peaks.reset(c);
    showFigures(StatusPoll());
}

void TStat::showFigures(const StatusPoll &cycle)
{
    // A cycle without a request before it (one of those made up here) counts for nothing.
    if (cycle.answered) {
        m_lastAnswered = statusValues(QByteArrayView(cycle.record));
        m_peaks.add(m_lastAnswered);
    }
    // The red judges the values the box last sent, not a record it never sent whole.
    const std::array<bool, kStatusRowCount> outside = rowsOutside(m_limits, m_lastAnswered);
    for (int i = 0; i < kStatusRowCount; ++i) {
        QLabel *value = m_values[size_t(i)];
        if (outside[size_t(i)] != m_outside[size_t(i)]) {
            m_outside[size_t(i)] = outside[size_t(i)];
            if (outside[size_t(i)]) {
                QPalette p = value->palette();
                p.setColor(QPalette::Window, outsideColour());
                p.setColor(QPalette::WindowText, Qt::white);
                value->setPalette(p);
            } else {
                value->setPalette(QPalette());
            }
            value->setAutoFillBackground(outside[size_t(i)]);
        }
        QLabel *peak = m_peakLabels[size_t(i)];
        if (!peak->isVisibleTo(peak->parentWidget()))
            continue;
        // A row of two quantities (lambda's volts or air-fuel ratio) shows the peaks of the
        // one with limits that the box sent last.
        int shown = -1;
        for (const int c : columnsOfRow(i)) {
            if (!m_limits[size_t(c)].isSet())
                continue;
            if (shown < 0 || !std::isnan(m_lastAnswered[size_t(c)]))
                shown = c;
            if (!std::isnan(m_lastAnswered[size_t(c)]))
                break;
        }
        const QString text = shown >= 0 ? m_peaks.text(shown) : QString();
        if (peak->text() != text)
            peak->setText(text);
    }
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

void TStat::OptagClick()
{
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
    // A manual recording takes the cycles: auto-recording ends its file and is disarmed.
    if (m_auto.isArmed())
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

void TStat::recordCycle(const StatusPoll &cycle)
{
    if (!isRecording())
        return;
    if (const QString error = m_control.addCycle(cycle.answered, QByteArrayView(cycle.record)); !error.isEmpty())
        messageLater(error);
    showRecording();
}

void TStat::showRecording()
{
    OptagButton->setText(m_control.buttonText());
    RecordingLabel->setText(m_control.progressText());
}

void TStat::setChart(QWidget *chart)
{
    m_chartPlace->layout()->addWidget(chart);
}

void TStat::RowClick(int row)
{
    if (row >= 0 && row < kStatusRowCount)
        emit rowClicked(row);
}

void TStat::markRow(int row, const QList<QColor> &colours)
{
    if (row < 0 || row >= kStatusRowCount)
        return;
    TRowMark *mark = m_marks[size_t(row)];
    mark->colours = colours;
    mark->setVisible(!colours.isEmpty());
    mark->update();
}

QList<QColor> TStat::rowMark(int row) const
{
    if (row < 0 || row >= kStatusRowCount)
        return {};
    return m_marks[size_t(row)]->colours;
}

bool TStat::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MarkerNote && event->type() == QEvent::KeyPress) {
        // Enter keeps the note, Esc leaves the marker without one; neither reaches the
        // dialog, whose Esc would close the monitor.
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            finishNote(key != Qt::Key_Escape);
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QVariant peakRow = watched->property(kPeakProperty);
        if (peakRow.isValid()) {
            resetPeaks(peakRow.toInt());
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QVariant row = watched->property(kRowProperty);
        if (row.isValid()) {
            betweenCycles([this, r = row.toInt()] { RowClick(r); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QColor TStat::autoArmedColour()
{
    return QColor(0x1E, 0x7A, 0x32);
}

QColor TStat::autoRecordingColour()
{
    return QColor(0xD0, 0x20, 0x20);
}

bool TStat::armAutoRecord()
{
    m_autoFault.clear();
    if (isRecording()) {
        m_autoFault = QStringLiteral("Ikke mens \u201cOptag\u201d kører");
        showAutoRecord();
        return false;
    }
    if (m_auto.isArmed())
        disarmAutoRecord();
    if (!CompileCondition) {
        m_autoFault = QStringLiteral("Ingen betingelse kan bruges");
        showAutoRecord();
        return false;
    }
    TCycleCondition condition = CompileCondition(AutoCondition->text());
    if (!condition.holds) {
        m_autoFault = QStringLiteral("Fejl: %1").arg(condition.fault);
        showAutoRecord();
        return false;
    }
    if (m_autoFolder.isEmpty() || !QFileInfo(m_autoFolder).isDir())
        AutoFolderClick();
    if (m_autoFolder.isEmpty()) {
        m_autoFault = QStringLiteral("Vælg en mappe");
        showAutoRecord();
        return false;
    }
    if (const QString error = m_auto.arm(std::move(condition), m_autoFolder); !error.isEmpty())
        m_autoFault = error;
    else if (AutoFolderArmed)
        AutoFolderArmed(m_autoFolder);
    showAutoRecord();
    return m_auto.isArmed();
}

void TStat::disarmAutoRecord()
{
    if (m_auto.isRecording())
        finishNote(true);
    if (const QString error = m_auto.disarm(); !error.isEmpty())
        messageLater(error);
    showAutoRecord();
}

void TStat::AutoFolderClick()
{
    if (!ChooseFolder)
        return;
    const QString start = !m_autoFolder.isEmpty() ? m_autoFolder : m_control.lastFolder();
    if (const std::optional<QString> folder = ChooseFolder(start); folder && !folder->isEmpty())
        setAutoFolder(*folder);
}

void TStat::setAutoFolder(const QString &folder)
{
    m_autoFolder = folder;
    showAutoRecord();
}

void TStat::autoCycle(const StatusPoll &cycle)
{
    if (!m_auto.isArmed() || isRecording())
        return;
    const bool wasRecording = m_auto.isRecording();
    const QString error =
        m_auto.addCycle(cycle.answered, QByteArrayView(cycle.record), m_openClock.elapsed(), QDateTime::currentDateTime());
    if (wasRecording && !m_auto.isRecording() && m_noteWriter == &m_auto.writer())
        finishNote(true); // its file has ended; the writer let the marker go with its number
    if (!error.isEmpty()) {
        m_autoFault = QStringLiteral("Stoppet: skrivefejl");
        messageLater(error);
    }
    showAutoRecord();
}

void TStat::showAutoRecord()
{
    const bool armed = m_auto.isArmed();
    AutoCheck->setChecked(armed);
    AutoCondition->setReadOnly(armed);
    AutoFolderButton->setEnabled(!armed);
    AutoFolderButton->setToolTip(m_autoFolder.isEmpty() ? QStringLiteral("Mappen til Auto-optag") : m_autoFolder);
    QString text;
    QColor background;
    if (m_auto.isRecording()) {
        // The file's name is long for the line: it goes in the tooltip, the time here.
        const qint64 sec = m_auto.writer().elapsedMs() / 1000;
        text = QStringLiteral("\u25CF Optager  %1:%2").arg(sec / 60, 2, 10, QLatin1Char('0')).arg(sec % 60, 2, 10, QLatin1Char('0'));
        background = autoRecordingColour();
    } else if (armed) {
        text = QStringLiteral("Armeret: venter på betingelsen");
        background = autoArmedColour();
    } else {
        text = m_autoFault;
    }
    AutoLabel->setText(text);
    AutoLabel->setToolTip(m_auto.isRecording() ? m_auto.writer().fileName() : armed ? m_auto.folder() : m_autoFault);
    QPalette p;
    if (background.isValid()) {
        p.setColor(QPalette::Window, background);
        p.setColor(QPalette::WindowText, Qt::white);
    } else if (!m_autoFault.isEmpty()) {
        p.setColor(QPalette::WindowText, autoRecordingColour());
    }
    AutoLabel->setPalette(p);
    AutoLabel->setAutoFillBackground(background.isValid());
}
