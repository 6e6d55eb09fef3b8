#pragma once

#include "scatterdata.h"

#include <QDialog>
#include <QString>

#include <functional>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QPushButton;
class TExpressionEdit;
struct TDrive;

// "Punktplot…": X, Y and Z from the drive's columns and computed channels, and an optional
// filter checked as it is typed. It starts from RPM against load coloured by the lambda
// column that holds numbers. OK hands the choice to `show`; when that fails, its reason is
// shown in the dialog, which stays open.
class TScatterDialog : public QDialog
{
    Q_OBJECT
public:
    using Show = std::function<bool(const TScatterRequest &choice, QString *error)>;

    TScatterDialog(const TDrive &drive, Show show, QWidget *parent = nullptr);

    TScatterRequest choice() const;
    void setChoice(const TScatterRequest &choice);

    QComboBox *xBox() const { return m_x; }
    QComboBox *yBox() const { return m_y; }
    QComboBox *zBox() const { return m_z; }
    TExpressionEdit *filterEdit() const { return m_filter; }
    QPushButton *okButton() const;
    QString problem() const;

    void accept() override;

private:
    void recheck();

    Show m_show;
    QComboBox *m_x, *m_y, *m_z;
    TExpressionEdit *m_filter;
    QLabel *m_problem;
    QDialogButtonBox *m_buttons;
};
