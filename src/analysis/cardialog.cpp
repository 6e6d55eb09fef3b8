/*
 * Builds the car dialog: four spin boxes for the numeric values and a line edit for the speed
 * expression, filled from the given car, with a problem label and OK/Cancel buttons. Every edit
 * rechecks the car that car() reads back from the widgets. OK is enabled only while TCar::problem
 * has nothing to say, so the dialog can only be accepted with a usable car.
 */
#include "cardialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TCarDialog::TCarDialog(const TCar &car, QWidget *parent)
    : QDialog(parent)
    , m_mass(new QDoubleSpinBox(this))
    , m_cda(new QDoubleSpinBox(this))
    , m_crr(new QDoubleSpinBox(this))
    , m_pressure(new QDoubleSpinBox(this))
    , m_speed(new QLineEdit(car.speed, this))
{
    setObjectName(QStringLiteral("CarDialog"));
    setWindowTitle(tr("Bil"));
    // One row per spin box with its range, step, starting value, decimals and suffix, so that a
    // single loop sets all four up.
    const struct {
        QDoubleSpinBox *box;
        double low, high, step, value;
        int decimals;
        QString suffix;
    } boxes[] = {{m_mass, 0, 20000, 10, car.mass, 0, tr(" kg")},
                 {m_cda, 0, 10, 0.01, car.cda, 3, tr(" m²")},
                 {m_crr, 0, 1, 0.001, car.crr, 4, QString()},
                 {m_pressure, 500, 1100, 1, car.pressure, 2, tr(" hPa")}};
    for (const auto &b : boxes) {
        // Decimals and range come before the value, because QDoubleSpinBox rounds and clamps to
        // them: a mass of 1250 set under the default range would become 99.99, and a crr of 0.0125
        // under the default two decimals would become 0.01.
        b.box->setDecimals(b.decimals);
        b.box->setRange(b.low, b.high);
        b.box->setSingleStep(b.step);
        b.box->setValue(b.value);
        b.box->setSuffix(b.suffix);
    }
    m_speed->setToolTip(
        tr("Hastigheden i km/t: en kolonne eller et udtryk, fx (Undriven_Wheels_1 + Undriven_Wheels_2) / 2"));
    auto *form = new QFormLayout;
    form->addRow(tr("&Masse (med fører og brændstof):"), m_mass);
    form->addRow(tr("&Luftmodstand CdA:"), m_cda);
    form->addRow(tr("&Rullemodstand Crr:"), m_crr);
    form->addRow(tr("Luft&tryk:"), m_pressure);
    form->addRow(tr("&Hastighed:"), m_speed);
    auto *problem = new QLabel(this);
    problem->setObjectName(QStringLiteral("CarProblem"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(problem);
    layout->addWidget(buttons);
    // What cannot be used is said at once, and the car cannot be taken until it is mended.
    const auto check = [this, problem, buttons] {
        const QString why = this->car().problem();
        problem->setText(why.isEmpty() ? QString() : tr("Bilen kan ikke bruges: %1").arg(why));
        buttons->button(QDialogButtonBox::Ok)->setEnabled(why.isEmpty());
    };
    for (QDoubleSpinBox *box : {m_mass, m_cda, m_crr, m_pressure})
        connect(box, &QDoubleSpinBox::valueChanged, this, check);
    connect(m_speed, &QLineEdit::textChanged, this, check);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Run once, so a car that arrives with a problem shows it and OK starts disabled.
    check();
}

TCar TCarDialog::car() const
{
    TCar c;
    c.mass = m_mass->value();
    c.cda = m_cda->value();
    c.crr = m_crr->value();
    c.pressure = m_pressure->value();
    // Trimmed, so spaces around the expression never reach TCar::problem or the saved car.
    c.speed = m_speed->text().trimmed();
    return c;
}
