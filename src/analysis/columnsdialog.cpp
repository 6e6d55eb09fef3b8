/*
 * Offers every column of a drive as a checkable item, ticked when its index is in shown, with
 * computed channels marked as such. Each tick change reruns recheck, which sets the note and
 * enables OK only when one to m_max columns are ticked. chosen reads the ticked items back in list
 * order, which is the drive's column order.
 */
#include "columnsdialog.h"

#include "drive.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TColumnsDialog::TColumnsDialog(const TDrive &drive, const QList<int> &shown, int maxColumns, QWidget *parent)
    : QDialog(parent)
    , m_max(maxColumns)
    , m_list(new QListWidget(this))
    , m_note(new QLabel(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("ColumnsDialog"));
    setWindowTitle(tr("Kolonner"));
    resize(360, 520);
    m_list->setObjectName(QStringLiteral("ColumnList"));
    for (size_t i = 0; i < drive.columns.size(); ++i) {
        const TDriveColumn &c = drive.columns[i];
        auto *item = new QListWidgetItem(c.computed ? tr("%1 (kanal)").arg(c.name) : c.name, m_list);
        // The column's index in drive.columns, which chosen returns instead of the row.
        item->setData(Qt::UserRole, int(i));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(shown.contains(int(i)) ? Qt::Checked : Qt::Unchecked);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Vis disse, hver i sit eget spor (højst %1):").arg(m_max), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(m_note);
    layout->addWidget(m_buttons);
    connect(m_list, &QListWidget::itemChanged, this, &TColumnsDialog::recheck);
    connect(m_buttons, &QDialogButtonBox::accepted, this, [this] {
        // Checked again here so that the dialog closes with OK only when between one and m_max
        // columns are ticked.
        if (canAccept())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets the note and OK's state for the ticks given by shown before the dialog is seen.
    recheck();
}

QList<int> TColumnsDialog::chosen() const
{
    QList<int> columns;
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->checkState() == Qt::Checked)
            columns << m_list->item(row)->data(Qt::UserRole).toInt();
    return columns;
}

bool TColumnsDialog::canAccept() const
{
    const qsizetype n = chosen().size();
    return n > 0 && n <= m_max;
}

void TColumnsDialog::recheck()
{
    const qsizetype n = chosen().size();
    // With m_max 4 and five ticked, the note reads "5 valgt; en graf viser højst 4."; within the
    // range the note is cleared.
    m_note->setText(n == 0          ? tr("Vælg mindst én.")
                        : n > m_max ? tr("%1 valgt; en graf viser højst %2.").arg(QString::number(n), QString::number(m_max))
                                    : QString());
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(canAccept());
}
