#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

// The program's message boxes and file dialogs behind one small interface: the main window
// shows Qt's own dialogs, the tests answer from a script, the command-line companion from
// its options.
class TDialogs
{
public:
    virtual ~TDialogs() = default;
    // A modal message box with one text.
    virtual void message(const QString &text) = 0;
    // An open or save dialog preset to `fileName` (a path, or a pattern such as "*.prm"),
    // with `filter` written as "Description|*.ext". Nothing when the user cancels.
    virtual std::optional<QString> openFile(const QString &fileName, const QString &filter) = 0;
    virtual std::optional<QString> saveFile(const QString &fileName, const QString &filter) = 0;
    // A folder dialog started at `folder`. Nothing when the user cancels, and nothing
    // where there is no window to ask in.
    virtual std::optional<QString> chooseFolder(const QString &folder)
    {
        Q_UNUSED(folder);
        return std::nullopt;
    }
    // A modal question with a button for each of `buttons`; the index of the one chosen.
    // The first is the safe choice, which Esc and the close box give too, and which holds
    // where there is no window to ask in.
    virtual int choose(const QString &text, const QStringList &buttons)
    {
        Q_UNUSED(text);
        Q_UNUSED(buttons);
        return 0;
    }
    // One question for every name a workspace uses that a drive lacks: for each of
    // `missing`, one of `offered` (the drive's identifiers), or an empty text to leave it
    // out. The answers in the order of `missing`; nothing when the user cancels, and where
    // there is no window to ask in.
    virtual std::optional<QStringList> matchNames(const QString &text, const QStringList &missing, const QStringList &offered)
    {
        Q_UNUSED(text);
        Q_UNUSED(missing);
        Q_UNUSED(offered);
        return std::nullopt;
    }
    // An "about" box with the program's icon; a plain message where there is no window.
    virtual void about(const QString &title, const QString &text)
    {
        Q_UNUSED(title);
        message(text);
    }
};

// The file dialogs' filters of reference and comparison files, in the windows' language.
inline QString prmFilter()
{
    return QCoreApplication::translate("TVindraMain", "KVD Program and Data|*.prm");
}
inline QString cmpFilter()
{
    return QCoreApplication::translate("TVindraMain", "Sammenlignings fil|*.cmp");
}
