#pragma once

#include "analysisdialogs.h"
#include "analysissource.h"
#include "expressions.h"
#include "power.h"
#include "pulls.h"

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Træk…": the full-load pulls of one or more recordings (the one shown, and any added with
// "Tilføj optagelse…"), one row each: file, start time, RPM from and to, duration, knock events.
// The ticked pulls are laid over each other in the plot window, as many as its graph has
// lines for; the window says how many are drawn when more are ticked. The pulls are found
// anew when the pedal condition changes; the overlay is drawn anew when the value or the
// ticks change. A condition or value that cannot be used is said in the window and draws
// nothing new.
class TPullsForm : public QWidget
{
    Q_OBJECT
public:
    // Draws the overlay; returns a note for the window (why the curves are not drawn), or
    // nothing to say.
    using Draw = std::function<QString(const TPullsOverlay &overlay)>;

    TPullsForm(TAnalysisSource source, TAnalysisDialogs dialogs, Draw draw, QWidget *parent = nullptr);

    // Where the car is kept (car.json): read now, and written by "Bil…".
    void setCarPath(const QString &path);
    // The car the power is estimated for; none until one is kept or set.
    const std::optional<TCar> &car() const { return m_car; }
    void setCar(const TCar &car);
    void carClick();
    // The Y values beside the columns: "Effekt [kW]" and "Moment [Nm]" in the window's words.
    static QString powerText();
    static QString torqueText();
    // The power curve of each pull listed, in the table's order (empty without a car).
    const std::vector<TPowerCurve> &curves() const { return m_powerCurves; }

    // The user's channels, appended to a recording added here.
    void setChannels(const QList<TChannelDef> &channels) { m_channels = channels; }
    // Offers "Fuldlastkurver" (a comparison is loaded in the main window).
    void setCurvesOffered(bool offered);
    // Reads another recording and lists its pulls; false, with a message, when it cannot.
    bool addRecording(const QString &path);
    void addClick();

    // The pulls listed, in the table's order, and which of them are ticked.
    const std::vector<TPull> &pulls() const { return m_pulls; }
    std::vector<int> ticked() const;
    void setTicked(const std::vector<int> &rows);
    // The recordings the ticked pulls were found in, each once, in the order they were
    // added (the window's own first); empty when nothing is ticked.
    TAnalysisSource tickedSource() const;
    // The overlay drawn last.
    const TPullsOverlay &overlay() const { return m_overlay; }
    // What stands in the way, or how many of the ticked pulls are drawn; empty otherwise.
    QString note() const;
    // How many lines the graph has for pulls: 8, less the curves' when they are drawn.
    int lineRoom() const;

    QTableWidget *table() const { return m_table; }
    QComboBox *valueBox() const { return m_value; }
    QLineEdit *pedalEdit() const { return m_pedal; }
    QCheckBox *curvesBox() const { return m_curves; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *carButton() const { return m_carButton; }

    static constexpr int kGraphLines = 8;
    static constexpr int kCurveLines = 2;

private:
    void findAll();
    void fillTable();
    void redraw();
    void redrawPower(TPullsOverlay overlay, TPowerValue power);
    void redrawColumn(TPullsOverlay overlay);
    void drawNothing(const TPullsOverlay &overlay, const QString &why);
    // Draws `overlay` and shows `note` with what the drawing reports after it.
    void drawWithNote(const TPullsOverlay &overlay, QString note);
    void setNote(const QString &text);
    void estimateAll();
    TPowerValue powerValue(const QString &value) const;

    TAnalysisSource m_source;
    TAnalysisDialogs m_dialogs;
    Draw m_draw;
    QList<TChannelDef> m_channels;
    std::vector<TPull> m_pulls;
    std::vector<int> m_setOf; // the set each pull was found in
    TPullsOverlay m_overlay;
    QString m_carPath;
    std::optional<TCar> m_car;
    std::vector<TPowerCurve> m_powerCurves;
    bool m_filling = false;

    QTableWidget *m_table;
    QComboBox *m_value;
    QLineEdit *m_pedal;
    QCheckBox *m_curves;
    QPushButton *m_add;
    QPushButton *m_carButton;
    QLabel *m_note;
};
