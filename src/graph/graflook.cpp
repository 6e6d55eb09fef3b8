/*
 * Gives each paint its colours and caption, taking every set render option over the model's value.
 */
#include "graflook.h"

TRenderOptions TRenderOptions::printLook(const QString &caption)
{
    TRenderOptions o;
    o.Color = QColor(Qt::white);
    o.FontColor = QColor(Qt::black);
    o.GridColor = QColor(Qt::black);
    o.Caption = caption;
    return o;
}

TGrafLook lookOf(const TGrafModel &m, const TRenderOptions &o)
{
    // The print look sets every field except decimate and vector, so a printout keeps the model's
    // line drawing.
    return TGrafLook{o.Color.value_or(m.Color), o.GridColor.value_or(m.GridColor), o.FontColor.value_or(m.FontColor),
                     o.Caption.value_or(m.Caption)};
}
