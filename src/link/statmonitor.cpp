#include "statmonitor.h"

#include "boxsession.h"
#include "fittingfont.h"
#include "statuscycle.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

TStat::TStat(TBoxSession &box, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_box(box)
{
    setObjectName(QStringLiteral("Stat"));
    setWindowTitle(QStringLiteral("Monitor KVD"));
    setModal(true);
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(16);
    setFont(f);
    setGeometry(291, 61, 719, 619);

    QGroupBox *groups[2] = {new QGroupBox(QString::fromLatin1(kStatusGroupCaptions[0]), this),
                            new QGroupBox(QString::fromLatin1(kStatusGroupCaptions[1]), this)};
    groups[0]->setObjectName(QStringLiteral("GroupBox4"));
    groups[0]->setGeometry(8, 4, 329, 573);
    groups[1]->setObjectName(QStringLiteral("GroupBox2"));
    groups[1]->setGeometry(352, 4, 345, 573);
    const int valueLeft[2] = {168, 192};
    const auto &rows = statusRows();
    for (int i = 0; i < kStatusRowCount; ++i) {
        const StatusRow &row = rows[size_t(i)];
        QGroupBox *g = groups[row.group];
        auto *caption = new QLabel(QString::fromLatin1(row.caption), g);
        caption->setObjectName(QString::fromLatin1(row.captionLabel));
        caption->setGeometry(16, row.top, valueLeft[row.group] - 16 - 4, 22);
        auto *value = new QLabel(QStringLiteral("NA"), g);
        value->setObjectName(QString::fromLatin1(row.valueLabel));
        value->setGeometry(valueLeft[row.group], row.top, g->width() - valueLeft[row.group] - 8, 22);
        m_values[size_t(i)] = value;
    }

    // Ticks while the program runs; a tick does nothing while the monitor is hidden.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(200);
    connect(Timer1, &QTimer::timeout, this, &TStat::Timer1Timer);
    Timer1->start();
}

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
    if (!m_box.isOpen() && PortName)
        report(m_box.Open(PortName()));
    statusCycle(m_box, [this](const QStringList &texts) { showTexts(texts); });
    const QString error = m_box.takePortError();
    report(error);
    if (error.isEmpty() && m_box.isOpen())
        m_shownError.clear();
    Timer1->start();
}
