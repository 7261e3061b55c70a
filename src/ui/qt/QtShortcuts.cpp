/*
 * Translates shortcut codes, a virtual key in the low byte plus modifier bits, into Qt's terms and
 * back. Lookup is the table from virtual keys to Qt keys; ShortcutKeys builds its sequences from
 * it, and ShortcutText falls back on it for punctuation. KeypadShortCut goes the other way, from a
 * pressed key to a code, for the keypad keys that ShortcutKeys leaves out. A new keypad key
 * therefore needs an entry in Lookup, KeypadShortCut and ShortcutText alike.
 */
#include "ui/qt/QtShortcuts.h"

#include "text/Texts.h"

namespace qtui {

namespace {

QString FromText(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// What Lookup finds for one virtual key. The defaults mean an unknown key, not on the keypad and
// without a separate shifted form, so an entry names just what differs.
struct KeyOf {
  Qt::Key Key = Qt::Key_unknown;
  bool Keypad = false;
  // For the keys of the main block whose character changes with Shift: the key Qt
  // reports with Shift held, on a US layout.
  Qt::Key Shifted = Qt::Key_unknown;
};

KeyOf Lookup(int vk) {
  if (vk >= vcl::vkF1 && vk < vcl::vkF1 + 24) {
    return {static_cast<Qt::Key>(Qt::Key_F1 + (vk - vcl::vkF1))};
  }
  // Qt's codes for digits and capital letters are their ASCII codes, as are the
  // virtual keys'.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
    return {static_cast<Qt::Key>(vk)};
  }
  // Keypad digits share Qt's codes with the main row: 0x67 and '7' both give Key_7, and only the
  // Keypad flag tells them apart.
  if (vk >= 0x60 && vk <= 0x69) {
    return {static_cast<Qt::Key>(Qt::Key_0 + (vk - 0x60)), true};
  }
  switch (vk) {
  case vcl::vkBack:
    return {Qt::Key_Backspace};
  case 0x09:
    return {Qt::Key_Tab};
  case vcl::vkReturn:
    return {Qt::Key_Return};
  case vcl::vkEscape:
    return {Qt::Key_Escape};
  case vcl::vkSpace:
    return {Qt::Key_Space};
  case 0x21:
    return {Qt::Key_PageUp};
  case 0x22:
    return {Qt::Key_PageDown};
  case 0x23:
    return {Qt::Key_End};
  case 0x24:
    return {Qt::Key_Home};
  case 0x25:
    return {Qt::Key_Left};
  case 0x26:
    return {Qt::Key_Up};
  case 0x27:
    return {Qt::Key_Right};
  case 0x28:
    return {Qt::Key_Down};
  case vcl::vkInsert:
    return {Qt::Key_Insert};
  case 0x2E:
    return {Qt::Key_Delete};
  case 0x6A:
    return {Qt::Key_Asterisk, true};
  case vcl::vkAdd:
    return {Qt::Key_Plus, true};
  case vcl::vkSubtract:
    return {Qt::Key_Minus, true};
  case 0x6E:
    return {Qt::Key_Period, true};
  case 0x6F:
    return {Qt::Key_Slash, true};
  case 0xBA:
    return {Qt::Key_Semicolon, false, Qt::Key_Colon};
  case 0xBB:
    return {Qt::Key_Equal, false, Qt::Key_Plus};
  case 0xBC:
    return {Qt::Key_Comma, false, Qt::Key_Less};
  case 0xBD:
    return {Qt::Key_Minus, false, Qt::Key_Underscore};
  case 0xBE:
    return {Qt::Key_Period, false, Qt::Key_Greater};
  case vcl::vkOem2:
    return {Qt::Key_Slash, false, Qt::Key_Question};
  case 0xC0:
    return {Qt::Key_QuoteLeft, false, Qt::Key_AsciiTilde};
  case 0xDB:
    return {Qt::Key_BracketLeft, false, Qt::Key_BraceLeft};
  case 0xDC:
    return {Qt::Key_Backslash, false, Qt::Key_Bar};
  case 0xDD:
    return {Qt::Key_BracketRight, false, Qt::Key_BraceRight};
  case 0xDE:
    return {Qt::Key_Apostrophe, false, Qt::Key_QuoteDbl};
  default:
    return {};
  }
}

} // namespace

QList<QKeySequence> ShortcutKeys(vcl::TShortCut shortcut) {
  QList<QKeySequence> keys;
  const KeyOf key = Lookup(shortcut & 0xFF);
  if (key.Key == Qt::Key_unknown || key.Keypad) {
    return keys;
  }
  Qt::KeyboardModifiers modifiers;
  if ((shortcut & vcl::scShift) != 0) {
    modifiers |= Qt::ShiftModifier;
  }
  if ((shortcut & vcl::scCtrl) != 0) {
    modifiers |= Qt::ControlModifier;
  }
  if ((shortcut & vcl::scAlt) != 0) {
    modifiers |= Qt::AltModifier;
  }
  // With Shift, Qt reports the shifted character; some layouts report the plain one.
  if (key.Shifted != Qt::Key_unknown && modifiers.testFlag(Qt::ShiftModifier)) {
    // For 0xBB with Shift the list is Shift+Plus, then Shift+Equal; without Shift it is Equal
    // alone.
    keys.append(QKeySequence(QKeyCombination(modifiers, key.Shifted)));
  }
  keys.append(QKeySequence(QKeyCombination(modifiers, key.Key)));
  return keys;
}

// Reverses the keypad entries of Lookup and adds the modifier bits: Ctrl with the keypad's 7 gives
// 0x60 + 7 = 0x67 combined with scCtrl. The keypad modifier itself leaves no bit in the code.
vcl::TShortCut KeypadShortCut(int key, Qt::KeyboardModifiers modifiers) {
  if (!modifiers.testFlag(Qt::KeypadModifier)) {
    return 0;
  }
  int vk = 0;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    vk = 0x60 + (key - Qt::Key_0);
  } else {
    switch (key) {
    case Qt::Key_Enter:
      // The same code as for the Enter of the main block, so one shortcut code stands for both
      // keys.
      vk = vcl::vkReturn;
      break;
    case Qt::Key_Asterisk:
      vk = 0x6A;
      break;
    case Qt::Key_Plus:
      vk = vcl::vkAdd;
      break;
    case Qt::Key_Minus:
      vk = vcl::vkSubtract;
      break;
    case Qt::Key_Period:
    // The keypad's decimal key sends a point or a comma depending on the layout; both get one
    // code.
    case Qt::Key_Comma:
      vk = 0x6E;
      break;
    case Qt::Key_Slash:
      vk = 0x6F;
      break;
    default:
      // This also takes the keypad's arrows, Home and the like, which Qt reports under their own
      // key codes when Num Lock is off.
      return 0;
    }
  }
  vcl::TShortCut code = vk;
  if (modifiers.testFlag(Qt::ShiftModifier)) {
    code |= vcl::scShift;
  }
  if (modifiers.testFlag(Qt::ControlModifier)) {
    code |= vcl::scCtrl;
  }
  if (modifiers.testFlag(Qt::AltModifier)) {
    code |= vcl::scAlt;
  }
  return code;
}

// Finds the key's name first, then puts the modifiers before it in the fixed order Shift, Ctrl,
// Alt: vkF1 + 1 with scShift reads "Shift+F2". An unknown key returns from the default branch
// before the prefix is built, so a bare "Shift+" is not shown.
QString ShortcutText(vcl::TShortCut shortcut) {
  const int vk = shortcut & 0xFF;
  QString name;
  if (vk >= vcl::vkF1 && vk < vcl::vkF1 + 24) {
    name = QStringLiteral("F%1").arg(vk - vcl::vkF1 + 1);
  } else if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) {
    name = QChar(vk);
  } else if (vk >= 0x60 && vk <= 0x69) {
    name = QStringLiteral("Num %1").arg(vk - 0x60);
  } else {
    switch (vk) {
    case vcl::vkBack:
      name = QStringLiteral("Backspace");
      break;
    case 0x09:
      name = QStringLiteral("Tab");
      break;
    case vcl::vkReturn:
      name = QStringLiteral("Enter");
      break;
    case vcl::vkEscape:
      name = QStringLiteral("Esc");
      break;
    case vcl::vkSpace:
      name = FromText(txt::Tr(txt::KeySpace));
      break;
    case 0x21:
      name = QStringLiteral("PgUp");
      break;
    case 0x22:
      name = QStringLiteral("PgDn");
      break;
    case 0x23:
      name = QStringLiteral("End");
      break;
    case 0x24:
      name = QStringLiteral("Home");
      break;
    case 0x25:
      name = FromText(txt::Tr(txt::KeyLeft));
      break;
    case 0x26:
      name = FromText(txt::Tr(txt::KeyUp));
      break;
    case 0x27:
      name = FromText(txt::Tr(txt::KeyRight));
      break;
    case 0x28:
      name = FromText(txt::Tr(txt::KeyDown));
      break;
    case vcl::vkInsert:
      name = QStringLiteral("Ins");
      break;
    case 0x2E:
      name = QStringLiteral("Del");
      break;
    case 0x6A:
      name = QStringLiteral("Num *");
      break;
    case vcl::vkAdd:
      name = QStringLiteral("Num +");
      break;
    case vcl::vkSubtract:
      name = QStringLiteral("Num \u2212");
      break;
    case 0x6E:
      name = QStringLiteral("Num Del");
      break;
    case 0x6F:
      name = QStringLiteral("Num /");
      break;
    default: {
      // The keys of the main block by their unshifted character on a US layout.
      const KeyOf key = Lookup(vk);
      // Qt's codes up to 0x7E are the ASCII characters themselves: 0xBB gives Key_Equal, 0x3D, and
      // so the name "=". Keys without a character have codes far above that, which the cast to
      // char16_t would cut down to an unrelated character.
      if (key.Key == Qt::Key_unknown || key.Key > 0x7E) {
        return {};
      }
      name = QChar(static_cast<char16_t>(key.Key));
    }
    }
  }
  QString prefix;
  if ((shortcut & vcl::scShift) != 0) {
    prefix += QStringLiteral("Shift+");
  }
  if ((shortcut & vcl::scCtrl) != 0) {
    prefix += QStringLiteral("Ctrl+");
  }
  if ((shortcut & vcl::scAlt) != 0) {
    prefix += QStringLiteral("Alt+");
  }
  return prefix + name;
}

} // namespace qtui
