/*
 * A dialog that picks the X, Y and colour columns and an optional filter for a scatter plot of one
 * drive. Each combo shows a column's name with its unit and carries the identifier as item data,
 * which choice() returns. The combos start from defaultScatterChoice. The filter is checked as it
 * is typed against a copy of the drive's columns, and each edit re-runs recheck to enable or
 * disable OK. Accepting hands the choice to m_show; on failure the reason is shown and the dialog
 * stays open.
 */
#include "scatterdialog.h"

#include "drive.h"
#include "expressionedit.h"
#include "expressions.h"
#include "problemlabel.h"
#include "scatterdata.h"
#include "textformats.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

void fillColumns(QComboBox *box, const TDrive &drive)
{
    // The shown text is the identifier with its unit; the item data is the bare identifier, which
    // choice() and chooseIdentifier work with.
    for (const TDriveColumn &c : drive.columns)
        box->addItem(nameWithUnit(c.identifier, c.unit), c.identifier);
}

void chooseIdentifier(QComboBox *box, const QString &identifier)
{
    // An identifier no item has, such as an empty default for a drive without RPM, leaves the box
    // on its current item, which is the first column after filling.
    const int i = box->findData(identifier);
    if (i >= 0)
        box->setCurrentIndex(i);
}

} // namespace

TScatterDialog::TScatterDialog(const TDrive &drive, Show show, QWidget *parent)
    : QDialog(parent)
    , m_show(std::move(show))
    , m_x(new QComboBox(this))
    , m_y(new QComboBox(this))
    , m_z(new QComboBox(this))
    , m_filter(new TExpressionEdit(this))
    , m_problem(new QLabel(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("ScatterDialog"));
    setWindowTitle(tr("Punktplot"));
    resize(480, 360);
    m_x->setObjectName(QStringLiteral("ScatterX"));
    m_y->setObjectName(QStringLiteral("ScatterY"));
    m_z->setObjectName(QStringLiteral("ScatterZ"));
    m_filter->setObjectName(QStringLiteral("ScatterFilter"));
    m_problem->setObjectName(QStringLiteral("ScatterProblem"));
    makeProblemLabel(m_problem);
    m_problem->hide();

    fillColumns(m_x, drive);
    fillColumns(m_y, drive);
    fillColumns(m_z, drive);
    const TScatterChoice d = defaultScatterChoice(drive);
    chooseIdentifier(m_x, d.x);
    chooseIdentifier(m_y, d.y);
    chooseIdentifier(m_z, d.z);

    m_filter->setIdentifiers(drive.identifiers());
    //: The names in the example are the columns' identifiers, the same in every language.
    m_filter->setPlaceholder(tr("valgfrit, fx Water_Temp >= 80 && Potmeter > 4"));
    // The check lambda holds its own shared copy of the columns, so it does not depend on `drive`
    // outliving the dialog.
    const auto columns = std::make_shared<TDrive>(driveColumnsOnly(drive));
    m_filter->setCheck([columns](const QString &e) { return checkExpression(*columns, e); });

    auto *form = new QFormLayout;
    form->addRow(tr("&X:"), m_x);
    form->addRow(tr("&Y:"), m_y);
    form->addRow(tr("&Farve efter:"), m_z);
    form->addRow(tr("F&ilter:"), m_filter);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_problem);
    layout->addWidget(m_buttons);

    connect(m_filter, &TExpressionEdit::edited, this, &TScatterDialog::recheck);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &TScatterDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &TScatterDialog::reject);
    // Run once, so OK starts enabled or disabled to match the initial filter and columns.
    recheck();
}

QPushButton *TScatterDialog::okButton() const
{
    return m_buttons->button(QDialogButtonBox::Ok);
}

QString TScatterDialog::problem() const
{
    // Returns the problem text while it is shown or not yet cleared; otherwise an empty string.
    return m_problem->isVisible() || !m_problem->text().isEmpty() ? m_problem->text() : QString();
}

TScatterRequest TScatterDialog::choice() const
{
    return {m_x->currentData().toString(), m_y->currentData().toString(), m_z->currentData().toString(), m_filter->text()};
}

void TScatterDialog::setChoice(const TScatterRequest &choice)
{
    chooseIdentifier(m_x, choice.x);
    chooseIdentifier(m_y, choice.y);
    chooseIdentifier(m_z, choice.z);
    m_filter->setText(choice.filter);
}

void TScatterDialog::recheck()
{
    m_problem->clear();
    m_problem->hide();
    // OK needs at least one column to choose from and a filter without a fault.
    okButton()->setEnabled(m_x->count() > 0 && !m_filter->hasFault());
}

void TScatterDialog::accept()
{
    // Guards calls that reach accept while OK is disabled, for example by the Return key.
    if (!okButton()->isEnabled())
        return;
    QString error;
    // Without a Show callback, the dialog simply closes as accepted; a false result keeps it open
    // with the error, or a generic text when none is given.
    if (m_show && !m_show(choice(), &error)) {
        m_problem->setText(error.isEmpty() ? tr("Punktplottet kan ikke vises") : error);
        m_problem->show();
        return;
    }
    QDialog::accept();
}
