// The main window at work: its handlers for the menus and buttons, the panels filled from
// the comparison, the box commands run one at a time, files opened and dropped. The form
// itself is built in vindramainform.cpp.

#include "vindramain.h"

#include "boxcom.h"
#include "boxsession.h"
#include "comparisoncommands.h"
#include "comparisonrun.h"
#include "desktopapp.h"
#include "fittingfont.h"
#include "graf.h"
#include "passdialog.h"
#include "privileged.h"
#include "winplot.h"

#include "vindraversion.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// The one local file a drag carries; empty for anything else.
QString draggedFile(const QMimeData *mime)
{
    const QList<QUrl> urls = mime ? mime->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return QString();
    return urls.first().toLocalFile();
}

} // namespace

TVindraMain::~TVindraMain() = default;

void TVindraMain::attach(TBoxSession *box, TWinPlotForm *plotWindow, TPassW *passwordDialog)
{
    m_box = box;
    m_plot = plotWindow;
    m_pass = passwordDialog;
    // The plot window's menu asks through the same dialogs as the main window.
    if (m_plot) {
        m_plot->setDialogs([this]() -> TDialogs & { return dialogs(); });
        // Its analysis works on the comparison's logs when it replays no recording.
        m_plot->setLogDrives([this] { return comparisonLogs(*m_data, m_plot->channelsPath()); });
        // Its pulls can lay the comparison's full-load curves under them.
        m_plot->setComparison([this] { return m_data.get(); });
    }
    if (m_pass)
        m_pass->SetAccessCode = [this](const QByteArray &code) {
            if (m_box)
                m_box->link().AccessCode = code;
        };
}

bool TVindraMain::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    if (event->type() == QEvent::Paint && !m_painted) {
        m_painted = true;
        // Queued, so that it runs once this paint has ended and reached the screen.
        QTimer::singleShot(0, this, [this] {
            for (const std::function<void()> &work : std::exchange(m_afterFirstPaint, {}))
                work();
        });
    }
    return QMainWindow::event(event);
}

void TVindraMain::afterFirstPaint(std::function<void()> work)
{
    if (m_painted)
        QTimer::singleShot(0, this, std::move(work));
    else
        m_afterFirstPaint.push_back(std::move(work));
}

void TVindraMain::closeEvent(QCloseEvent *event)
{
    SaveConfig(m_cfg);
    if (m_plot)
        m_plot->hide();
    QMainWindow::closeEvent(event);
}

void TVindraMain::FormActivate()
{
    if (m_activating)
        return; // the password dialog's own activation changes land here while it is open
    m_activating = true;
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    if (geometry() != area && !isMaximized())
        setGeometry(area);

    const int width = centralWidget()->width(), height = centralWidget()->height();
    BoxGroup->move(width - BoxGroup->width() - 10, 0);
    FilGroup->move(width - FilGroup->width() - 10, BoxGroup->y() + BoxGroup->height() + 5);
    HenterData->move(FilGroup->x(), FilGroup->y() + FilGroup->height() + 5);
    ProgressBar1->move(FilGroup->x(), height - ProgressBar1->height() - 50);
    if (m_plot) {
        const int left = area.left() + 5;
        m_plot->setGeometry(left, area.top() + 45, std::max(100, area.width() - BoxGroup->width() - 5 - 5 - 5),
                            std::max(100, height - 45));
    }
    if (m_statWindow)
        m_statWindow->move(area.left(), area.top() + 45);
    Image1->setGeometry(0, 0, width, height);
    showBackground(m_cfg.Background());
    Image1->lower();
    Erase->move(FilGroup->x() + 4, FilGroup->y() + FilGroup->height() + 5);
    GetRef->move(Erase->x() + Erase->width() + 5, Erase->y());
    GetTables->move(GetRef->x() + GetRef->width() + 5, Erase->y());

    if (m_pass) {
        const QRect screenRect = s ? s->geometry() : QRect(0, 0, 1024, 768);
        m_pass->move(TPassW::centredOn(screenRect.size(), m_pass->size()));
        // Ask for the password while no code is set, but not again straight after the
        // dialog itself was closed: that would trap the user in it.
        if (m_box && m_box->link().AccessCode.isEmpty() && !m_skipPasswordOnce) {
            m_pass->exec();
            m_skipPasswordOnce = true;
        } else {
            m_skipPasswordOnce = false;
        }
    }
    m_activating = false;
    // The file from the command line, once the password dialog has been answered; after
    // this activation has ended, so that its messages and plot come over a laid-out window.
    if (!m_startFile.isEmpty()) {
        QTimer::singleShot(0, this, [this, path = std::exchange(m_startFile, QString())] { openFile(path); });
    }
}

void TVindraMain::showPanels()
{
    for (int i = 0; i < kPanelFieldCount; ++i) {
        QLabel *label = m_fields[i];
        const TPanelValue &v = m_data->Panels.values[i];
        label->setText(v.text);
        if (TPanelField(i) == TPanelField::FileName) {
            label->setToolTip(v.text); // the whole path, however it is shortened
        } else {
            // A value wider than its field is drawn smaller rather than cut off.
            const QFont f = fittingFont(font(), v.text, label->contentsRect().width(), 6);
            if (label->font() != f)
                label->setFont(f);
        }
        if (v.colour == TFieldColour::None)
            continue;
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, v.colour == TFieldColour::Green ? kGreen : kRed);
        label->setPalette(pal);
        // The colour is not the only cue: a tooltip and the accessible description say it.
        const QString verdict = v.colour == TFieldColour::Green ? tr("I orden") : tr("Afviger");
        label->setToolTip(verdict);
        label->setAccessibleDescription(verdict);
    }
}

void TVindraMain::runBoxCommand(const std::function<void()> &command)
{
    if (!m_box)
        return;
    // One box command at a time: the others wait until this one has ended.
    ++m_busy;
    for (QAction *a : {SammenLign, Status1, ComPort1})
        a->setEnabled(false);
    for (QWidget *w : m_boxControls)
        w->setEnabled(false);
    command();
    if (--m_busy == 0) {
        for (QAction *a : {SammenLign, Status1, ComPort1})
            a->setEnabled(true);
        for (QWidget *w : m_boxControls)
            w->setEnabled(true);
    }
    showPanels();
    emit commandDone();
}

void TVindraMain::ComPort1Click()
{
    if (!m_box || busy())
        return;
    ComList->clear();
    int added = 0;
    for (quint32 i = 1;; ++i) {
        const QByteArray name = m_box->link().GetPortName(i);
        if (name.isEmpty())
            break;
        if (!name.toUpper().contains("COM"))
            continue;
        // A list shows the name up to its NUL; the NUL is added back when it is chosen.
        ComList->addItem(portNameText(name));
        ++added;
    }
    if (added == 0) {
        dialogs().message(tr("Ingen COM porte i computeren !!!"));
        return;
    }
    const int itemHeight = std::max(13, ComList->sizeHintForRow(0));
    ComList->setGeometry(0, 8, std::max(65, ComList->sizeHintForColumn(0) + 8), itemHeight * (added + 1));
    ComList->show();
    ComList->raise();
}

void TVindraMain::ComListDblClick()
{
    const QList<QListWidgetItem *> selected = ComList->selectedItems();
    if (!selected.isEmpty())
        m_cfg.setComPortName((selected.first()->text().toLatin1() + '\0').left(TCnfVars::kComPortMax));
    ComList->hide();
    runBoxCommand([this] {
        const QString error = m_box->Open(m_cfg.ComPortName());
        if (!error.isEmpty())
            dialogs().message(error);
        else
            SaveConfig(m_cfg);
    });
}

void TVindraMain::baggrundClick()
{
    const bool show = Image1->isHidden();
    showBackground(show);
    m_cfg.setBackground(show);
}

void TVindraMain::showBackground(bool shown)
{
    // The picture is read when it is first shown: the background starts off unless the
    // configuration says otherwise, and reading a JPEG loads Qt's JPEG plug-in and its
    // library, which the window's first paint then need not wait for.
    if (shown && Image1->pixmap().isNull()) {
        loadVindraResources();
        Image1->setPixmap(QPixmap::fromImage(QImageReader(QStringLiteral(":/vindra/background.jpg")).read()));
    }
    Image1->setVisible(shown);
}

void TVindraMain::Status1Click()
{
    runBoxCommand([this] {
        const QString error = m_box->Open(m_cfg.ComPortName());
        if (!error.isEmpty()) {
            dialogs().message(error);
            return;
        }
        if (m_showMonitor)
            m_showMonitor();
    });
}

void TVindraMain::SammenLignClick()
{
    runBoxCommand([this] {
        TRunHooks hooks;
        hooks.dialogs = m_dialogs;
        QMetaObject::Connection progress;
        hooks.loggerBusy = [&](bool shown) {
            HenterData->setVisible(shown);
            // How much of the log has come: a tuner waits several seconds here.
            ProgressBar1->setRange(0, 8192);
            ProgressBar1->setFormat(tr("%v af %m bytes"));
            ProgressBar1->setValue(0);
            ProgressBar1->setVisible(shown);
            if (shown) {
                progress = connect(&m_box->link(), &TCom::replyProgress, ProgressBar1,
                                   [this](qint32 received, qint32) { ProgressBar1->setValue(received); });
            } else {
                disconnect(progress);
                ProgressBar1->setRange(0, 100);
                ProgressBar1->setFormat(QStringLiteral("%p%"));
            }
        };
        // The panels as far as they are filled, while the reference dialog is open.
        hooks.showBoxGroup = [this] {
            showPanels();
            BoxGroup->show();
        };
        hooks.showFilGroup = [this] {
            showPanels();
            FilGroup->show();
        };
        const TRunOutcome outcome = ::SammenLign(*m_box, *m_data, m_cfg, hooks);
        if (outcome == TRunOutcome::LinkError)
            return;
        // A path too long for the configuration is used, but not remembered: said once.
        if (!m_cfg.PrmFileNameStored() && !m_toldPathNotStored) {
            m_toldPathNotStored = true;
            dialogs().message(tr("Stien er for lang til at blive gemt i opsætningen (over 200 bytes); "
                                 "den huskes kun, til programmet lukkes: %1")
                                  .arg(m_cfg.PrmFileName()));
        }
        if (m_pass) {
            Erase->setVisible(m_pass->AllowErase);
            GetRef->setVisible(m_pass->AllowGetRef);
            GetTables->setVisible(m_pass->AllowGetTables);
        }
        showPanels();
        Show1Click();
    });
}

void TVindraMain::EraseLogClick()
{
    runBoxCommand([this] { eraseBoxLog(*m_box, m_cfg, dialogs()); });
}

void TVindraMain::GetRefClick()
{
    runBoxCommand([this] { storeBoxLogAsReference(*m_data, m_cfg, dialogs()); });
}

void TVindraMain::GetTablesClick()
{
    runBoxCommand([this] {
        fetchBoxTables(
            *m_box, *m_data, m_cfg, dialogs(), [this](bool shown) { ProgressBar1->setVisible(shown); },
            [this](int position) { ProgressBar1->setValue(position); });
    });
}

void TVindraMain::Gemsammenligning1Click()
{
    chooseAndSaveComparison(*m_data, m_cfg, dialogs());
    emit commandDone();
}

void TVindraMain::Hentsammenligning1Click()
{
    comparisonLoaded(chooseAndOpenComparison(*m_data, m_cfg, dialogs()));
}

void TVindraMain::comparisonLoaded(bool loaded)
{
    if (loaded) {
        BoxGroup->show();
        FilGroup->show();
        showPanels();
        Show1Click();
    } else {
        showPanels();
    }
    emit commandDone();
}

void TVindraMain::openReference(const QString &path)
{
    const TPrmRead read = takeReferenceFile(*m_data, m_cfg, path, dialogs());
    FilGroup->show();
    if (read == TPrmRead::Ok) {
        m_data->fillPanelsAndCurves();
        // A box shown from an earlier run is judged against the new reference, its
        // checksums as well as its values; a run in which no box answered shows none.
        if (BoxGroup->isVisibleTo(this) && m_data->BoxInfo.SWNameText() != QLatin1String(kNoBoxText))
            m_data->judgeCheckSums();
        showPanels();
        Show1Click();
    } else {
        showPanels();
    }
    emit commandDone();
}

void TVindraMain::openFile(const QString &path)
{
    const QString type = QFileInfo(path).suffix().toLower();
    if (type == QLatin1String("cmp")) {
        comparisonLoaded(openComparisonFile(*m_data, path, dialogs()));
    } else if (type == QLatin1String("prm")) {
        openReference(path);
    } else {
        dialogs().message(tr("Forkert fil type"));
        emit commandDone();
    }
}

void TVindraMain::dragEnterEvent(QDragEnterEvent *event)
{
    // While a box command runs a load would change the data it works on: refused.
    if (!busy() && !draggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TVindraMain::dragMoveEvent(QDragMoveEvent *event)
{
    if (!busy() && !draggedFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TVindraMain::dropEvent(QDropEvent *event)
{
    const QString path = draggedFile(event->mimeData());
    if (busy() || path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop has ended: the program the file came from waits for the drop's
    // answer, and a message box must not keep it waiting. Should a box command have begun
    // in between, the drop is refused after all.
    QTimer::singleShot(0, this, [this, path] {
        if (!busy())
            openFile(path);
    });
}

void TVindraMain::Afslut1Click()
{
    close();
}

void TVindraMain::OmVindra1Click()
{
    dialogs().about(tr("Om Vindra"),
                    tr("Vindra %1\n\n"
                       "Sætter en styreenheds identitet, checksummer og logger data op mod en "
                       "referencefil, tegner dem og viser boxens status.\n\n"
                       "Qt %2")
                        .arg(QStringLiteral(VINDRA_VERSION), QString::fromLatin1(qVersion())));
}

TPlotTarget TVindraMain::plotTarget()
{
    return m_plot->target([this](const QString &text) { dialogs().message(text); });
}

void TVindraMain::plot(void (*command)(const TMainData &, const TPlotTarget &))
{
    if (m_plot)
        command(*m_data, plotTarget());
}

void TVindraMain::WaterTemp1Click()
{
    plot(plotWaterTemp);
}
void TVindraMain::AirTemp1Click()
{
    plot(plotAirTemp);
}
void TVindraMain::Load2Click()
{
    plot(plotLoad);
}
void TVindraMain::KL871Click()
{
    plot(plotKL87);
}
void TVindraMain::Lambda1Click()
{
    plot(plotLambda);
}
void TVindraMain::RPM1Click()
{
    plot(plotRpm);
}
void TVindraMain::Potmeter1Click()
{
    plot(plotPotmeter);
}
void TVindraMain::Show1Click()
{
    plot(plotRpmLoad);
}
void TVindraMain::RPMLambda1Click()
{
    plot(plotRpmLambda);
}
