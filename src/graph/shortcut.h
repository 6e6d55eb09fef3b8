#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>
#include <utility>

// A key binding as the graph stores it: the key's Windows-style virtual-key code in the
// low byte plus these modifier bits; 0 means no binding.
enum TShortcutModifier : quint16 { ShortcutShift = 0x2000, ShortcutCtrl = 0x4000, ShortcutAlt = 0x8000 };

// Menu-style text such as "Shift+Right" or "Ctrl+Num +". Empty for 0 and for a key byte
// with no name. Bits other than the key byte and the three modifiers are ignored.
QString shortcutToText(quint16 value);

// Reads the text shortcutToText writes, ignoring case; modifier prefixes may come in any
// order but each only once. Nothing for an empty text or anything that is not a shortcut.
std::optional<quint16> textToShortcut(const QString &text);

// The value of a Qt key press, or 0 when the key has no code. Qt::KeypadModifier picks the
// numeric keypad's digits and operators; it is not a bit of the value itself.
quint16 shortcutFromKeyEvent(int qtKey, Qt::KeyboardModifiers mods);

// The Qt key and modifiers that produce `value`; {0, NoModifier} for a key with no name.
std::pair<int, Qt::KeyboardModifiers> qtKeyFromShortcut(quint16 value);
