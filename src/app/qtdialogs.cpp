/*
 * Implements the dialogs with Qt's non-native message boxes and file dialogs, each built on the
 * stack over the parent widget and run modally with exec(). Opening and saving share run(), which
 * turns a "Description|*.ext" filter into Qt's form and preselects the given file; chooseFolder
 * builds its own folder-only dialog. Cancelling a file, folder or name dialog gives nullopt, while
 * choose() always gives an index.
 */
#include "qtdialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

void TQtDialogs::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, tr("Vindra"), text, QMessageBox::Ok, m_parent);
    box.exec();
}

int TQtDialogs::choose(const QString &text, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Question, tr("Vindra"), text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton *> made;
    for (int i = 0; i < buttons.size(); ++i)
        made << box.addButton(buttons[i], i == 0 ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    // With no buttons nothing is shown and the answer is 0.
    if (made.isEmpty())
        return 0;
    box.setDefaultButton(qobject_cast<QPushButton *>(made.first()));
    box.setEscapeButton(made.first());
    box.exec();
    const int chosen = int(made.indexOf(box.clickedButton()));
    // indexOf gives -1 when the box closed without one of the added buttons, and that is answered
    // as 0.
    return chosen < 0 ? 0 : chosen;
}

void TQtDialogs::about(const QString &title, const QString &text)
{
    QMessageBox::about(m_parent, title, text);
}

std::optional<QString> TQtDialogs::openFile(const QString &fileName, const QString &filter)
{
    return run(false, fileName, filter);
}

std::optional<QString> TQtDialogs::saveFile(const QString &fileName, const QString &filter)
{
    return run(true, fileName, filter);
}

std::optional<QString> TQtDialogs::chooseFolder(const QString &folder)
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!folder.isEmpty())
        dialog.setDirectory(folder);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QString> TQtDialogs::run(bool save, const QString &fileName, const QString &filter)
{
    QFileDialog dialog(m_parent);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // "Description|*.ext" as Qt writes it: "Description (*.ext)".
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A filter with no '|' or with more than one is left out, so the dialog gets no name filter.
    if (parts.size() == 2)
        dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(parts[0], parts[1]));
    // A name holding '*' is left as a pattern, and the dialog keeps its own folder. Any other name
    // opens the dialog in that file's folder with the name filled in, e.g. "/data/run.prm" opens
    // "/data" with "run.prm" selected.
    if (!fileName.isEmpty() && !fileName.contains(QLatin1Char('*'))) {
        const QFileInfo info(fileName);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<QStringList> TQtDialogs::matchNames(const QString &text, const QStringList &missing, const QStringList &offered)
{
    QDialog dialog(m_parent);
    dialog.setObjectName(QStringLiteral("MatchNames"));
    dialog.setWindowTitle(tr("Vindra"));
    auto *form = new QFormLayout(&dialog);
    auto *label = new QLabel(text, &dialog);
    label->setWordWrap(true);
    form->addRow(label);
    QList<QComboBox *> boxes;
    for (const QString &name : missing) {
        auto *box = new QComboBox(&dialog);
        box->setObjectName(QStringLiteral("Match_") + name);
        // The first entry carries empty data, so a missing name left on it answers an empty string
        // in its place.
        box->addItem(tr("(udelad)"), QString());
        for (const QString &id : offered)
            box->addItem(id, id);
        // A name that differs only in letter case, or that one holds, is the likely match.
        for (int i = 1; i < box->count(); ++i)
            if (box->itemData(i).toString().compare(name, Qt::CaseInsensitive) == 0) {
                // Only equality ignoring case is tested, and the first such offered name wins;
                // with none, the first entry stays selected.
                box->setCurrentIndex(i);
                break;
            }
        form->addRow(name, box);
        boxes << box;
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    form->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // One answer per missing name, in the order of `missing`.
    QStringList answers;
    for (const QComboBox *box : std::as_const(boxes))
        answers << box->currentData().toString();
    return answers;
}
