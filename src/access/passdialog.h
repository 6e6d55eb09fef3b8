#pragma once

#include "accessgrant.h"

#include <QByteArray>
#include <QDialog>
#include <QPoint>
#include <QSize>
#include <functional>
#include <optional>

class QLineEdit;

// The login dialog: the user types a password and presses Enter. A known password hands
// its access code to SetAccessCode, raises the rights it names and closes the dialog
// (accept); anything else leaves the dialog open as it is. The close box or Esc closes it
// with nothing set (reject). There are no buttons.
class TPassW : public QDialog
{
    Q_OBJECT
public:
    explicit TPassW(QWidget *parent = nullptr);

    // Receives the access code of a matched password; the main window wires it to the link.
    std::function<void(const QByteArray &code)> SetAccessCode;

    // Looks the typed text up: the program's sealed table (checkPassword) unless replaced.
    // A lookup takes about 100 ms, during which the dialog shows a wait cursor.
    std::function<std::optional<TAccessGrant>(const QString &typed)> CheckPassword;

    // Rights read by the main window. False at creation; a password only ever sets them to
    // true, so a later password with fewer rights does not take any away.
    bool AllowErase = false;
    bool AllowGetTables = false;
    bool AllowGetRef = false;

    // Key-down handler of the password edit. Acts on Enter or Return alone, whatever
    // modifiers are held, and returns true when it took the key; other keys belong to the edit.
    bool PasswordKeyDown(int key);

    // Top-left corner that centres a dialog on a screen, by truncating integer division.
    // The main window places the dialog with it each time it is activated.
    static QPoint centredOn(const QSize &screen, const QSize &dialog);

    QLineEdit *passwordEdit() const { return m_password; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<TAccessGrant> lookUp(const QString &typed);

    QLineEdit *m_password = nullptr;
};
