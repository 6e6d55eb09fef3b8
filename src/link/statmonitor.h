#pragma once

#include "statustext.h"

#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QTimer;
class TBoxSession;

// The live status monitor "Monitor KVD": 44 values of the box's status record, asked for
// every 200 ms while the window is shown. Each cycle shows the reply to the previous
// cycle's request, then sends the next request.
class TStat : public QDialog
{
    Q_OBJECT
public:
    explicit TStat(TBoxSession &box, QWidget *parent = nullptr);

    // The configured port, for opening the link again after the cable came back.
    std::function<QByteArray()> PortName;
    // Shows an error in a message box over the monitor.
    std::function<void(const QString &text)> Message;

    // Sets every value label from the status record as it stands now.
    void ShowStatus();
    // One polling cycle; Timer1's handler.
    void Timer1Timer();

    QTimer *Timer1 = nullptr;
    QLabel *valueLabel(int row) const { return m_values[size_t(row)]; }
    QLabel *valueLabel(const char *objectName) const;

private:
    // Sets the value labels to the texts of one status record.
    void showTexts(const QStringList &texts);

    TBoxSession &m_box;
    std::array<QLabel *, kStatusRowCount> m_values{};
    QString m_shownError; // the error of the failure in progress, shown once
};
