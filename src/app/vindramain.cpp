#include "vindramain.h"

#include "boxcom.h"
#include "boxsession.h"
#include "cmpcommands.h"
#include "comparisonrun.h"
#include "desktopapp.h"
#include "elidedlabel.h"
#include "fittingfont.h"
#include "graf.h"
#include "passdialog.h"
#include "privileged.h"
#include "qtdialogs.h"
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
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

const QColor kGreen(0, 255, 0);
const QColor kRed(255, 0, 0);

// Where a panel's fixed texts and value fields stand, as designed.
constexpr int kTextLeft = 8, kMinTextLeft = 88, kMinLeft = 120, kMaxTextLeft = 176, kMaxLeft = 208;
constexpr int kRowHeight = 16, kFieldHeight = 15;

QFont windowFont(int pixels, bool bold = false)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel *fixedText(QWidget *parent, const QString &text, int left, int top, int width = 80)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(left, top, width, kFieldHeight);
    return l;
}

// The one local file a drag carries; empty for anything else.
QString draggedFile(const QMimeData *mime)
{
    const QList<QUrl> urls = mime ? mime->urls() : QList<QUrl>();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return QString();
    return urls.first().toLocalFile();
}

} // namespace

TVindraMain::TVindraMain(TCnfVars &cfg, QWidget *parent)
    : QMainWindow(parent)
    , m_cfg(cfg)
    , m_data(std::make_unique<TMainData>())
    , m_qtDialogs(std::make_unique<TQtDialogs>(this))
{
    m_dialogs = m_qtDialogs.get();
    setObjectName(QStringLiteral("VindraMain"));
    setWindowTitle(QStringLiteral("Vindra 9 april 2003"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(windowFont(11));
    resize(601, 668);

    auto *client = new QWidget(this);
    setCentralWidget(client);

    // The background picture, a JPEG of the program's own, stretched over the client area.
    Image1 = new QLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setScaledContents(true);
    Image1->setGeometry(120, 8, 100, 100);
    showBackground(cfg.Background());

    ComList = new QListWidget(client);
    ComList->setObjectName(QStringLiteral("ComList"));
    ComList->setGeometry(0, 8, 65, 137);
    ComList->hide();
    connect(ComList, &QListWidget::itemDoubleClicked, this, [this] { ComListDblClick(); });

    ProgressBar1 = new QProgressBar(client);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(8, 472, 273, 17);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->hide();

    buildPanels();

    HenterData = new QPushButton(QStringLiteral("Henter Logger Data"), client);
    HenterData->setObjectName(QStringLiteral("HenterData"));
    HenterData->setFont(windowFont(19, true));
    HenterData->setGeometry(312, 504, 273, 49);
    HenterData->hide();

    Erase = new QPushButton(QStringLiteral("Slet Log"), client);
    Erase->setObjectName(QStringLiteral("Erase"));
    Erase->setGeometry(312, 560, 81, 25);
    GetRef = new QPushButton(QStringLiteral("Gem Som Ref"), client);
    GetRef->setObjectName(QStringLiteral("GetRef"));
    GetRef->setGeometry(400, 560, 89, 25);
    GetTables = new QPushButton(QStringLiteral("Hent Tabeller"), client);
    GetTables->setObjectName(QStringLiteral("GetTables"));
    GetTables->setGeometry(496, 560, 89, 25);
    for (QPushButton *b : {Erase, GetRef, GetTables})
        b->hide();
    connect(Erase, &QPushButton::clicked, this, [this] { EraseLogClick(); });
    connect(GetRef, &QPushButton::clicked, this, [this] { GetRefClick(); });
    connect(GetTables, &QPushButton::clicked, this, [this] { GetTablesClick(); });

    buildMenus();
    statusBar()->show();
    setAcceptDrops(true);
    m_boxControls = {Erase, GetRef, GetTables};
}

TVindraMain::~TVindraMain() = default;

void TVindraMain::attach(TBoxSession *box, TWinPlotForm *plotWindow, TPassW *passwordDialog)
{
    m_box = box;
    m_plot = plotWindow;
    m_pass = passwordDialog;
    // The plot window's menu asks through the same dialogs as the main window.
    if (m_plot)
        m_plot->setDialogs([this]() -> TDialogs & { return dialogs(); });
    if (m_pass)
        m_pass->SetAccessCode = [this](const QByteArray &code) {
            if (m_box)
                m_box->link().AccessCode = code;
        };
}

void TVindraMain::buildPanels()
{
    QWidget *client = centralWidget();
    const auto valueField = [&](PanelField f, QWidget *parent, int left, int top, int width, const QString &initial) {
        // The file name is a path, shortened in its middle when long; the values shrink.
        auto *l = f == PanelField::FileName ? new TElidedLabel(initial, parent) : new QLabel(initial, parent);
        l->setObjectName(QString::fromLatin1(panelFieldName(f)));
        l->setGeometry(left, top, width, kFieldHeight);
        l->setAutoFillBackground(true); // opaque, so a colour shows as a background
        m_fields[static_cast<int>(f)] = l;
    };

    // The rows above the channels: a fixed text and its value field; returns the next top.
    struct HeaderRow {
        const char *text;
        PanelField field;
    };
    const auto headerRows = [&](QGroupBox *group, std::initializer_list<HeaderRow> rows, int top) {
        for (const HeaderRow &r : rows) {
            fixedText(group, QString::fromUtf8(r.text), kTextLeft, top, 110);
            valueField(r.field, group, kMinLeft, top, 140, QStringLiteral("NA"));
            top += kRowHeight;
        }
        return top;
    };

    BoxGroup = new QGroupBox(QStringLiteral("Rizorovi Logger Information"), client);
    BoxGroup->setObjectName(QStringLiteral("BoxGroup"));
    BoxGroup->setGeometry(310, 0, 275, 241);
    valueField(PanelField::BoxName, BoxGroup, kTextLeft, 20, 259, QStringLiteral("SW-Name"));
    int top = headerRows(BoxGroup,
                         {{"Program Checksum", PanelField::BoxProgramSum},
                          {"Tabel Checksum", PanelField::BoxDataSum},
                          {"Antal Logget bytes", PanelField::BoxLogBytes},
                          {"Antal målinger", PanelField::BoxNbrMeas}},
                         40);

    FilGroup = new QGroupBox(QStringLiteral("Grund-Udmålings Information"), client);
    FilGroup->setObjectName(QStringLiteral("FilGroup"));
    FilGroup->setGeometry(310, 248, 275, 249);
    fixedText(FilGroup, QStringLiteral("Fil Navn:"), kTextLeft, 20, 50);
    valueField(PanelField::FileName, FilGroup, 60, 20, 207, QStringLiteral("NA"));
    valueField(PanelField::FilInfo, FilGroup, kTextLeft, 36, 259, QStringLiteral("SW-Name"));
    int filTop = headerRows(FilGroup,
                            {{"Program Checksum", PanelField::FilProgramSum},
                             {"Tabel Checksum", PanelField::FilDataSum},
                             {"Ref-Log Bytes", PanelField::FilLoggerBytes},
                             {"Antal målinger", PanelField::PCNbrMeas}},
                            56);

    // One row per channel, with a min and a max field, top to bottom.
    top += 8;
    filTop += 8;
    for (const TChannelRow &row : kChannelRows) {
        for (auto [group, y, minField, maxField] :
             {std::tuple{BoxGroup, top, row.boxMin, row.boxMax}, std::tuple{FilGroup, filTop, row.refMin, row.refMax}}) {
            fixedText(group, QString::fromUtf8(row.text), kTextLeft, y, 78);
            fixedText(group, QStringLiteral("Min"), kMinTextLeft, y, 30);
            valueField(minField, group, kMinLeft, y, 54, QStringLiteral("NA"));
            fixedText(group, QStringLiteral("Max"), kMaxTextLeft, y, 30);
            valueField(maxField, group, kMaxLeft, y, 60, QStringLiteral("NA"));
        }
        top += kRowHeight;
        filTop += kRowHeight;
    }
    BoxGroup->hide();
    FilGroup->hide();
}

void TVindraMain::buildMenus()
{
    const auto item = [this](QMenu *menu, const QString &text, const QString &hint, auto handler) {
        QAction *a = menu->addAction(text);
        a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, handler);
        return a;
    };
    QMenu *filer = menuBar()->addMenu(QStringLiteral("Filer"));
    Gemsammenligning1 = item(filer, QStringLiteral("Gem Sammenligning"), QString(), [this] { Gemsammenligning1Click(); });
    Gemsammenligning1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Hentsammenligning1 = item(filer, QStringLiteral("Hent Sammenligning"), QString(), [this] { Hentsammenligning1Click(); });
    Hentsammenligning1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ComPort1 = item(filer, QStringLiteral("Setup Comport"), QString(), [this] { ComPort1Click(); });
    baggrund = item(filer, QStringLiteral("Setup Baggrund"), QString(), [this] { baggrundClick(); });
    filer->addSeparator();
    Afslut1 = item(filer, QStringLiteral("Afslut"), QString(), [this] { Afslut1Click(); });
    Afslut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    Status1 = menuBar()->addAction(QStringLiteral("Status"));
    Status1->setStatusTip(QStringLiteral("Se mange real-tids parametre i boxen"));
    connect(Status1, &QAction::triggered, this, [this] { Status1Click(); });

    SammenLign = menuBar()->addAction(QStringLiteral("Sammenlign"));
    SammenLign->setStatusTip(QStringLiteral("Sammenlign en PC fil med boxens logger data"));
    connect(SammenLign, &QAction::triggered, this, [this] { SammenLignClick(); });

    QMenu *plots = menuBar()->addMenu(QStringLiteral("Plots"));
    Plots = plots->menuAction();
    Plots->setStatusTip(QStringLiteral("Se diverse logger data med X-akse som tid"));
    item(plots, QStringLiteral("Tid/Lambda"), QStringLiteral("Over 1V ved fuldgas. Varierende ved delgas"), [this] { Lambda1Click(); });
    item(plots, QStringLiteral("Tid/RPM"), QStringLiteral("Helst ikke over 8000RPM !!"), [this] { RPM1Click(); });
    item(plots, QStringLiteral("Tid/Potmeter"),
         QStringLiteral("Max værdien skal være ens inden for få pct. ved grundudmåling og logning fra banen"),
         [this] { Potmeter1Click(); });
    item(plots, QStringLiteral("Tid/Vand Temp"), QStringLiteral("Skal være mellem 50 og 120gr på banen"), [this] { WaterTemp1Click(); });
    item(plots, QStringLiteral("Tid/Luft Temp"), QStringLiteral("Kan sammenlignes ved grundudmåling og banen "), [this] { AirTemp1Click(); });
    item(plots, QStringLiteral("Tid/Belastning"),
         QStringLiteral("Belastningen er beregnet fra Luftmasse, MAP sensor eller Potmeter."), [this] { Load2Click(); });
    item(plots, QStringLiteral("Tid/KL87"), QStringLiteral("Forsyningsspænding"), [this] { KL871Click(); });
    item(plots, QStringLiteral("RPM/Belastning"), QString(), [this] { Show1Click(); });
    item(plots, QStringLiteral("RPM/Lambda"), QString(), [this] { RPMLambda1Click(); });

    QMenu *hjaelp = menuBar()->addMenu(QStringLiteral("Hjælp"));
    OmVindra1 = item(hjaelp, QStringLiteral("Om Vindra"), QString(), [this] { OmVindra1Click(); });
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
        if (PanelField(i) == PanelField::FileName) {
            label->setToolTip(v.text); // the whole path, however it is shortened
        } else {
            // A value wider than its field is drawn smaller rather than cut off.
            const QFont f = fittingFont(font(), v.text, label->contentsRect().width(), 6);
            if (label->font() != f)
                label->setFont(f);
        }
        if (v.colour == FieldColour::None)
            continue;
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, v.colour == FieldColour::Green ? kGreen : kRed);
        label->setPalette(pal);
        // The colour is not the only cue: a tooltip and the accessible description say it.
        const QString verdict = v.colour == FieldColour::Green ? QStringLiteral("I orden") : QStringLiteral("Afviger");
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
        dialogs().message(QStringLiteral("Ingen COM porte i computeren !!!"));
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
            ProgressBar1->setFormat(QStringLiteral("%v af %m bytes"));
            ProgressBar1->setValue(0);
            ProgressBar1->setVisible(shown);
            if (shown) {
                progress = connect(&m_box->link(), &TCom::replyProgress, ProgressBar1, [this](qint32 received, qint32) {
                    ProgressBar1->setValue(received);
                });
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
            dialogs().message(QStringLiteral("Stien er for lang til at blive gemt i opsætningen (over 200 bytes); "
                                             "den huskes kun, til programmet lukkes: ")
                              + m_cfg.PrmFileName());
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
    const PrmRead read = takeReferenceFile(*m_data, m_cfg, path, dialogs());
    FilGroup->show();
    if (read == PrmRead::Ok) {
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
        dialogs().message(QStringLiteral("Forkert fil type"));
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
    dialogs().about(QStringLiteral("Om Vindra"),
                    QStringLiteral("Vindra %1\n\n"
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

void TVindraMain::WaterTemp1Click() { plot(plotWaterTemp); }
void TVindraMain::AirTemp1Click() { plot(plotAirTemp); }
void TVindraMain::Load2Click() { plot(plotLoad); }
void TVindraMain::KL871Click() { plot(plotKl87); }
void TVindraMain::Lambda1Click() { plot(plotLambda); }
void TVindraMain::RPM1Click() { plot(plotRpm); }
void TVindraMain::Potmeter1Click() { plot(plotPotmeter); }
void TVindraMain::Show1Click() { plot(plotRpmLoad); }
void TVindraMain::RPMLambda1Click() { plot(plotRpmLambda); }
