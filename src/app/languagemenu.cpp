#include "languagemenu.h"

#include "dialogs.h"
#include "language.h"

#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

QMenu *TLanguageMenu::add(QMenuBar *bar, std::function<TDialogs &()> dialogs, const QString &settingPath)
{
    QMenu *menu = bar->addMenu(tr("&Sprog"));
    menu->setObjectName(QStringLiteral("LanguageMenu"));
    auto *group = new QActionGroup(menu);
    const QString chosen = loadLanguageSetting(settingPath);
    // The languages name themselves, as a reader of the other one looks for his own.
    const struct {
        QString language;
        QString text;
    } choices[] = {
        //: The language's own name: stays "Dansk" in every language.
        {QLatin1String(kDanish), tr("Dansk")},
        //: The language's own name: stays "English" in every language.
        {QLatin1String(kEnglish), tr("English")},
        {QString(), tr("Skrivebordets sprog")},
    };
    for (const auto &c : choices) {
        QAction *a = menu->addAction(c.text);
        a->setCheckable(true);
        a->setChecked(c.language == chosen);
        a->setData(c.language);
        group->addAction(a);
        QObject::connect(a, &QAction::triggered, menu, [dialogs, settingPath, language = c.language] {
            QString problem;
            if (!saveLanguageSetting(language, settingPath, &problem))
                dialogs().message(tr("Valget af sprog blev ikke gemt i %1:\n%2").arg(settingPath, problem));
        });
    }
    menu->addSeparator();
    //: A line of the language menu that cannot be chosen: it tells when a choice applies.
    menu->addAction(tr("Valget gælder fra næste start."))->setEnabled(false);
    return menu;
}
