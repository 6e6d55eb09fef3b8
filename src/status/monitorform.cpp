/*
 * Builds the monitor's controls and places its window. build() makes the fixed-size values part,
 * which holds a caption, value, stripe mark and hidden peaks label for each row. It also makes a
 * scroll area holding the extras: the button row, the cycle and note row, the auto-record row and
 * the chart's place. One outer box layout holds both parts. arrangeFor() must come after build(),
 * because it changes that layout's direction and margins and sizes the dialog from arrangement().
 * setPeaksShown() narrows a value label by the peaks' width and refits its font.
 */
#include "monitorform.h"

#include "autorecord.h"
#include "fittingfont.h"
#include "recordingcontrol.h"
#include "statusform.h"

#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The values part's fixed size; buildValues() places both group boxes inside it by hand.
constexpr int kFormWidth = 719, kValuesHeight = 583;
constexpr int kChartHeight = 260, kMinChartHeight = 160;
constexpr int kExtrasRowsHeight = 112;             // the three rows over the chart, with their spacing
constexpr int kMinBesideWidth = 520;               // the part beside the values, at its narrowest
constexpr int kBesideWidth = 640;                  // and as wide as it grows
constexpr int kFrameWidth = 16, kFrameHeight = 40; // a window's border and title bar, about
constexpr int kPeakWidth = 66;                     // the peaks beside a value with limits

// The font of the lines under the buttons: smaller than the values'.
QFont lineFont(const QWidget *w)
{
    // A copy of the widget's font at 13 pixels; the widget's own font is left unchanged.
    QFont f = w->font();
    f.setPixelSize(13);
    return f;
}

} // namespace

void TRowMark::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const int n = int(colours.size());
    for (int i = 0; i < n; ++i) {
        // Integer division makes the stripes meet without gaps and fill the whole width: at width
        // 9 with 2 colours they span 0–4 and 4–9. With no colours only the outline is drawn.
        const int left = width() * i / n, right = width() * (i + 1) / n;
        p.fillRect(QRect(left, 0, right - left, height()), colours[i]);
    }
    // A translucent black outline, drawn 1 pixel in on the right and bottom so those edges stay
    // inside the widget.
    p.setPen(QColor(0, 0, 0, 90));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

TMonitorForm::TArrangement TMonitorForm::arrangement(const QRect &available)
{
    TArrangement out;
    // The least height the part under the values needs: 583 + 112 + 160 = 855.
    const int below = kValuesHeight + kExtrasRowsHeight + kMinChartHeight;
    const int roomHigh = available.height() - kFrameHeight;
    const int roomWide = available.width() - kFrameWidth;
    QSize size;
    // The extras go under the values when the screen is high enough, or too narrow (under 719 +
    // 520) for them to stand beside; only a wide, low screen puts them beside.
    if (roomHigh >= below || roomWide < kFormWidth + kMinBesideWidth) {
        // Under the values: the chart as high as the screen lets it be, down to its least;
        // on a screen lower still, the window fills its height and the part scrolls.
        const int chart = std::clamp(roomHigh - kValuesHeight - kExtrasRowsHeight, kMinChartHeight, kChartHeight);
        // With roomHigh 700 the chart clamps to 160 and the height is min(855, max(700, 643)) =
        // 700, so the extras scroll. The floor of 643 keeps the values plus 60 pixels even on a
        // lower screen.
        size = QSize(kFormWidth, std::min(kValuesHeight + kExtrasRowsHeight + chart, std::max(roomHigh, kValuesHeight + 60)));
    } else {
        // A wide, low screen (a laptop's 1366 x 768): the part stands beside the values, as
        // high as they are, and the chart takes what its rows leave.
        out.beside = true;
        // Example: 1366 by 728 available gives roomWide 1350 and roomHigh 688 < 855, so the window
        // is 719 + min(640, 631) = 1350 wide and 583 high.
        size = QSize(kFormWidth + std::min(kBesideWidth, roomWide - kFormWidth), kValuesHeight);
    }
    // Where the monitor always opened, moved in as far as it must to stay on the screen.
    const int left =
        std::max(available.left(), std::min(available.left() + 291, available.right() + 1 - size.width() - kFrameWidth));
    const int top =
        std::max(available.top(), std::min(available.top() + 61, available.bottom() + 1 - size.height() - kFrameHeight));
    out.geometry = QRect(QPoint(left, top), size);
    return out;
}

void TMonitorForm::build(QDialog *dialog, QObject *rowFilter)
{
    buildValues(dialog, rowFilter);
    // The scroll area resizes its widget and never scrolls sideways, so the extras scroll only
    // vertically, and only when their rows do not fit.
    extrasArea = new QScrollArea(dialog);
    extrasArea->setObjectName(QStringLiteral("ExtrasArea"));
    extrasArea->setFrameShape(QFrame::NoFrame);
    extrasArea->setWidgetResizable(true);
    extrasArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    extrasArea->setWidget(buildExtras());
    m_outer = new QBoxLayout(QBoxLayout::TopToBottom, dialog);
    m_outer->setContentsMargins(0, 0, 0, 0);
    m_outer->setSpacing(0);
    // The values part keeps its fixed size at the top left; the extras get stretch 1 and take all
    // the room left in either direction.
    m_outer->addWidget(m_valuesPart, 0, Qt::AlignTop | Qt::AlignLeft);
    m_outer->addWidget(extrasArea, 1);
}

void TMonitorForm::arrangeFor(QDialog *dialog, const QRect &available)
{
    const TArrangement a = arrangement(available);
    // Changing the direction moves the extras between under and beside the values without
    // rebuilding anything.
    m_outer->setDirection(a.beside ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Beside the values the part has their top margin, so its buttons line up with them.
    extrasArea->widget()->layout()->setContentsMargins(a.beside ? 0 : 8, a.beside ? 10 : 0, 8, 8);
    // The minimum height never exceeds the arranged height; otherwise it keeps the values plus 60
    // pixels in view.
    dialog->setMinimumSize(kFormWidth, std::min(a.geometry.height(), kValuesHeight + 60));
    dialog->setGeometry(a.geometry);
}

void TMonitorForm::buildValues(QDialog *dialog, QObject *rowFilter)
{
    m_valuesPart = new QWidget(dialog);
    m_valuesPart->setObjectName(QStringLiteral("ValuesPart"));
    m_valuesPart->setFixedSize(kFormWidth, kValuesHeight);
    // Both group boxes sit at hand-set coordinates inside the 719 by 583 part; their captions go
    // through the TStat translation context.
    QGroupBox *groups[2] = {new QGroupBox(QCoreApplication::translate("TStat", kStatusGroupCaptions[0]), m_valuesPart),
                            new QGroupBox(QCoreApplication::translate("TStat", kStatusGroupCaptions[1]), m_valuesPart)};
    groups[0]->setObjectName(QStringLiteral("GroupBox4"));
    groups[0]->setGeometry(8, 4, 329, 573);
    groups[1]->setObjectName(QStringLiteral("GroupBox2"));
    groups[1]->setGeometry(352, 4, 345, 573);
    // Value labels start 168 pixels in for the first group and 192 for the second; each caption
    // fills the space before its value, less 4.
    const int valueLeft[2] = {168, 192};
    const auto &rows = statusRows();
    const auto &places = statusRowPlaces();
    QFont small = dialog->font();
    small.setPixelSize(10);
    for (int i = 0; i < kStatusRowCount; ++i) {
        const TStatusRowPlace &place = places[size_t(i)];
        // place.group indexes the two boxes, so it must be 0 or 1.
        QGroupBox *g = groups[place.group];
        auto *caption = new QLabel(QCoreApplication::translate("TStat", rows[size_t(i)].caption), g);
        caption->setObjectName(QString::fromLatin1(place.captionLabel));
        caption->setGeometry(16, place.top, valueLeft[place.group] - 16 - 4, 22);
        auto *value = new QLabel(QCoreApplication::translate("TStat", "NA"), g);
        value->setObjectName(QString::fromLatin1(place.valueLabel));
        // Each value label runs from its start to 8 pixels short of its group box's right edge: in
        // the first group, 329 − 168 − 8 = 153 wide.
        value->setGeometry(valueLeft[place.group], place.top, g->width() - valueLeft[place.group] - 8, 22);
        // A click on the row charts its value, or takes it off the chart.
        for (QLabel *l : {caption, value}) {
            // The row index is stored as a property so rowFilter can tell which row a click came
            // from.
            l->setProperty(kRowProperty, i);
            l->setCursor(Qt::PointingHandCursor);
            l->installEventFilter(rowFilter);
        }
        auto *mark = new TRowMark(g);
        // The mark fits in the 16-pixel gap left of the caption and stays hidden until something
        // shows it.
        mark->setGeometry(4, place.top + 4, 9, 14);
        mark->hide();
        // The highest and lowest value, in two small lines at the right of the value's place.
        auto *peak = new QLabel(g);
        peak->setObjectName(QString::fromLatin1(place.valueLabel) + QStringLiteral("Peaks"));
        peak->setFont(small);
        peak->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The peaks label covers the right 66 pixels of the value's full-width place;
        // setPeaksShown() narrows the value so the two do not overlap.
        peak->setGeometry(value->geometry().right() + 1 - kPeakWidth, place.top - 1, kPeakWidth, 24);
        peak->setToolTip(tr("Højeste og laveste værdi siden monitoren åbnede. Klik for at starte forfra."));
        // Peaks carry kPeakProperty rather than kRowProperty, so the filter can tell a click on
        // the peaks from a click on the row.
        peak->setProperty(kPeakProperty, i);
        peak->setCursor(Qt::PointingHandCursor);
        peak->installEventFilter(rowFilter);
        peak->hide();
        captions[size_t(i)] = caption;
        values[size_t(i)] = value;
        marks[size_t(i)] = mark;
        peaks[size_t(i)] = peak;
        // The full width is stored before any narrowing, because setPeaksShown() works from it on
        // every call.
        m_valueWidths[size_t(i)] = value->width();
    }
}

QWidget *TMonitorForm::buildExtras()
{
    // Made without a parent; build() hands it to the scroll area with setWidget(), which takes
    // ownership.
    auto *extras = new QWidget;
    extras->setObjectName(QStringLiteral("Extras"));
    auto *layout = new QVBoxLayout(extras);
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(4);
    buildButtonRow(extras, layout);
    buildLineRow(extras, layout);
    buildAutoRow(extras, layout);
    chartPlace = new QWidget(extras);
    chartPlace->setObjectName(QStringLiteral("ChartPlace"));
    chartPlace->setMinimumHeight(kMinChartHeight);
    auto *chartLayout = new QVBoxLayout(chartPlace);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    // Only the chart's place has stretch, so it gives up height first as the window shrinks. Once
    // it reaches kMinChartHeight, the scroll area scrolls instead.
    layout->addWidget(chartPlace, 1);
    return extras;
}

void TMonitorForm::buildButtonRow(QWidget *extras, QBoxLayout *layout)
{
    const auto button = [extras](const QString &text, const char *name, int width) {
        auto *b = new QPushButton(text, extras);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedSize(width, 30);
        // autoDefault off keeps these buttons from becoming the dialog's default button when
        // focused, so Enter does not press them.
        b->setAutoDefault(false);
        return b;
    };
    RecordButton = button(TRecordingControl::recordText(), "RecordButton", 140);
    //: A button 100 pixels wide: marks the moment in the recording.
    MarkerButton = button(tr("Markér"), "MarkerButton", 100);
    MarkerButton->setToolTip(tr("Markér øjeblikket i optagelsen (tasten M)"));
    //: A button 110 pixels wide: opens the limits of the values.
    LimitsButton = button(tr("Grænser\u2026"), "LimitsButton", 110);
    RecordingLabel = new QLabel(extras);
    RecordingLabel->setObjectName(QStringLiteral("RecordingLabel"));
    RecordingLabel->setWordWrap(true);
    RecordingLabel->setMinimumHeight(30);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(RecordButton);
    row->addWidget(MarkerButton);
    row->addWidget(LimitsButton);
    // The recording label takes all of the row's spare width and wraps its text to fit.
    row->addWidget(RecordingLabel, 1);
    layout->addLayout(row);
}

void TMonitorForm::buildLineRow(QWidget *extras, QBoxLayout *layout)
{
    CycleLabel = new QLabel(extras);
    CycleLabel->setObjectName(QStringLiteral("CycleLabel"));
    CycleLabel->setFont(lineFont(extras));
    CycleLabel->setWordWrap(true);
    CycleLabel->setMinimumHeight(26);
    MarkerNote = new QLineEdit(extras);
    MarkerNote->setObjectName(QStringLiteral("MarkerNote"));
    MarkerNote->setFont(lineFont(extras));
    MarkerNote->setMinimumWidth(200);
    // The note line starts hidden; TMarkerNote shows it in open() and hides it again in finish().
    MarkerNote->hide();
    MarkerNoteCut = new QLabel(extras);
    MarkerNoteCut->setObjectName(QStringLiteral("MarkerNoteCut"));
    MarkerNoteCut->setFont(lineFont(extras));
    MarkerNoteCut->setWordWrap(true);
    MarkerNoteCut->hide();
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    // The cycle line and the note line share the row at equal stretch.
    row->addWidget(CycleLabel, 1);
    row->addWidget(MarkerNote, 1);
    row->addWidget(MarkerNoteCut);
    layout->addLayout(row);
}

void TMonitorForm::buildAutoRow(QWidget *extras, QBoxLayout *layout)
{
    AutoCheck = new QCheckBox(tr("Auto-optag"), extras);
    AutoCheck->setObjectName(QStringLiteral("AutoCheck"));
    AutoCheck->setToolTip(tr("Optag af sig selv, når betingelsen er opfyldt, med 5 s før og efter"));
    AutoCondition = new QLineEdit(TAutoRecord::defaultCondition(), extras);
    AutoCondition->setObjectName(QStringLiteral("AutoCondition"));
    AutoCondition->setFont(lineFont(extras));
    AutoCondition->setMinimumWidth(160);
    AutoCondition->setToolTip(tr("Betingelsen for Auto-optag, over værdiernes navne (Wide_open_Trottle == 1)"));
    //: A button 84 pixels wide: chooses the folder of Auto-optag's files.
    AutoFolderButton = new QPushButton(tr("Mappe\u2026"), extras);
    AutoFolderButton->setObjectName(QStringLiteral("AutoFolderButton"));
    AutoFolderButton->setFixedSize(84, 30);
    AutoFolderButton->setAutoDefault(false);
    AutoLabel = new QLabel(extras);
    AutoLabel->setObjectName(QStringLiteral("AutoLabel"));
    AutoLabel->setFont(lineFont(extras));
    AutoLabel->setWordWrap(true);
    AutoLabel->setMinimumHeight(26);
    AutoLabel->setContentsMargins(4, 0, 4, 0);
    auto *row = new QHBoxLayout;
    row->setSpacing(6);
    row->addWidget(AutoCheck);
    // The condition and the label split the row's spare width 3 to 4.
    row->addWidget(AutoCondition, 3);
    row->addWidget(AutoFolderButton);
    row->addWidget(AutoLabel, 4);
    layout->addLayout(row);
}

void TMonitorForm::setPeaksShown(int row, bool shown)
{
    QLabel *value = values[size_t(row)];
    // In the first group a value 153 wide shrinks to 153 − 70 = 83 while peaks show, and returns
    // to 153 when they hide.
    const int width = m_valueWidths[size_t(row)] - (shown ? kPeakWidth + 4 : 0);
    // The label is resized and its font refit only when the width changes, so repeated calls with
    // the same state do no work.
    if (value->width() != width) {
        value->resize(width, value->height());
        // The font is refit from the values part's font to the label's current text at the new
        // width, and set only if it differs.
        const QFont f = fittingFont(m_valuesPart->font(), value->text(), width, 9);
        if (value->font() != f)
            value->setFont(f);
    }
    peaks[size_t(row)]->setVisible(shown);
}
