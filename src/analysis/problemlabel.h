#pragma once

#include <QColor>
#include <QLabel>
#include <QPalette>

// The dark red the analysis windows say a fault in.
inline QColor problemColour()
{
    return QColor(190, 0, 0);
}

// Makes `label` one that says a fault: dark red, its text wrapped so none of it is cut.
inline void makeProblemLabel(QLabel *label)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, problemColour());
    label->setPalette(p);
    label->setWordWrap(true);
}
