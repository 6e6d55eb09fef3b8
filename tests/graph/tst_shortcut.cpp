// Shortcut values, their menu text and the Qt key events that produce them.

#include "shortcut.h"

#include <QTest>

// This lets QTest::addColumn and QFETCH carry std::optional<quint16> in rows.
Q_DECLARE_METATYPE(std::optional<quint16>)

class TestShortcut : public QObject
{
    Q_OBJECT
private slots:
    void text_data();
    void text();
    void unnamedValues();
    void everyNamedValueRoundTrips();
    void keyEvent_data();
    void keyEvent();
    void qtKeyOfValue();
};

using Opt = std::optional<quint16>;

void TestShortcut::text_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<Opt>("expected");
    // For valid input, canonical is the text that shortcutToText gives back; for invalid input it
    // is empty.
    QTest::addColumn<QString>("canonical"); // what the value reads back as

    // Each text here both parses to its value and is that value's canonical text. The rows show
    // Shift adding 0x2000, Ctrl 0x4000 and Alt 0x8000 to the key's low byte.
    const struct {
        const char *text;
        quint16 value;
    } exact[] = {
        {"Shift+Right", 0x2027},
        {"Left", 0x25},
        {"Up", 0x26},
        {"Right", 0x27},
        {"Down", 0x28},
        {"A", 0x41},
        {"Z", 0x5A},
        {"0", 0x30},
        {"9", 0x39},
        {"+", 0xBB},
        {"-", 0xBD},
        {"Shift++", 0x20BB},
        {"Shift+-", 0x20BD},
        {"Ctrl+Alt++", 0xC0BB},
        {"Space", 0x20},
        {"Enter", 0x0D},
        {"Esc", 0x1B},
        {"Tab", 0x09},
        {"BkSp", 0x08},
        {"Ins", 0x2D},
        {"Del", 0x2E},
        {"Home", 0x24},
        {"End", 0x23},
        {"PgUp", 0x21},
        {"PgDn", 0x22},
        {"F1", 0x70},
        {"F12", 0x7B},
        {"Num 0", 0x60},
        {"Num 9", 0x69},
        {"Num +", 0x6B},
        {"Num -", 0x6D},
        {"Num *", 0x6A},
        {"Num /", 0x6F},
        {"Shift+Num +", 0x206B},
        {"Shift+Ctrl+Alt+Del", 0xE02E},
    };
    for (const auto &row : exact)
        QTest::newRow(row.text) << QString::fromLatin1(row.text) << Opt(row.value) << QString::fromLatin1(row.text);

    // Any case and prefix order is read; the text written back is the canonical one.
    QTest::newRow("lower letter") << "z" << Opt(0x5A) << "Z";
    // Letters are read in any case; the written text uses fixed capitalisation.
    QTest::newRow("mixed case") << "sHIFT+rIGHT" << Opt(0x2027) << "Shift+Right";
    QTest::newRow("lower keypad") << "ctrl+num /" << Opt(0x406F) << "Ctrl+Num /";
    QTest::newRow("lower f key") << "f10" << Opt(0x79) << "F10";
    // Modifiers are read in any order but written back as Shift, Ctrl, Alt.
    QTest::newRow("prefix order") << "Alt+Ctrl+Shift+pgdn" << Opt(0xE022) << "Shift+Ctrl+Alt+PgDn";

    // The rejected cases include empty text, spaces, a hyphen as separator, a repeated modifier, a
    // modifier with no key, unknown names, and F or Num numbers out of range.
    const char *invalid[] = {
        "",
        "Shift+",
        "Foo",
        "Ctrl+Shift+Nothing",
        " A",
        "A ",
        "Shift + A",
        "Shift-A",
        "Shift+Shift+A",
        "++",
        "Ctrl++A",
        "Num+",
        "Num 10",
        "F0",
        "F13",
        "AB",
        "Shift",
    };
    // Each row name quotes its text, so even the empty input gets a readable, distinct row name.
    for (const char *text : invalid)
        QTest::newRow(qPrintable(QStringLiteral("invalid '%1'").arg(QLatin1String(text))))
            << QString::fromLatin1(text) << Opt() << QString();
}

void TestShortcut::text()
{
    QFETCH(QString, input);
    QFETCH(Opt, expected);
    QFETCH(QString, canonical);

    const Opt parsed = textToShortcut(input);
    QCOMPARE(parsed.has_value(), expected.has_value());
    // The canonical text is checked only for rows expected to parse.
    if (expected) {
        QCOMPARE(*parsed, *expected);
        QCOMPARE(shortcutToText(*expected), canonical);
    }
}

void TestShortcut::unnamedValues()
{
    // 0 is "none"; a modifier without a key or a code with no name is no text either.
    for (quint16 value : {0x0000, 0x2000, 0xE000, 0x00FF, 0x20FF, 0x0001, 0x00BC}) {
        // These cover zero, modifier bits alone, and low bytes with no name; each must give empty
        // text and Qt key 0.
        QVERIFY2(shortcutToText(value).isEmpty(), qPrintable(QString::number(value, 16)));
        QCOMPARE(qtKeyFromShortcut(value).first, 0);
    }
}

void TestShortcut::everyNamedValueRoundTrips()
{
    // Text, value and Qt key must agree for every key the text form can name.
    int named = 0;
    // The loop counter is an int because a quint16 counter would wrap at 0xFFFF and never end the
    // loop.
    for (int v = 0; v <= 0xFFFF; ++v) {
        const quint16 value = quint16(v);
        const QString text = shortcutToText(value);
        if (text.isEmpty())
            continue;
        ++named;
        // The text ignores the bits in 0x1F00. Whenever a value with those bits has a text, that
        // text must parse back without them.
        const quint16 meaningful = value & 0xE0FF;
        QCOMPARE(textToShortcut(text), Opt(meaningful));
        QCOMPARE(textToShortcut(text.toLower()), Opt(meaningful));
        const auto [key, mods] = qtKeyFromShortcut(value);
        // The Qt key and modifiers from a value must map back to the same masked value.
        QCOMPARE(shortcutFromKeyEvent(key, mods), meaningful);
    }
    // This fails the test if no value at all has a text, which would otherwise pass silently.
    QVERIFY(named > 0);
}

void TestShortcut::keyEvent_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("expected");

    const int shift = Qt::ShiftModifier, ctrl = Qt::ControlModifier, alt = Qt::AltModifier;
    const int pad = Qt::KeypadModifier;
    QTest::newRow("Left") << int(Qt::Key_Left) << 0 << 0x25;
    QTest::newRow("Shift+Right") << int(Qt::Key_Right) << shift << 0x2027;
    QTest::newRow("Ctrl+A") << int(Qt::Key_A) << ctrl << 0x4041;
    QTest::newRow("Alt+F4") << int(Qt::Key_F4) << alt << 0x8073;
    QTest::newRow("all modifiers") << int(Qt::Key_Delete) << (shift | ctrl | alt) << 0xE02E;
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << 0x35;
    QTest::newRow("plus") << int(Qt::Key_Plus) << 0 << 0xBB;
    QTest::newRow("shifted plus") << int(Qt::Key_Plus) << shift << 0x20BB;
    QTest::newRow("minus") << int(Qt::Key_Minus) << 0 << 0xBD;
    // The keypad modifier moves digits to their own codes: 5 gives 0x65 here against 0x35 off the
    // keypad.
    QTest::newRow("keypad digit") << int(Qt::Key_5) << pad << 0x65;
    QTest::newRow("keypad plus") << int(Qt::Key_Plus) << pad << 0x6B;
    QTest::newRow("Ctrl+keypad minus") << int(Qt::Key_Minus) << (pad | ctrl) << 0x406D;
    QTest::newRow("keypad star") << int(Qt::Key_Asterisk) << pad << 0x6A;
    QTest::newRow("keypad slash") << int(Qt::Key_Slash) << pad << 0x6F;
    // Arrows ignore the keypad modifier, and keypad Enter shares Return's code, 0x0D.
    QTest::newRow("keypad arrow") << int(Qt::Key_Left) << pad << 0x25;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << pad << 0x0D;
    QTest::newRow("Return") << int(Qt::Key_Return) << 0 << 0x0D;
    // Qt reports Shift+Tab as Key_Backtab, which must still give Shift plus Tab's code, 0x2009.
    QTest::newRow("Shift+Tab as Backtab") << int(Qt::Key_Backtab) << shift << 0x2009;
    // Keys with no code, a bare modifier and F13 all give 0, whatever modifiers come with them.
    QTest::newRow("equal has no code") << int(Qt::Key_Equal) << 0 << 0;
    QTest::newRow("slash off keypad") << int(Qt::Key_Slash) << 0 << 0;
    QTest::newRow("modifier alone") << int(Qt::Key_Shift) << shift << 0;
    QTest::newRow("F13") << int(Qt::Key_F13) << ctrl << 0;
}

void TestShortcut::keyEvent()
{
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, expected);
    QCOMPARE(int(shortcutFromKeyEvent(key, Qt::KeyboardModifiers(mods))), expected);
}

void TestShortcut::qtKeyOfValue()
{
    auto [key, mods] = qtKeyFromShortcut(0x20BB);
    QCOMPARE(key, int(Qt::Key_Plus));
    QCOMPARE(mods, Qt::KeyboardModifiers(Qt::ShiftModifier));

    // std::tie is used because structured bindings cannot be rebound to a new pair.
    std::tie(key, mods) = qtKeyFromShortcut(0x406B);
    QCOMPARE(key, int(Qt::Key_Plus));
    QCOMPARE(mods, Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier));

    // 0x0D maps back to Key_Return, not Key_Enter, and has no modifiers.
    std::tie(key, mods) = qtKeyFromShortcut(0x0D);
    QCOMPARE(key, int(Qt::Key_Return));
    QCOMPARE(mods, Qt::KeyboardModifiers());
}

// No application object is created; each tested function works on plain values.
QTEST_APPLESS_MAIN(TestShortcut)
#include "tst_shortcut.moc"
