// Conversions between shortcut values, their menu text and Qt key events.

#include "shortcut.h"

#include <vector>

namespace {

// One key the shortcuts know: its virtual-key code, the name used both when writing and when
// reading text, and the Qt key that produces it.
struct KeyEntry {
    quint8 vk;
    QString name;
    int qtKey;
    bool keypad; // the Qt key only means this code when it comes with Qt::KeypadModifier
};

const std::vector<KeyEntry> &keyTable()
{
    // The table is built once, on the first call. Lookups scan it in order and take the first
    // entry that matches.
    static const std::vector<KeyEntry> table = [] {
        std::vector<KeyEntry> t = {
            {0x08, QStringLiteral("BkSp"), Qt::Key_Backspace, false},
            {0x09, QStringLiteral("Tab"), Qt::Key_Tab, false},
            {0x0D, QStringLiteral("Enter"), Qt::Key_Return, false},
            {0x1B, QStringLiteral("Esc"), Qt::Key_Escape, false},
            {0x20, QStringLiteral("Space"), Qt::Key_Space, false},
            {0x21, QStringLiteral("PgUp"), Qt::Key_PageUp, false},
            {0x22, QStringLiteral("PgDn"), Qt::Key_PageDown, false},
            {0x23, QStringLiteral("End"), Qt::Key_End, false},
            {0x24, QStringLiteral("Home"), Qt::Key_Home, false},
            {0x25, QStringLiteral("Left"), Qt::Key_Left, false},
            {0x26, QStringLiteral("Up"), Qt::Key_Up, false},
            {0x27, QStringLiteral("Right"), Qt::Key_Right, false},
            {0x28, QStringLiteral("Down"), Qt::Key_Down, false},
            {0x2D, QStringLiteral("Ins"), Qt::Key_Insert, false},
            {0x2E, QStringLiteral("Del"), Qt::Key_Delete, false},
            {0x6A, QStringLiteral("Num *"), Qt::Key_Asterisk, true},
            {0x6B, QStringLiteral("Num +"), Qt::Key_Plus, true},
            {0x6D, QStringLiteral("Num -"), Qt::Key_Minus, true},
            {0x6F, QStringLiteral("Num /"), Qt::Key_Slash, true},
            {0xBB, QStringLiteral("+"), Qt::Key_Plus, false},
            {0xBD, QStringLiteral("-"), Qt::Key_Minus, false},
        };
        // The top-row digits and the keypad digits share one Qt key and differ only in the keypad
        // flag. For example, i = 3 gives 0x33 "3" and 0x63 "Num 3".
        for (int i = 0; i < 10; ++i) {
            t.push_back({quint8(0x30 + i), QString::number(i), Qt::Key_0 + i, false});
            t.push_back({quint8(0x60 + i), QStringLiteral("Num %1").arg(i), Qt::Key_0 + i, true});
        }
        // The letters run from 0x41 "A" to 0x5A "Z", in step with Qt::Key_A upward.
        for (int i = 0; i < 26; ++i)
            t.push_back({quint8(0x41 + i), QString(QChar(u'A' + i)), Qt::Key_A + i, false});
        // The function keys F1 to F12 take the codes 0x70 to 0x7B.
        for (int i = 0; i < 12; ++i)
            t.push_back({quint8(0x70 + i), QStringLiteral("F%1").arg(i + 1), Qt::Key_F1 + i, false});
        return t;
    }();
    return table;
}

// Returns null for a code with no entry, such as 0. That is why shortcutToText(0) gives an empty
// text.
const KeyEntry *entryForVk(quint8 vk)
{
    for (const KeyEntry &e : keyTable())
        if (e.vk == vk)
            return &e;
    return nullptr;
}

// The keypad flag must match as well as the key. For example, Qt::Key_Plus gives 0x6B "Num +" with
// the flag and 0xBB "+" without it.
const KeyEntry *entryForQtKey(int qtKey, bool keypad)
{
    for (const KeyEntry &e : keyTable())
        if (e.qtKey == qtKey && e.keypad == keypad)
            return &e;
    return nullptr;
}

struct Prefix {
    QLatin1StringView text;
    quint16 bit;
};

// Written in this order.
constexpr Prefix kPrefixes[] = {
    {QLatin1StringView("Shift+"), ShortcutShift},
    {QLatin1StringView("Ctrl+"), ShortcutCtrl},
    {QLatin1StringView("Alt+"), ShortcutAlt},
};

} // namespace

QString shortcutToText(quint16 value)
{
    // Only the low byte picks the key, so bits between the key byte and the modifiers never reach
    // the text.
    const KeyEntry *key = entryForVk(quint8(value & 0xFF));
    if (!key)
        return {};
    QString text;
    // The prefixes are added in kPrefixes order. For example, 0x6027 (Shift, Ctrl, 0x27) gives
    // "Shift+Ctrl+Right".
    for (const Prefix &p : kPrefixes)
        if (value & p.bit)
            text += p.text;
    return text + key->name;
}

std::optional<quint16> textToShortcut(const QString &text)
{
    QStringView rest(text);
    quint16 mods = 0;
    // A prefix only counts when a key name follows, so "Shift++" is Shift with the plus key.
    for (bool found = true; found;) {
        found = false;
        for (const Prefix &p : kPrefixes) {
            // The strict size test keeps a bare "Shift+" whole. It then matches no key name and
            // yields nothing.
            if (rest.size() > p.text.size() && rest.startsWith(p.text, Qt::CaseInsensitive)) {
                // A repeated prefix, as in "Ctrl+Ctrl+A", is no shortcut.
                if (mods & p.bit)
                    return std::nullopt;
                mods |= p.bit;
                rest = rest.mid(p.text.size());
                found = true;
            }
        }
    }
    // Key names are compared ignoring case, so "ctrl+a" gives 0x4000 | 0x41 = 0x4041.
    for (const KeyEntry &e : keyTable())
        if (rest.compare(e.name, Qt::CaseInsensitive) == 0)
            return quint16(mods | e.vk);
    return std::nullopt;
}

quint16 shortcutFromKeyEvent(int qtKey, Qt::KeyboardModifiers mods)
{
    // Qt names some keys apart that share one code here.
    if (qtKey == Qt::Key_Enter)
        qtKey = Qt::Key_Return;
    else if (qtKey == Qt::Key_Backtab)
        qtKey = Qt::Key_Tab;

    // KeypadModifier only chooses between table entries; it never becomes a bit of the value.
    const bool keypad = mods.testFlag(Qt::KeypadModifier);
    const KeyEntry *key = entryForQtKey(qtKey, keypad);
    // Keypad arrows, Enter and the like carry KeypadModifier but are the ordinary keys.
    if (!key && keypad)
        key = entryForQtKey(qtKey, false);
    if (!key)
        return 0;

    // The key code fills the low byte and modifier bits are ORed above it. For example,
    // Ctrl+Shift+F1 gives 0x70 | 0x2000 | 0x4000 = 0x6070.
    quint16 value = key->vk;
    if (mods.testFlag(Qt::ShiftModifier))
        value |= ShortcutShift;
    if (mods.testFlag(Qt::ControlModifier))
        value |= ShortcutCtrl;
    if (mods.testFlag(Qt::AltModifier))
        value |= ShortcutAlt;
    return value;
}

std::pair<int, Qt::KeyboardModifiers> qtKeyFromShortcut(quint16 value)
{
    const KeyEntry *key = entryForVk(quint8(value & 0xFF));
    if (!key)
        return {0, Qt::NoModifier};
    Qt::KeyboardModifiers mods;
    // Keypad entries get KeypadModifier back, so the pair leads shortcutFromKeyEvent to the same
    // code again.
    if (key->keypad)
        mods |= Qt::KeypadModifier;
    if (value & ShortcutShift)
        mods |= Qt::ShiftModifier;
    if (value & ShortcutCtrl)
        mods |= Qt::ControlModifier;
    if (value & ShortcutAlt)
        mods |= Qt::AltModifier;
    return {key->qtKey, mods};
}
