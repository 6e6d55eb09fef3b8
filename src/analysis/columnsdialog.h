#pragma once

#include <QDialog>
#include <QList>

class QDialogButtonBox;
class QLabel;
class QListWidget;
struct TDrive;

// "Kolonner…": which columns of a recording (and which of the user's channels) the replay
// shows, each in its lane; at most `maxColumns`, in the drive's order. OK is disabled while
// none or too many are ticked.
class TColumnsDialog : public QDialog
{
    Q_OBJECT
public:
    TColumnsDialog(const TDrive &drive, const QList<int> &shown, int maxColumns, QWidget *parent = nullptr);

    QList<int> chosen() const;
    QListWidget *list() const { return m_list; }
    bool canAccept() const;

private:
    void recheck();

    int m_max;
    QListWidget *m_list;
    QLabel *m_note;
    QDialogButtonBox *m_buttons;
};
