// The main window as it is built: its client area with the background, the port list and
// the two panels of fixed texts and value fields, its menus and its status bar. What the
// window does (the handlers) is in vindramain.cpp.

#include "vindramain.h"

#include "configpaths.h"
#include "elidedlabel.h"
#include "fittingfont.h"
#include "languagemenu.h"
#include "qtdialogs.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace {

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

// The smallest font a fixed text or button takes rather than be cut off: the places are
// as designed for the Danish texts, and a translation may be longer.
constexpr int kSmallestPixels = 7;

QLabel *fixedText(QWidget *parent, const QString &text, int left, int top, int width = 80)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(left, top, width, kFieldHeight);
    l->setFont(fittingFont(l->font(), text, width, kSmallestPixels));
    return l;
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
    setWindowTitle(tr("Vindra 9 april 2003"));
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

    HenterData = new QPushButton(tr("Henter Logger Data"), client);
    HenterData->setObjectName(QStringLiteral("HenterData"));
    HenterData->setFont(windowFont(19, true));
    HenterData->setGeometry(312, 504, 273, 49);
    HenterData->hide();

    //: A button 81 pixels wide.
    Erase = new QPushButton(tr("Slet Log"), client);
    Erase->setObjectName(QStringLiteral("Erase"));
    Erase->setGeometry(312, 560, 81, 25);
    //: A button 89 pixels wide.
    GetRef = new QPushButton(tr("Gem Som Ref"), client);
    GetRef->setObjectName(QStringLiteral("GetRef"));
    GetRef->setGeometry(400, 560, 89, 25);
    //: A button 89 pixels wide.
    GetTables = new QPushButton(tr("Hent Tabeller"), client);
    GetTables->setObjectName(QStringLiteral("GetTables"));
    GetTables->setGeometry(496, 560, 89, 25);
    for (QPushButton *b : {Erase, GetRef, GetTables}) {
        b->setFont(fittingFont(b->font(), b->text(), b->width() - 10, kSmallestPixels));
        b->hide();
    }
    connect(Erase, &QPushButton::clicked, this, [this] { EraseLogClick(); });
    connect(GetRef, &QPushButton::clicked, this, [this] { GetRefClick(); });
    connect(GetTables, &QPushButton::clicked, this, [this] { GetTablesClick(); });

    buildMenus();
    statusBar()->show();
    setAcceptDrops(true);
    m_boxControls = {Erase, GetRef, GetTables};
}

void TVindraMain::buildPanels()
{
    QWidget *client = centralWidget();
    const auto valueField = [&](TPanelField f, QWidget *parent, int left, int top, int width, const QString &initial) {
        // The file name is a path, shortened in its middle when long; the values shrink.
        auto *l = f == TPanelField::FileName ? new TElidedLabel(initial, parent) : new QLabel(initial, parent);
        l->setObjectName(QString::fromLatin1(panelFieldName(f)));
        l->setGeometry(left, top, width, kFieldHeight);
        l->setAutoFillBackground(true); // opaque, so a colour shows as a background
        m_fields[static_cast<int>(f)] = l;
    };

    // The rows above the channels: a fixed text and its value field; returns the next top.
    struct HeaderRow {
        const char *text;
        TPanelField field;
    };
    const auto headerRows = [&](QGroupBox *group, std::initializer_list<HeaderRow> rows, int top) {
        for (const HeaderRow &r : rows) {
            fixedText(group, tr(r.text), kTextLeft, top, 110);
            valueField(r.field, group, kMinLeft, top, 140, QStringLiteral("NA"));
            top += kRowHeight;
        }
        return top;
    };

    BoxGroup = new QGroupBox(tr("Rizorovi Logger Information"), client);
    BoxGroup->setObjectName(QStringLiteral("BoxGroup"));
    BoxGroup->setGeometry(310, 0, 275, 241);
    //: The software name's place before a box or file has given one: the same in every language.
    valueField(TPanelField::BoxName, BoxGroup, kTextLeft, 20, 259, tr("SW-Name"));
    int top = headerRows(BoxGroup,
                         {{QT_TR_NOOP("Program Checksum"), TPanelField::BoxProgramSum},
                          {QT_TR_NOOP("Tabel Checksum"), TPanelField::BoxDataSum},
                          {QT_TR_NOOP("Antal Logget bytes"), TPanelField::BoxLogBytes},
                          {QT_TR_NOOP("Antal målinger"), TPanelField::BoxNbrMeas}},
                         40);

    FilGroup = new QGroupBox(tr("Grund-Udmålings Information"), client);
    FilGroup->setObjectName(QStringLiteral("FilGroup"));
    FilGroup->setGeometry(310, 248, 275, 249);
    fixedText(FilGroup, tr("Fil Navn:"), kTextLeft, 20, 50);
    valueField(TPanelField::FileName, FilGroup, 60, 20, 207, QStringLiteral("NA"));
    //: The software name's place before a box or file has given one: the same in every language.
    valueField(TPanelField::FilInfo, FilGroup, kTextLeft, 36, 259, tr("SW-Name"));
    int filTop = headerRows(FilGroup,
                            {{QT_TR_NOOP("Program Checksum"), TPanelField::FilProgramSum},
                             {QT_TR_NOOP("Tabel Checksum"), TPanelField::FilDataSum},
                             {QT_TR_NOOP("Ref-Log Bytes"), TPanelField::FilLoggerBytes},
                             {QT_TR_NOOP("Antal målinger"), TPanelField::PCNbrMeas}},
                            56);

    // One row per channel, with a min and a max field, top to bottom.
    top += 8;
    filTop += 8;
    for (const TChannelRow &row : kChannelRows) {
        for (auto [group, y, minField, maxField] :
             {std::tuple{BoxGroup, top, row.boxMin, row.boxMax}, std::tuple{FilGroup, filTop, row.refMin, row.refMax}}) {
            fixedText(group, tr(row.text), kTextLeft, y, 78);
            //: The least value of a channel, in a field 30 pixels wide.
            fixedText(group, tr("Min"), kMinTextLeft, y, 30);
            valueField(minField, group, kMinLeft, y, 54, QStringLiteral("NA"));
            //: The greatest value of a channel, in a field 30 pixels wide.
            fixedText(group, tr("Max"), kMaxTextLeft, y, 30);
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
    QMenu *filer = menuBar()->addMenu(tr("Filer"));
    Gemsammenligning1 = item(filer, tr("Gem Sammenligning"), QString(), [this] { Gemsammenligning1Click(); });
    Gemsammenligning1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    Hentsammenligning1 = item(filer, tr("Hent Sammenligning"), QString(), [this] { Hentsammenligning1Click(); });
    Hentsammenligning1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    ComPort1 = item(filer, tr("Setup Comport"), QString(), [this] { ComPort1Click(); });
    baggrund = item(filer, tr("Setup Baggrund"), QString(), [this] { baggrundClick(); });
    filer->addSeparator();
    Afslut1 = item(filer, tr("Afslut"), QString(), [this] { Afslut1Click(); });
    Afslut1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    Status1 = menuBar()->addAction(tr("Status"));
    Status1->setStatusTip(tr("Se mange real-tids parametre i boxen"));
    connect(Status1, &QAction::triggered, this, [this] { Status1Click(); });

    SammenLign = menuBar()->addAction(tr("Sammenlign"));
    SammenLign->setStatusTip(tr("Sammenlign en PC fil med boxens logger data"));
    connect(SammenLign, &QAction::triggered, this, [this] { SammenLignClick(); });

    QMenu *plots = menuBar()->addMenu(tr("Plots"));
    Plots = plots->menuAction();
    Plots->setStatusTip(tr("Se diverse logger data med X-akse som tid"));
    item(plots, tr("Tid/Lambda"), tr("Over 1V ved fuldgas. Varierende ved delgas"), [this] { Lambda1Click(); });
    item(plots, tr("Tid/RPM"), tr("Helst ikke over 8000RPM !!"), [this] { RPM1Click(); });
    item(plots, tr("Tid/Potmeter"), tr("Max værdien skal være ens inden for få pct. ved grundudmåling og logning fra banen"),
         [this] { Potmeter1Click(); });
    item(plots, tr("Tid/Vand Temp"), tr("Skal være mellem 50 og 120gr på banen"), [this] { WaterTemp1Click(); });
    item(plots, tr("Tid/Luft Temp"), tr("Kan sammenlignes ved grundudmåling og banen "), [this] { AirTemp1Click(); });
    item(plots, tr("Tid/Belastning"), tr("Belastningen er beregnet fra Luftmasse, MAP sensor eller Potmeter."),
         [this] { Load2Click(); });
    item(plots, tr("Tid/KL87"), tr("Forsyningsspænding"), [this] { KL871Click(); });
    item(plots, tr("RPM/Belastning"), QString(), [this] { Show1Click(); });
    item(plots, tr("RPM/Lambda"), QString(), [this] { RPMLambda1Click(); });

    TLanguageMenu::add(
        menuBar(), [this]() -> TDialogs & { return dialogs(); }, languageFilePath());

    QMenu *hjaelp = menuBar()->addMenu(tr("Hjælp"));
    OmVindra1 = item(hjaelp, tr("Om Vindra"), QString(), [this] { OmVindra1Click(); });
}
