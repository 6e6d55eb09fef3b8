#pragma once

#include "drive.h"
#include "expressions.h"

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TExpressionEdit;

// "Kanaler…": the user's computed channels, one a row (name, unit, expression), added,
// changed and removed here and saved to the channel file when the dialog is accepted. Each
// channel is checked as it is typed against the columns of the drive shown (a later
// channel may use an earlier one): a name that is empty or taken, or an expression with a
// fault, is shown with what is wrong and where, and Save stays disabled until every
// channel is sound. A channel kept from the file unchanged that names a column this drive
// lacks (one made for the logs, seen over a recording) is noted instead and kept. A
// channel file that cannot be read is reported and never saved over.
class TChannelsDialog : public QDialog
{
    Q_OBJECT
public:
    TChannelsDialog(const TDrive &drive, const QString &storePath, QWidget *parent = nullptr);

    const QList<TChannelDef> &channels() const { return m_channels; }
    // What is wrong with channel `index` ("" when it is sound).
    QString fault(int index) const;
    // Why a channel kept from the file cannot be computed on this drive (a column it names
    // is not here): noted, not a fault, since the list serves recordings and logs alike.
    QString note(int index) const;
    // Why the file cannot be saved (a damaged file, a failed save); empty when it can.
    QString fileProblem() const { return m_fileProblem.isEmpty() ? m_saveProblem : m_fileProblem; }

    QTableWidget *table() const { return m_table; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *unitEdit() const { return m_unit; }
    TExpressionEdit *expressionEdit() const { return m_expression; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *removeButton() const { return m_remove; }
    QPushButton *saveButton() const;

    void accept() override;

private:
    // Names the controls and lays them out: the list, its buttons, the editors, the status.
    void layOut();
    void select(int row);
    void editedSelected();
    void recheck();
    void showRow(int row);
    // The columns a channel at `index` may use: the drive's and the channels before it.
    TDrive columnsBefore(int index) const;
    void useColumnsBefore(int index);

    TDrive m_columns; // the drive's columns, without rows
    QString m_path;
    QList<TChannelDef> m_channels;
    QList<TChannelDef> m_stored; // as the file holds them
    QStringList m_faults;
    QStringList m_notes;
    QStringList m_listed;  // the names the expression's list shows
    QString m_fileProblem; // the file as read
    QString m_saveProblem; // the last save, until the next edit
    bool m_damaged = false;
    int m_selected = -1;
    bool m_filling = false;

    QTableWidget *m_table;
    QLineEdit *m_name;
    QLabel *m_nameFault;
    QLineEdit *m_unit;
    TExpressionEdit *m_expression;
    QPushButton *m_add;
    QPushButton *m_remove;
    QLabel *m_status;
    QDialogButtonBox *m_buttons;
};
