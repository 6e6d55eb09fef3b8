#pragma once

#include "statustable.h"

#include <QColor>
#include <QCoreApplication>
#include <QList>
#include <QRect>
#include <QWidget>

#include <array>

class QBoxLayout;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

// The colours of a row's chart lines, as stripes in a small box left of its caption.
class TRowMark : public QWidget
{
public:
    using QWidget::QWidget;

    QList<QColor> colours;

protected:
    void paintEvent(QPaintEvent *) override;
};

// The monitor's form. Its two group boxes of values stay as they always were, fixed, in the
// top 583 pixels. What was added (the record, marker and limits buttons, the line of the
// cycles with the note of a marker, the line of auto-recording, and the chart's place) lies
// in a part of its own under the values, or beside them on a screen too low for it there;
// that part shrinks with the window, the chart first, and scrolls when even its rows have
// no room. The form only makes and places the controls; the monitor gives them their life.
struct TMonitorForm {
    // Where the window goes on a screen with `available` room, and whether the part of the
    // buttons, lines and chart stands beside the values rather than under them.
    struct TArrangement {
        QRect geometry;
        bool beside = false;
    };
    static TArrangement arrangement(const QRect &available);

    // Makes the controls in `dialog`. A click on a row's caption, value or peaks reaches
    // `rowFilter` as an event of a label that carries kRowProperty or kPeakProperty.
    void build(QDialog *dialog, QObject *rowFilter);
    // Lays the window out for a screen with `available` room.
    void arrangeFor(QDialog *dialog, const QRect &available);
    // The value label of row `row` narrower by the peaks beside it, or as wide as its place.
    void setPeaksShown(int row, bool shown);

    static constexpr const char *kRowProperty = "statusRow";
    static constexpr const char *kPeakProperty = "peakRow";

    std::array<QLabel *, kStatusRowCount> captions{};
    std::array<QLabel *, kStatusRowCount> values{};
    std::array<TRowMark *, kStatusRowCount> marks{};
    std::array<QLabel *, kStatusRowCount> peaks{};

    QPushButton *RecordButton = nullptr;
    QPushButton *MarkerButton = nullptr;
    QPushButton *LimitsButton = nullptr;
    QLabel *RecordingLabel = nullptr;
    QLabel *CycleLabel = nullptr;
    QLineEdit *MarkerNote = nullptr;
    QLabel *MarkerNoteCut = nullptr;
    QCheckBox *AutoCheck = nullptr;
    QLineEdit *AutoCondition = nullptr;
    QPushButton *AutoFolderButton = nullptr;
    QLabel *AutoLabel = nullptr;
    QWidget *chartPlace = nullptr;
    QScrollArea *extrasArea = nullptr;

    Q_DECLARE_TR_FUNCTIONS(TMonitorForm) // leaves the rest private

    void buildValues(QDialog *dialog, QObject *rowFilter);
    QWidget *buildExtras();
    void buildButtonRow(QWidget *extras, QBoxLayout *layout);
    void buildLineRow(QWidget *extras, QBoxLayout *layout);
    void buildAutoRow(QWidget *extras, QBoxLayout *layout);

    QWidget *m_valuesPart = nullptr;
    QBoxLayout *m_outer = nullptr;
    std::array<int, kStatusRowCount> m_valueWidths{}; // of the value labels without peaks
};
