#pragma once
// The game's shortcut codes (virtual keys plus modifier bits) as Qt key sequences.

#include "ui/vcl/Controls.h"

#include <QKeySequence>
#include <QList>

namespace qtui {

// Every key sequence that gives the shortcut; empty for no shortcut or a key we do not
// know. Enter is both Return and the keypad's Enter; the keypad keys carry
// Qt::KeypadModifier, so the main keyboard's + and - do not zoom.
QList<QKeySequence> ShortcutKeys(vcl::TShortCut shortcut);

} // namespace qtui
