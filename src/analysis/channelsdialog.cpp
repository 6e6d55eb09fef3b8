/*
 * A dialog that edits the user's channels, each a name, a unit and an expression over a drive's
 * columns, and saves them to a store file. The list is loaded once into m_channels, which is
 * edited, and m_stored, which keeps it as read. The table only shows the rows, and the fields
 * below edit the selected row through select and editedSelected. Every change runs recheck, which
 * checks each channel against the drive's own columns and the channels above it, fills faults and
 * notes per row, sets the status line and enables Save only when no fault remains and the file was
 * readable.
 */
#include "channelsdialog.h"

#include "channelstore.h"
#include "expressionedit.h"
#include "expressions.h"
#include "identifiers.h"
#include "problemlabel.h"
#include "textformats.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

TChannelsDialog::TChannelsDialog(const TDrive &drive, const QString &storePath, QWidget *parent)
    : QDialog(parent)
    , m_columns(driveColumnsOnly(drive))
    , m_path(storePath)
    , m_table(new QTableWidget(0, 3, this))
    , m_name(new QLineEdit(this))
    , m_nameFault(new QLabel(this))
    , m_unit(new QLineEdit(this))
    , m_expression(new TExpressionEdit(this))
    , m_add(new QPushButton(tr("&Tilføj"), this))
    , m_remove(new QPushButton(tr("&Fjern"), this))
    , m_status(new QLabel(this))
    , m_buttons(new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("ChannelsDialog"));
    setWindowTitle(tr("Kanaler"));
    resize(640, 520);
    // The channels computed earlier stay out of what a channel is checked against: the
    // list edited here replaces them.
    m_columns.columns.erase(std::remove_if(m_columns.columns.begin(), m_columns.columns.end(),
                                           [](const TDriveColumn &c) { return c.computed; }),
                            m_columns.columns.end());

    layOut();

    // Whatever channels the read gives are shown; when it failed, m_damaged keeps Save disabled
    // for the dialog's whole life, so the file is left as it is.
    const TChannelStoreRead read = loadChannels(m_path);
    m_channels = read.channels;
    // m_stored is the list as read, which recheck uses to tell a channel kept unchanged from one
    // typed here.
    m_stored = read.channels;
    if (!read.ok()) {
        m_damaged = true;
        m_fileProblem = tr("Kanalfilen %1 kan ikke bruges: %2. Den bliver ikke rørt; ret eller fjern den for at "
                           "gemme kanaler.")
                            .arg(m_path, read.error);
    }

    connect(m_table, &QTableWidget::currentCellChanged, this, [this](int row) { select(row); });
    connect(m_name, &QLineEdit::textEdited, this, &TChannelsDialog::editedSelected);
    connect(m_unit, &QLineEdit::textEdited, this, &TChannelsDialog::editedSelected);
    connect(m_expression, &TExpressionEdit::edited, this, &TChannelsDialog::editedSelected);
    // A new channel starts empty, so recheck marks it as lacking a name; setting the current cell
    // fires currentCellChanged, which selects it.
    connect(m_add, &QPushButton::clicked, this, [this] {
        m_channels.append(TChannelDef{});
        m_table->insertRow(int(m_channels.size()) - 1);
        recheck();
        m_table->setCurrentCell(int(m_channels.size()) - 1, 0);
        m_name->setFocus();
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        // m_channels shrinks before the table row goes, so a selection fired by removeRow indexes
        // the shortened list; m_selected is cleared so recheck shows no name fault for the removed
        // row, and select then follows the table's current row, or -1 when there is none.
        const int row = m_selected;
        if (row < 0 || row >= m_channels.size())
            return;
        m_channels.removeAt(row);
        m_selected = -1;
        m_table->removeRow(row);
        recheck();
        select(m_table->currentRow());
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &TChannelsDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &TChannelsDialog::reject);

    // All rows exist before recheck fills them; the first row is selected through the signal, and
    // an empty list calls select(-1) to disable the editors.
    m_table->setRowCount(int(m_channels.size()));
    recheck();
    if (!m_channels.isEmpty())
        m_table->setCurrentCell(0, 0);
    else
        select(-1);
}

void TChannelsDialog::layOut()
{
    m_table->setObjectName(QStringLiteral("ChannelTable"));
    m_table->setHorizontalHeaderLabels({tr("Navn"), tr("Enhed"), tr("Udtryk")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place: the fields below write to the selected channel and the table
    // only shows it.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_name->setObjectName(QStringLiteral("ChannelName"));
    m_unit->setObjectName(QStringLiteral("ChannelUnit"));
    m_add->setObjectName(QStringLiteral("AddChannel"));
    m_remove->setObjectName(QStringLiteral("RemoveChannel"));
    m_status->setObjectName(QStringLiteral("ChannelsStatus"));
    m_nameFault->setObjectName(QStringLiteral("NameFault"));
    makeProblemLabel(m_nameFault);
    makeProblemLabel(m_status);
    m_expression->setOptional(false);
    //: An example of an expression: the names are the columns' identifiers, the same in every language.
    m_expression->setPlaceholder(tr("Injector_Time * RPM / 1200"));
    //: An example of a channel's name (the injectors' duty cycle).
    m_name->setPlaceholderText(tr("InjDuty"));

    auto *editors = new QFormLayout;
    editors->addRow(tr("&Navn:"), m_name);
    editors->addRow(QString(), m_nameFault);
    editors->addRow(tr("&Enhed:"), m_unit);
    editors->addRow(tr("&Udtryk:"), m_expression);
    auto *rowButtons = new QHBoxLayout;
    rowButtons->addWidget(m_add);
    rowButtons->addWidget(m_remove);
    rowButtons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(rowButtons);
    layout->addLayout(editors);
    layout->addWidget(m_status);
    layout->addWidget(m_buttons);
}

QPushButton *TChannelsDialog::saveButton() const
{
    return m_buttons->button(QDialogButtonBox::Save);
}

QString TChannelsDialog::note(int index) const
{
    // An index out of range gives an empty string; each recheck refills the lists with one entry
    // per channel.
    return index >= 0 && index < m_notes.size() ? m_notes[index] : QString();
}

QString TChannelsDialog::fault(int index) const
{
    return index >= 0 && index < m_faults.size() ? m_faults[index] : QString();
}

TDrive TChannelsDialog::columnsBefore(int index) const
{
    // The drive's own columns plus channels 0 to index - 1 as computed columns: for index 2 that
    // is the drive's columns and channels 0 and 1, so a channel can use only those above it, never
    // itself or one below.
    TDrive d = m_columns;
    for (int i = 0; i < index && i < m_channels.size(); ++i) {
        const TChannelDef &c = m_channels[i];
        TDriveColumn column;
        column.caption = c.name;
        column.unit = c.unit;
        column.name = nameWithUnit(c.name, c.unit);
        column.identifier = columnIdentifier(c.name);
        column.computed = true;
        d.columns.push_back(std::move(column));
    }
    return d;
}

void TChannelsDialog::useColumnsBefore(int index)
{
    // What the expression is checked against: the drive's columns and the channels above.
    auto columns = std::make_shared<const TDrive>(columnsBefore(index));
    const QStringList identifiers = columns->identifiers();
    // The identifiers are handed to the editor only when they differ from the last list given.
    if (identifiers != m_listed) {
        m_listed = identifiers;
        m_expression->setIdentifiers(identifiers);
    }
    // The check holds its own shared copy of the columns, so it stays valid after this call.
    m_expression->setCheck([columns](const QString &e) { return checkExpression(*columns, e); });
}

void TChannelsDialog::select(int row)
{
    // A row outside the list, such as -1 from an emptied table, means no selection and disables
    // the editors.
    m_selected = row >= 0 && row < m_channels.size() ? row : -1;
    const bool any = m_selected >= 0;
    for (QWidget *w : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_unit),
                       static_cast<QWidget *>(m_expression), static_cast<QWidget *>(m_remove)})
        w->setEnabled(any);
    // m_filling makes editedSelected ignore edit signals while the fields are filled, so showing a
    // channel never writes it back; the columns are set before the expression so that it is
    // checked against the channels above this one.
    m_filling = true;
    const TChannelDef shown = any ? m_channels[m_selected] : TChannelDef{};
    m_name->setText(shown.name);
    m_unit->setText(shown.unit);
    useColumnsBefore(any ? m_selected : 0);
    m_expression->setText(shown.expression);
    m_filling = false;
    recheck();
}

void TChannelsDialog::editedSelected()
{
    // Nothing is written while select fills the fields, or when no channel is selected.
    if (m_filling || m_selected < 0)
        return;
    // A new edit clears the last save failure, so the status moves on to the current faults.
    m_saveProblem.clear();
    TChannelDef &c = m_channels[m_selected];
    c.name = m_name->text().trimmed();
    c.unit = m_unit->text().trimmed();
    c.expression = m_expression->text();
    recheck();
}

void TChannelsDialog::recheck()
{
    m_faults.clear();
    m_notes.clear();
    // The identifiers taken so far start with the drive's own columns, and each channel's joins
    // after its own check, so of two channels with the same identifier only the later is faulted;
    // the match ignores case, so rpm clashes with RPM.
    QStringList taken = m_columns.identifiers();
    QString nameFault; // the fault of the selected channel's name, said under the name
    for (int i = 0; i < m_channels.size(); ++i) {
        const TChannelDef &c = m_channels[i];
        QString fault;
        bool ofName = false;    // the fault lies in the name
        bool elsewhere = false; // a fault of this drive's columns, not of the channel
        // Expressions know the channel by its name made an identifier ("Inj Duty" is
        // Inj_Duty), as they know the columns.
        const QString identifier = columnIdentifier(c.name);
        // The checks stop at the first that fails: an empty name, a taken name, an empty
        // expression, then the expression checked against the columns before this channel.
        if (c.name.isEmpty()) {
            fault = tr("Kanalen skal have et navn");
            ofName = true;
        } else if (taken.contains(identifier, Qt::CaseInsensitive)) {
            fault = tr("Navnet \"%1\" er optaget").arg(identifier);
            ofName = true;
            elsewhere = true;
        } else if (c.expression.isEmpty())
            fault = tr("Der skal stå et udtryk");
        else if (const std::optional<TExprFault> f = checkExpression(columnsBefore(i), c.expression)) {
            fault = f->text();
            fault[0] = fault[0].toUpper();
            elsewhere = !f->name.isEmpty();
        }
        taken << identifier;
        // The list serves recordings and logs alike, whose columns differ: a channel kept
        // from the file as it was, that names a column this drive lacks, is noted and kept,
        // not held against the save. What is typed here must fit the drive shown.
        if (elsewhere && m_stored.contains(c)) {
            m_notes << tr("Findes ikke i denne kørsel: %1").arg(fault);
            fault.clear();
        } else {
            m_notes << QString();
        }
        // The fault shown under the name field is the selected channel's, and only when it lies in
        // the name; a fault turned into a note above leaves it empty.
        if (i == m_selected && ofName)
            nameFault = fault;
        m_faults << fault;
        showRow(i);
    }
    if (m_selected >= 0) {
        m_nameFault->setText(nameFault);
        m_nameFault->setVisible(!nameFault.isEmpty());
        // A channel above may have been renamed: the check follows.
        useColumnsBefore(m_selected);
    } else {
        m_nameFault->hide();
    }

    // The status names the first faulty channel in list order, numbered from 1.
    int firstFault = -1;
    for (int i = 0; i < m_faults.size() && firstFault < 0; ++i)
        if (!m_faults[i].isEmpty())
            firstFault = i;
    // The status puts the file's problem first, then a failed save, then the first channel's
    // fault.
    QString status = m_fileProblem.isEmpty() ? m_saveProblem : m_fileProblem;
    if (status.isEmpty() && firstFault >= 0)
        status = tr("Kanal %1 (%2): %3")
                     .arg(QString::number(firstFault + 1),
                          m_channels[firstFault].name.isEmpty() ? tr("intet navn") : m_channels[firstFault].name,
                          m_faults[firstFault]);
    m_status->setText(status);
    m_status->setVisible(!status.isEmpty());
    // Save is enabled only for a readable file and a list without faults; notes do not count.
    saveButton()->setEnabled(!m_damaged && firstFault < 0);
}

void TChannelsDialog::showRow(int row)
{
    const TChannelDef &c = m_channels[row];
    const QStringList texts{c.name, c.unit, c.expression};
    // Items are made on first show; a row with a fault takes the problem colour, a row with only a
    // note a colour of its own, and the tooltip gives the fault or else the note.
    const bool faulty = !m_faults[row].isEmpty(), noted = !m_notes[row].isEmpty();
    for (int col = 0; col < 3; ++col) {
        QTableWidgetItem *item = m_table->item(row, col);
        if (!item) {
            item = new QTableWidgetItem;
            m_table->setItem(row, col, item);
        }
        item->setText(texts[col]);
        item->setForeground(faulty      ? problemColour()
                                : noted ? QColor(150, 90, 0)
                                        : m_table->palette().color(QPalette::Text));
        item->setToolTip(faulty ? m_faults[row] : m_notes[row]);
    }
}

void TChannelsDialog::accept()
{
    // The check runs again before saving, and a disabled Save makes accept do nothing.
    recheck();
    if (!saveButton()->isEnabled())
        return;
    QString error;
    // The store's folder is made first, since it may not exist yet.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (!saveChannels(m_path, m_channels, &error)) {
        // The dialog stays, with what it holds, so nothing typed is lost.
        m_saveProblem = tr("Kanalerne kunne ikke gemmes i %1: %2").arg(m_path, error);
        m_status->setText(m_saveProblem);
        m_status->show();
        return;
    }
    QDialog::accept();
}
