/*
 * Tests the password dialog TPassW: its fixed form, the masked echo, the rights and access code
 * each table row gives, the keys that submit, wrong input that leaves it open, modal runs,
 * dismissal and the centring arithmetic. Most tests wrap the dialog in a Login, which records
 * every code the dialog hands to SetAccessCode and routes CheckPassword through a cache of the
 * sealed table's answers. They then type into the "Password" edit and end with a Return or Enter
 * key. Modal cases go through runModal, which drives the dialog from a zero-delay timer inside
 * exec() and ends it with -1 after ten seconds if it is still open.
 */
#include "../shared/paintcounter.h"
#include "passdialog.h"
#include "passwords.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>

namespace {

// The program's sealed table, each distinct text looked up once per run: a lookup costs a
// key derivation of about 100 ms, and these tests type the same texts again and again.
std::optional<TAccessGrant> checkOnce(const QString &typed)
{
    // Static, so answers outlive each Login and each test function for the whole run; no-match
    // answers (an empty optional) are kept too. The key is the exact QString, so "Peldorn" and
    // "Peldorn " are two entries with two different answers.
    static QHash<QString, std::optional<TAccessGrant>> answers;
    if (!answers.contains(typed))
        answers.insert(typed, checkPassword(typed));
    return answers.value(typed);
}

// A dialog that records every access code it hands on.
struct Login {
    // TPassW is a QObject, so a Login can be neither copied nor moved, which keeps the `this`
    // captured below pointing at the right codes list.
    TPassW dialog;
    QList<QByteArray> codes;
    Login()
    {
        dialog.SetAccessCode = [this](const QByteArray &code) { codes << code; };
        // Swaps in the cached lookup; it gives the same answers as the dialog's default, which
        // checksTheProgramsTable exercises uncached.
        dialog.CheckPassword = checkOnce;
    }
    // Looked up by object name on each call rather than stored; form() checks that this name
    // yields passwordEdit().
    QLineEdit *edit() const { return dialog.findChild<QLineEdit *>(QStringLiteral("Password")); }
    // With empty text only the key is sent, which noMatchStaysOpen uses to submit the unchanged
    // text a second time.
    void type(const QString &text, int key = Qt::Key_Return, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClicks(edit(), text);
        QTest::keyClick(edit(), Qt::Key(key), modifiers);
    }
    // The three flags start false (form() checks this), so true here means nothing was granted
    // since the Login was made.
    bool noRights() const { return !dialog.AllowErase && !dialog.AllowGetTables && !dialog.AllowGetRef; }
};

// Runs the dialog modally while `during` drives it from the event loop. A watchdog ends a
// run that the dialog itself never ends, so a fault fails the test instead of hanging it.
int runModal(Login &login, const std::function<void()> &during, bool *hung)
{
    *hung = false;
    // A zero-delay timer fires only once an event loop runs, which here is the one inside exec()
    // below, so `during` acts on the dialog while it is modal.
    QTimer::singleShot(0, &login.dialog, during);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // done(-1) makes exec() return -1, which is neither Accepted nor Rejected; `hung` lets the
    // caller tell a timeout from a real result.
    QObject::connect(&watchdog, &QTimer::timeout, &login.dialog, [&] {
        *hung = true;
        login.dialog.done(-1);
    });
    watchdog.start(10000);
    // Blocks until `during` ends the dialog or the watchdog fires; the watchdog lives on this
    // stack frame, so it cannot fire after the function returns.
    return login.dialog.exec();
}

} // namespace

class TestPassDialog : public QObject
{
    Q_OBJECT
private slots:
    void form();
    void showsAsterisks();
    void rows_data();
    void rows();
    void enterWithModifiers_data();
    void enterWithModifiers();
    void noMatchStaysOpen_data();
    void noMatchStaysOpen();
    void modalRunWrongThenRight();
    void dismissSetsNothing_data();
    void dismissSetsNothing();
    void rightsAreNeverTakenBack();
    void waitCursorDuringLookup_data();
    void waitCursorDuringLookup();
    void checksTheProgramsTable();
    void centredOn_data();
    void centredOn();
};

void TestPassDialog::form()
{
    TPassW dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("PassW"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Password"));
    QVERIFY(dialog.AllowErase == false && dialog.AllowGetTables == false && dialog.AllowGetRef == false);

    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());

    QLineEdit *edit = dialog.findChild<QLineEdit *>(QStringLiteral("Password"));
    QVERIFY(edit);
    QCOMPARE(edit, dialog.passwordEdit());
    QCOMPARE(edit->geometry(), QRect(16, 11, 193, 28));
    QVERIFY(QRect(QPoint(), dialog.size()).contains(edit->geometry()));
    QCOMPARE(edit->font().pixelSize(), 16);
    QVERIFY(edit->font().bold());
    QCOMPARE(dialog.font().pixelSize(), 11);
    QCOMPARE(edit->echoMode(), QLineEdit::Password);

    dialog.show();
    QCOMPARE(dialog.focusWidget(), edit);
}

void TestPassDialog::showsAsterisks()
{
    Login login;
    QLineEdit *edit = login.edit();
    QStyleOptionFrame option;
    option.initFrom(edit);
    // The password character is asked of the edit's own style, with an option built from the edit,
    // and must be '*'.
    QCOMPARE(edit->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, &option, edit), int('*'));

    login.dialog.show();
    QTest::keyClicks(edit, QStringLiteral("Vus"));
    QCOMPARE(edit->text(), QStringLiteral("Vus"));
    QCOMPARE(edit->displayText(), QStringLiteral("***"));
    // The style of the rest of the program keeps its own password character.
    QVERIFY(login.dialog.style() != edit->style());
}

// One row per table row: the password, the code it hands on and its three rights. Row 3 hands on
// row 1's code but grants only erase; row 8's code is a single byte.
void TestPassDialog::rows_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("code");
    QTest::addColumn<bool>("erase");
    QTest::addColumn<bool>("getTables");
    QTest::addColumn<bool>("getRef");

    const QByteArray code1 = QByteArray::fromHex("5AC307E1");
    QTest::newRow("row 1") << "Barquen5" << code1 << true << true << true;
    QTest::newRow("row 2") << "Vust" << QByteArray::fromHex("3C81D426") << true << true << true;
    QTest::newRow("row 3: row 1's code, only erase") << "Peldorn" << code1 << true << false << false;
    QTest::newRow("row 4") << "9306" << QByteArray::fromHex("7E0B9245") << true << false << false;
    QTest::newRow("row 5") << "Tarvik" << QByteArray::fromHex("C6592D80") << true << false << false;
    QTest::newRow("row 6") << "Kornelsvogne" << QByteArray::fromHex("0FA763B8") << false << false << false;
    QTest::newRow("row 7") << "Ebbur" << QByteArray::fromHex("942EF15D") << false << false << false;
    QTest::newRow("row 8: one byte") << "Quam" << QByteArray::fromHex("6B") << false << false << false;
}

void TestPassDialog::rows()
{
    QFETCH(QString, password);
    Login login;
    login.dialog.show();
    login.type(password);

    // Exactly one code per accepted submission: the dialog must not hand a code on twice, nor on a
    // failed attempt before it.
    QCOMPARE(login.codes.size(), 1);
    QTEST(login.codes.first(), "code");
    QTEST(login.dialog.AllowErase, "erase");
    QTEST(login.dialog.AllowGetTables, "getTables");
    QTEST(login.dialog.AllowGetRef, "getRef");
    QVERIFY(!login.dialog.isVisible());
    QCOMPARE(login.dialog.result(), int(QDialog::Accepted));
}

// Return with any mix of Shift, Ctrl and Alt, and keypad Enter, must all submit like plain Return.
void TestPassDialog::enterWithModifiers_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Alt+Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::AltModifier);
    QTest::newRow("Ctrl+Shift+Alt+Return")
        << int(Qt::Key_Return) << (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

void TestPassDialog::enterWithModifiers()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    Login login;
    login.dialog.show();
    login.type(QStringLiteral("Tarvik"), key, modifiers);

    QCOMPARE(login.codes, QList<QByteArray>{QByteArray::fromHex("C6592D80")});
    QVERIFY(login.dialog.AllowErase);
    QVERIFY(!login.dialog.isVisible());
    QCOMPARE(login.dialog.result(), int(QDialog::Accepted));
}

// Near misses of real passwords: the match must be exact in case, spacing and length, and two
// passwords run together match neither.
void TestPassDialog::noMatchStaysOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("wrong") << "Hemmelig";
    QTest::newRow("other case") << "peldorn";
    QTest::newRow("trailing space") << "Peldorn ";
    QTest::newRow("leading space") << " Peldorn";
    QTest::newRow("prefix of row 1") << "Barquen";
    QTest::newRow("two passwords") << "VustQuam";
    QTest::newRow("empty") << "";
}

void TestPassDialog::noMatchStaysOpen()
{
    QFETCH(QString, typed);
    Login login;
    login.dialog.show();
    login.type(typed);
    // A second submission with nothing typed, through keypad Enter, shows that a failed text can
    // be resubmitted and still fails.
    login.type(QString(), Qt::Key_Enter, Qt::KeypadModifier);

    QVERIFY(login.dialog.isVisible());
    QCOMPARE(login.edit()->text(), typed);
    QVERIFY(login.codes.isEmpty());
    QVERIFY(login.noRights());
}

void TestPassDialog::modalRunWrongThenRight()
{
    Login login;
    bool wasModal = false;
    bool openAfterWrong = false;
    QString keptText;
    bool hung = false;
    const int result = runModal(
        login,
        [&] {
            // Checked from inside the callback, since the dialog is the active modal widget only
            // while exec() runs.
            wasModal = QApplication::activeModalWidget() == &login.dialog;
            login.type(QStringLiteral("Peldorn "));
            openAfterWrong = login.dialog.isVisible();
            keptText = login.edit()->text();
            // The edit keeps the failed text (keptText checks this) and typing appends, so it must
            // be cleared before the right password.
            login.edit()->clear();
            login.type(QStringLiteral("Peldorn"), Qt::Key_Return, Qt::ShiftModifier);
        },
        &hung);

    // Checked first: after a watchdog timeout the other captured values would describe a run that
    // was cut short.
    QVERIFY(!hung);
    QVERIFY(wasModal);
    QVERIFY(openAfterWrong);
    QCOMPARE(keptText, QStringLiteral("Peldorn "));
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(login.codes, QList<QByteArray>{QByteArray::fromHex("5AC307E1")});
    QVERIFY(login.dialog.AllowErase);
    QVERIFY(!login.dialog.AllowGetTables);
    QVERIFY(!login.dialog.AllowGetRef);
}

void TestPassDialog::dismissSetsNothing_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("close box") << false;
    QTest::newRow("Esc") << true;
}

void TestPassDialog::dismissSetsNothing()
{
    QFETCH(bool, byEscape);
    Login login;
    bool hung = false;
    // A valid password typed but not submitted: dismissing must not submit it.
    const int result = runModal(
        login,
        [&] {
            // A valid password is typed but never submitted, so Rejected with no code shows that
            // closing or Esc does not submit the edit's text.
            QTest::keyClicks(login.edit(), QStringLiteral("Barquen5"));
            if (byEscape)
                QTest::keyClick(login.edit(), Qt::Key_Escape);
            else
                login.dialog.close();
        },
        &hung);

    QVERIFY(!hung);
    QCOMPARE(result, int(QDialog::Rejected));
    QVERIFY(login.codes.isEmpty());
    QVERIFY(login.noRights());
}

// Row 1 grants all three rights; row 6 grants none, yet all three stay set, while its code is
// still handed on as a second one.
void TestPassDialog::rightsAreNeverTakenBack()
{
    Login login;
    login.dialog.show();
    login.type(QStringLiteral("Barquen5"));
    QVERIFY(!login.dialog.isVisible());

    // Cleared so the second password is not appended to the first when the same dialog is shown
    // again.
    login.edit()->clear();
    login.dialog.show();
    login.type(QStringLiteral("Kornelsvogne"));

    QVERIFY(!login.dialog.isVisible());
    QCOMPARE(login.codes.size(), 2);
    QCOMPARE(login.codes.last(), QByteArray::fromHex("0FA763B8"));
    QVERIFY(login.dialog.AllowErase);
    QVERIFY(login.dialog.AllowGetTables);
    QVERIFY(login.dialog.AllowGetRef);
}

// One submission that matches and closes the dialog, and one that fails and leaves it open; the
// wait cursor must be gone in both.
void TestPassDialog::waitCursorDuringLookup_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("matches");
    QTest::newRow("match") << "Ebbur" << true;
    QTest::newRow("no match") << "Ebbu" << false;
}

// The lookup takes long enough to be seen: a wait cursor shows while it runs, the edit has
// been painted with the whole typed text first, and the cursor is gone afterwards whatever
// the answer.
void TestPassDialog::waitCursorDuringLookup()
{
    QFETCH(QString, typed);
    QFETCH(bool, matches);
    Login login;
    PaintCounter counter;
    std::optional<Qt::CursorShape> cursorDuring;
    // Starts at -1 so that a lookup that never ran fails the check below as well.
    int paintsBefore = -1;
    // The replaced lookup records the override cursor and the paint count at the moment it starts,
    // then answers as the cached table does.
    login.dialog.CheckPassword = [&](const QString &text) {
        if (const QCursor *c = QGuiApplication::overrideCursor())
            cursorDuring = c->shape();
        paintsBefore = counter.paints;
        return checkOnce(text);
    };
    login.dialog.show();
    // Paints only happen once the window is exposed, so without this wait paintsBefore could stay
    // at zero.
    QVERIFY(QTest::qWaitForWindowExposed(&login.dialog));
    QTest::keyClicks(login.edit(), typed);
    counter.watch(login.edit()); // after the typing, whose repaints are still pending
    QTest::keyClick(login.edit(), Qt::Key_Return);

    // cursorDuring stays empty when no override cursor was set, so this also fails if the lookup
    // ran without any cursor.
    QCOMPARE(cursorDuring, std::optional(Qt::WaitCursor));
    QVERIFY(paintsBefore > 0);
    QVERIFY(!QGuiApplication::overrideCursor());
    QCOMPARE(login.dialog.isVisible(), !matches);
    QCOMPARE(login.codes.size(), matches ? 1 : 0);
}

// Unless a test replaces it, the dialog looks passwords up in the program's sealed table.
void TestPassDialog::checksTheProgramsTable()
{
    // No CheckPassword is set here, so this run pays a real key derivation and does not use the
    // cache.
    TPassW dialog;
    QByteArray code;
    dialog.SetAccessCode = [&](const QByteArray &c) { code = c; };
    dialog.show();
    QTest::keyClicks(dialog.passwordEdit(), QStringLiteral("9306"));
    QTest::keyClick(dialog.passwordEdit(), Qt::Key_Return);
    QCOMPARE(code, QByteArray::fromHex("7E0B9245"));
    QVERIFY(dialog.AllowErase && !dialog.AllowGetTables && !dialog.AllowGetRef);
}

// The expected top-left is (screen - dialog) / 2 on each axis with integer division. For example,
// (1024-235)/2 = 394 and (768-88)/2 = 340. With odd differences, (1025-234)/2 = 395. When the
// dialog is larger, (200-235)/2 = -17, where flooring would give -18.
void TestPassDialog::centredOn_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QSize>("dialog");
    QTest::addColumn<QPoint>("topLeft");
    QTest::newRow("1024x768") << QSize(1024, 768) << QSize(235, 88) << QPoint(394, 340);
    QTest::newRow("odd differences truncate") << QSize(1025, 769) << QSize(234, 88) << QPoint(395, 340);
    QTest::newRow("dialog fills the screen") << QSize(235, 88) << QSize(235, 88) << QPoint(0, 0);
    // Larger than the screen: truncation toward zero, not flooring.
    QTest::newRow("dialog larger than screen") << QSize(200, 80) << QSize(235, 88) << QPoint(-17, -4);
}

// centredOn is static and pure, so no dialog or screen is needed.
void TestPassDialog::centredOn()
{
    QFETCH(QSize, screen);
    QFETCH(QSize, dialog);
    QTEST(TPassW::centredOn(screen, dialog), "topLeft");
}

// QTEST_MAIN creates a QApplication, which the widgets, modal runs and override cursor need.
QTEST_MAIN(TestPassDialog)
#include "tst_passdialog.moc"
