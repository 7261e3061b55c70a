#pragma once
// The game's shortcut codes (virtual keys plus modifier bits) on a Qt desktop.

#include "ui/vcl/Controls.h"

#include <QKeySequence>
#include <QList>
#include <QString>

namespace qtui {

// The key sequences a QAction is given for the shortcut; empty for no shortcut, a key
// we do not know, or a key of the numeric keypad. The keypad's keys never reach a
// QAction: on X11 Qt matches shortcuts without the keypad modifier, so a keypad
// sequence never fires, and a plain "+" would also fire for the main keyboard's plus.
// KeypadShortCut() serves them instead. Enter is Return here, and the keypad's Enter
// comes through KeypadShortCut().
QList<QKeySequence> ShortcutKeys(vcl::TShortCut shortcut);

// The shortcut code of a key pressed on the numeric keypad (key and modifiers as a
// QKeyEvent has them), or 0 when the key is not on the keypad.
vcl::TShortCut KeypadShortCut(int key, Qt::KeyboardModifiers modifiers);

// The name of the shortcut as the menus show it: "F2", "Shift+Backspace", "Enter",
// "Num +", "Num −"; empty for none.
QString ShortcutText(vcl::TShortCut shortcut);

} // namespace qtui
