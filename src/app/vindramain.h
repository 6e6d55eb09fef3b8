#pragma once

#include "config.h"
#include "dialogs.h"
#include "maindata.h"
#include "plotviews.h"

#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class TBoxSession;
class TPassW;
class TWinPlotForm;

// The main window: the box's and the reference's panels side by side, the menus that talk
// to the box, load and save comparisons and draw plots, and the buttons a password may
// reveal. It owns the logger data and the reference record; what it shows is computed by
// the widget-free core and only copied onto its labels here.
class TVindraMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TVindraMain(TCnfVars &cfg, QWidget *parent = nullptr);
    ~TVindraMain() override;

    // The forms created after the main window, as the program starts them.
    void attach(TBoxSession *box, TWinPlotForm *plotWindow, TPassW *passwordDialog);
    // Opens the live status monitor modally ("Status"), once the link is open.
    void setStatusMonitor(QWidget *window, std::function<void()> showMonitor)
    {
        m_statWindow = window;
        m_showMonitor = std::move(showMonitor);
    }
    // The dialogs the window uses; Qt's own unless a test scripts them.
    void setDialogs(TDialogs *dialogs) { m_dialogs = dialogs; }
    TDialogs &dialogs() { return *m_dialogs; }

    TMainData &data() { return *m_data; }
    QLabel *field(TPanelField f) const { return m_fields[static_cast<int>(f)]; }

    // Event handlers and commands.
    void FormActivate();
    void ComPort1Click();
    void ComListDblClick();
    void baggrundClick();
    void Status1Click();
    void SammenLignClick();
    void EraseLogClick();
    void GetRefClick();
    void GetTablesClick();
    void Gemsammenligning1Click();
    void Hentsammenligning1Click();
    void WaterTemp1Click();
    void AirTemp1Click();
    void Load2Click();
    void KL871Click();
    void Lambda1Click();
    void RPM1Click();
    void Potmeter1Click();
    void Show1Click();
    void RPMLambda1Click();
    void Afslut1Click();
    void OmVindra1Click();

    // Opens a reference (.prm) or comparison (.cmp) file as the menu commands would: a
    // comparison as "Hent Sammenligning" of that file, a reference as the reference of a
    // comparison without a box. A file of another type gets "Forkert fil type". The
    // command line and a drop on the window come here.
    void openFile(const QString &path);
    // A file named on the command line: opened once the password dialog has been answered.
    void openAtStart(const QString &path) { m_startFile = path; }

    // Runs `work` once the window's first paint has ended (right away when it has
    // painted already), from the event loop: what the first sight of the window does not
    // need waits until then.
    void afterFirstPaint(std::function<void()> work);

    // Copies the core's panel texts and colours onto the labels.
    void showPanels();
    // True while a command that talks to the box runs; the box commands are disabled then.
    bool busy() const { return m_busy > 0; }

    QGroupBox *BoxGroup = nullptr;
    QGroupBox *FilGroup = nullptr;
    QPushButton *HenterData = nullptr;
    QPushButton *Erase = nullptr;
    QPushButton *GetRef = nullptr;
    QPushButton *GetTables = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QListWidget *ComList = nullptr;
    QLabel *Image1 = nullptr;
    QAction *SammenLign = nullptr;
    QAction *Status1 = nullptr;
    QAction *ComPort1 = nullptr;
    QAction *Plots = nullptr;
    QAction *baggrund = nullptr;
    QAction *Gemsammenligning1 = nullptr;
    QAction *Hentsammenligning1 = nullptr;
    QAction *Afslut1 = nullptr;
    QAction *OmVindra1 = nullptr;

signals:
    // After every command that changed the panels or the plot (for tests and the demo).
    void commandDone();

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A single local file may be dropped on the window, except while a box command runs.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void buildPanels();
    void buildMenus();
    // Shows or hides the background picture, read when it is first shown.
    void showBackground(bool shown);
    void runBoxCommand(const std::function<void()> &command);
    void plot(void (*command)(const TMainData &, const TPlotTarget &));
    TPlotTarget plotTarget();
    void comparisonLoaded(bool loaded);
    void openReference(const QString &path);

    TCnfVars &m_cfg;
    std::unique_ptr<TMainData> m_data;
    std::unique_ptr<TDialogs> m_qtDialogs;
    TDialogs *m_dialogs = nullptr;
    TBoxSession *m_box = nullptr;
    TWinPlotForm *m_plot = nullptr;
    TPassW *m_pass = nullptr;
    std::function<void()> m_showMonitor;
    QWidget *m_statWindow = nullptr;
    std::array<QLabel *, kPanelFieldCount> m_fields{};
    QList<QWidget *> m_boxControls;
    int m_busy = 0;
    bool m_activating = false;
    bool m_skipPasswordOnce = false;
    bool m_toldPathNotStored = false;
    bool m_painted = false;
    std::vector<std::function<void()>> m_afterFirstPaint;
    QString m_startFile;
};
