#pragma once

#include "dialogs.h"

class QWidget;

// The program's dialogs: Qt's own message box and file dialogs (never the platform's,
// which can hang a run without a desktop), modal, so serial events go on arriving while
// they are open.
class TQtDialogs : public TDialogs
{
    Q_DECLARE_TR_FUNCTIONS(TQtDialogs)

public:
    explicit TQtDialogs(QWidget *parent)
        : m_parent(parent)
    {
    }
    void message(const QString &text) override;
    void about(const QString &title, const QString &text) override;
    int choose(const QString &text, const QStringList &buttons) override;
    std::optional<QString> openFile(const QString &fileName, const QString &filter) override;
    std::optional<QString> saveFile(const QString &fileName, const QString &filter) override;
    std::optional<QString> chooseFolder(const QString &folder) override;
    std::optional<QStringList> matchNames(const QString &text, const QStringList &missing, const QStringList &offered) override;

private:
    std::optional<QString> run(bool save, const QString &fileName, const QString &filter);
    QWidget *m_parent;
};
