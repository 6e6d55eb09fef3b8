#include "statmonitor.h"

#include "boxsession.h"
#include "fittingfont.h"
#include "statusform.h"

#include <QDateTime>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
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

// The monitor as it always was fills the top 619 pixels; the record button sits in the
// strip under the group boxes, and the chart's place below that.
constexpr int kFormWidth = 719, kFormHeight = 619, kValuesRight = 697; // right edge of the group boxes
constexpr int kChartHeight = 260, kMinChartHeight = 160, kChartMargin = 8;
const char kRowProperty[] = "statusRow";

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
        m_captions[size_t(i)] = caption;
        m_values[size_t(i)] = value;
        m_marks[size_t(i)] = mark;
    }

    OptagButton = new QPushButton(QStringLiteral("Optag\u2026"), this);
    OptagButton->setObjectName(QStringLiteral("OptagButton"));
    OptagButton->setGeometry(8, 583, 160, 30);
    OptagButton->setAutoDefault(false);
    connect(OptagButton, &QPushButton::clicked, this, [this] { betweenCycles([this] { OptagClick(); }); });
    RecordingLabel = new QLabel(this);
    RecordingLabel->setObjectName(QStringLiteral("RecordingLabel"));
    RecordingLabel->setGeometry(178, 583, kValuesRight - 178, 30);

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
    QDialog::showEvent(event);
}

void TStat::hideEvent(QHideEvent *event)
{
    m_poller.forget();
    stopRecording();
    QDialog::hideEvent(event);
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
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        const QVariant row = watched->property(kRowProperty);
        if (row.isValid()) {
            betweenCycles([this, r = row.toInt()] { RowClick(r); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
