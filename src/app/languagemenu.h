#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>

class QMenu;
class QMenuBar;
class TDialogs;

// The "Sprog" menu of the main window and the plot window: Danish, English or the
// desktop's language, kept in the configuration (languageFilePath()). The choice applies at
// the next start, and the menu says so; a choice that cannot be saved says why.
class TLanguageMenu
{
    Q_DECLARE_TR_FUNCTIONS(TLanguageMenu)
public:
    static QMenu *add(QMenuBar *bar, std::function<TDialogs &()> dialogs, const QString &settingPath);
};
