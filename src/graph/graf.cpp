#include "graf.h"

#include "grafrender.h"

#include <QEvent>
#include <QPainter>

TGraf::TGraf(QWidget *owner)
    : QWidget(owner)
    , m_plotBox(new QWidget(this))
{
    m_plotBox->setObjectName(QStringLiteral("PlotBox"));
    m_plotBox->setAttribute(Qt::WA_NoSystemBackground);
    m_plotBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_model.Font = font();
    if (owner)
        resize(owner->width() / 2, owner->height() / 2);
    m_model.Repaint = [this] {
        if (isVisible())
            repaint();
    };
    KeyHandler = [this](QObject *sender, quint16 &key, Qt::KeyboardModifiers shift) { GrafKeyDown(sender, key, shift); };
}

TGraf::~TGraf() = default;

void TGraf::GrafKeyDown(QObject *, quint16 &, Qt::KeyboardModifiers)
{
    // Zoom, move, print and save keys come with the print preview.
}

void TGraf::paintEvent(QPaintEvent *)
{
    ++m_paints;
    QPainter p(this);
    PaintGraf(p, m_model, size());
    const QRect plot = m_model.GrafType == Type2D ? plotBoxRect(m_model, size()) : QRect();
    if (m_plotBox->geometry() != plot)
        m_plotBox->setGeometry(plot);
}

void TGraf::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_model.Font = font();
    QWidget::changeEvent(event);
}
