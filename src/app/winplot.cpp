#include "winplot.h"

#include "graf.h"
#include "printpreview.h"
#include "shortcut.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

TWinPlotForm::TWinPlotForm(QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_graf(new TGraf(this))
{
    setObjectName(QStringLiteral("WinPlotForm"));
    setWindowTitle(QStringLiteral("WinPlotForm"));
    resize(484, 488);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_graf);
    m_graf->setObjectName(QStringLiteral("GrafView"));

    // The window's own menu holds what the graph's popup menu offers for files.
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("PlotMenu"));
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    connect(file->addAction(QStringLiteral("&Print")), &QAction::triggered, m_graf, &TGraf::PrintGraf);
    connect(file->addAction(QStringLiteral("&Save")), &QAction::triggered, m_graf, &TGraf::SaveGraf);
    connect(file->addAction(QStringLiteral("Save data as CSV\u2026")), &QAction::triggered, m_graf, &TGraf::SaveDataCsv);
    layout->setMenuBar(bar);

    TGrafModel &g = m_graf->model();
    g.Color = Qt::white;
    g.GridColor = Qt::black;
    g.FontColor = Qt::black;
    QFont bold = m_graf->font();
    bold.setBold(true);
    m_graf->setFont(bold);
    g.Font = bold;
    for (TAxis *axis : {&g.XAxis(), &g.YAxis(), &g.ZAxis()}) {
        axis->SetValue(TAxis::iStart, 30);
        axis->SetValue(TAxis::iSlut, 200);
        axis->SetValue(TAxis::iResolution, 10);
        axis->SetValue(TAxis::iZero, 30);
        axis->SetDataType(TSmallInt);
    }
    g.Caption = QStringLiteral(" ");
    const QColor lime(0, 255, 0);
    g.LineColors = {QColor(0, 0, 255), lime, QColor(255, 0, 0), lime, lime, lime, lime, lime};
    // The legend's names of the plot commands' three lines.
    g.LineNames[0] = QStringLiteral("Boks");
    g.LineNames[1] = QStringLiteral("Reference");
    g.LineNames[2] = QStringLiteral("Tolerance");
    connect(m_graf, &TGraf::pictureToPrint, this, [this](const QImage &picture) { PrintPreview()->AddPicture(picture); });
}

TPrintPreview *TWinPlotForm::PrintPreview()
{
    if (!m_preview)
        m_preview = new TPrintPreview(this);
    return m_preview;
}

TPlotTarget TWinPlotForm::target(std::function<void(const QString &)> message)
{
    TPlotTarget t;
    t.graf = &m_graf->model();
    t.setTitle = [this](const QString &title) { setWindowTitle(title); };
    t.show = [this] {
        show();
        raise();
        m_graf->update();
    };
    t.message = std::move(message);
    return t;
}

void TWinPlotForm::FormPaint()
{
    // A paint that starts while one is running (a repaint asked for from inside it) is
    // dropped rather than nested.
    if (m_painting)
        return;
    m_painting = true;
    m_graf->update();
    m_painting = false;
}

void TWinPlotForm::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    FormPaint();
}

void TWinPlotForm::keyPressEvent(QKeyEvent *event)
{
    FormKeyDown(event);
}

void TWinPlotForm::FormKeyDown(QKeyEvent *event)
{
    quint16 key = shortcutFromKeyEvent(event->key(), event->modifiers()) & 0xFF;
    if (key && m_graf->KeyHandler) {
        m_graf->KeyHandler(this, key, event->modifiers());
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QWidget::keyPressEvent(event);
}
