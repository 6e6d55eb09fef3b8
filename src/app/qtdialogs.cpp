#include "qtdialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

void TQtDialogs::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Vindra"), text, QMessageBox::Ok, m_parent);
    box.exec();
}

int TQtDialogs::choose(const QString &text, const QStringList &buttons)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vindra"), text, QMessageBox::NoButton, m_parent);
    QList<QAbstractButton *> made;
    for (int i = 0; i < buttons.size(); ++i)
        made << box.addButton(buttons[i], i == 0 ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
    if (made.isEmpty())
        return 0;
    box.setDefaultButton(qobject_cast<QPushButton *>(made.first()));
    box.setEscapeButton(made.first());
    box.exec();
    const int chosen = int(made.indexOf(box.clickedButton()));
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
    if (parts.size() == 2)
        dialog.setNameFilter(QStringLiteral("%1 (%2)").arg(parts[0], parts[1]));
    if (!fileName.isEmpty() && !fileName.contains(QLatin1Char('*'))) {
        const QFileInfo info(fileName);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}
