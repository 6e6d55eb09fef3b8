#pragma once

#include "power.h"

#include <QDialog>

class QDoubleSpinBox;
class QLineEdit;

// "Bil…": the car that the power of pulls is estimated for: mass, drag area, rolling
// resistance, air pressure and the speed's expression. The values are checked as a whole
// (TCar::problem) before the dialog can be accepted.
class TCarDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TCarDialog(const TCar &car, QWidget *parent = nullptr);

    TCar car() const;

    QDoubleSpinBox *massBox() const { return m_mass; }
    QLineEdit *speedEdit() const { return m_speed; }

private:
    QDoubleSpinBox *m_mass, *m_cda, *m_crr, *m_pressure;
    QLineEdit *m_speed;
};
