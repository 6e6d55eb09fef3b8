#pragma once

#include <QLabel>

// A label for a long path: a text wider than the label is drawn shortened in its middle,
// so that its end (a file's own name) stays in sight. text() stays the whole text.
class TElidedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
