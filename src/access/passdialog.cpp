#include "passdialog.h"

#include "passwords.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScopeGuard>

namespace {

// Qt's styles mask a password with a bullet; this dialog shows an asterisk for each
// typed character.
class AsteriskPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

// The window is 235 x 88 pixels from frame edge to frame edge. Qt sizes the client area,
// so it is that size less a 4-pixel frame on each side and a 19-pixel caption.
constexpr QSize kClientSize(235 - 2 * 4, 88 - 2 * 4 - 19);

} // namespace

TPassW::TPassW(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PassW"));
    setWindowTitle(tr("Password"));
    setFixedSize(kClientSize);

    // MS Sans Serif where the system has it; otherwise the families of the system font.
    QFont formFont = font();
    QStringList families{QStringLiteral("MS Sans Serif")};
    families += formFont.families().isEmpty() ? QStringList{formFont.family()} : formFont.families();
    formFont.setFamilies(families);
    formFont.setPixelSize(11);
    setFont(formFont);

    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setGeometry(16, 11, 193, 28);
    QFont editFont = formFont;
    editFont.setPixelSize(16);
    editFont.setBold(true);
    m_password->setFont(editFont);
    // The style goes in before the echo mode, which reads the password character from it.
    auto *style = new AsteriskPasswordStyle;
    style->setParent(m_password);
    m_password->setStyle(style);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->installEventFilter(this);
    m_password->setFocus();

    CheckPassword = checkPassword;
}

bool TPassW::eventFilter(QObject *watched, QEvent *event)
{
    // Enter is taken before the edit sees it, so it neither reaches a default-button search
    // nor closes the dialog on its own.
    if (watched == m_password && event->type() == QEvent::KeyPress)
        return PasswordKeyDown(static_cast<QKeyEvent *>(event)->key());
    return QDialog::eventFilter(watched, event);
}

bool TPassW::PasswordKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    // A wrong password is silent: the dialog stays open and the text stays in the edit.
    const std::optional<TAccessGrant> grant = lookUp(m_password->text());
    if (!grant)
        return true;
    if (SetAccessCode)
        SetAccessCode(grant->AccessCode);
    AllowErase = AllowErase || grant->AllowErase;
    AllowGetTables = AllowGetTables || grant->AllowGetTables;
    AllowGetRef = AllowGetRef || grant->AllowGetRef;
    accept();
    return true;
}

std::optional<TAccessGrant> TPassW::lookUp(const QString &typed)
{
    if (!CheckPassword)
        return std::nullopt;
    // The key derivation holds the user-interface thread for about 100 ms. The wait cursor
    // and the last typed asterisk reach the screen before it starts, so the dialog shows
    // that it is working rather than looking frozen. No events are handled meanwhile, so
    // keys typed during the lookup wait their turn and cannot start a second one.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    m_password->repaint();
    return CheckPassword(typed);
}

QPoint TPassW::centredOn(const QSize &screen, const QSize &dialog)
{
    return QPoint((screen.width() - dialog.width()) / 2, (screen.height() - dialog.height()) / 2);
}
