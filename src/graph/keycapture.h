#pragma once

#include <QDialog>

// Asks for a key binding: a small modal window that takes the next key pressed, with the
// modifiers then held (Shift or Ctrl alone are not taken, so a combination is captured by
// holding the modifier and pressing the key). Closed otherwise, it gives no binding.
class TKeyCapture : public QDialog
{
    Q_OBJECT
public:
    explicit TKeyCapture(QWidget *parent = nullptr);
    quint16 captured() const { return m_value; }

    // Shows the dialog modally and returns the binding, or 0 when it was closed.
    static quint16 capture(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    quint16 m_value = 0;
};
