/*
 * Holds the new-game settings in controls without a toolkit and hands them back only when the user
 * accepts. AskNewGame fills the controls, fits the limits to the game kind, lets the platform show
 * the dialog and then reads the fields. Leaving a number field runs its exit handler, which
 * corrects that field; for the number of lines it also adjusts the line length and level that
 * depend on it. A button moves the focus before it sets the result, so these corrections come
 * first.
 */
#include "ui/NewGameDialog.h"
#include "text/Texts.h"

#include <algorithm>

namespace {

void InitSpinEdit(vcl::TSpinEdit& edit, int minValue, int maxValue, int value) {
  edit.SetMinValue(minValue);
  edit.SetMaxValue(maxValue);
  edit.SetValue(value);
}

// Whatever a backend leaves in the fields, a board never leaves the sizes the game can
// hold: 3 to 63 lines, rows of 3 to 6, levels 2 to 8.
constexpr int MinLines = 3;
constexpr int MaxLines = 63;
constexpr int MinLineLength = 3;
constexpr int MaxLineLength = 6;
constexpr int LowestLevel = 2;
constexpr int HighestLevel = 8;

} // namespace

// The limits given here are only a start: ComboBox1Select and SpinEdit2Exit move some of them
// later.
TForm2::TForm2(vcl::Platform& platform) : Host(platform) {
  Label1.SetBounds(32, 8, 64, 16);
  Label1.SetCaption(txt::Tr(txt::NewGameKind));
  Label2.SetBounds(160, 8, 87, 16);
  Label2.SetCaption(txt::Tr(txt::NewGameSize));
  ComboBox1.SetBounds(8, 24, 121, 24);
  ComboBox1.SetItems({txt::Tr(txt::NewGameDots), txt::Tr(txt::NewGameLines)});
  SpinEdit2.SetBounds(144, 24, 121, 26);
  InitSpinEdit(SpinEdit2, 7, 63, 7);
  Label3.SetBounds(0, 56, 132, 16);
  Label3.SetCaption(txt::Tr(txt::NewGameLineLength));
  Label4.SetBounds(176, 56, 57, 16);
  Label4.SetCaption(txt::Tr(txt::NewGameLevel));
  SpinEdit1.SetBounds(8, 72, 121, 26);
  InitSpinEdit(SpinEdit1, 3, 6, 3);
  SpinEdit3.SetBounds(144, 72, 121, 26);
  InitSpinEdit(SpinEdit3, 2, 5, 2);
  CheckBox1.SetBounds(8, 104, 254, 20);
  CheckBox1.SetCaption(txt::Tr(txt::NewGameVassal));
  // Kept for its value only: no rule of the game reads it.
  CheckBox1.SetEnabled(false);
  CheckBox1.SetVisible(false);
  Button2.SetBounds(8, 128, 121, 26);
  Button2.SetCaption(txt::Tr(txt::ButtonOk));
  Button1.SetBounds(144, 128, 121, 26);
  Button1.SetCaption(txt::Tr(txt::ButtonCancel));

  // The handlers keep a pointer to this form, which is one reason it must not be copied.
  ComboBox1.OnSelect = [this] { ComboBox1Select(); };
  SpinEdit1.OnExit = [this] { SpinEdit1Exit(); };
  SpinEdit2.OnExit = [this] { SpinEdit2Exit(); };
  SpinEdit3.OnExit = [this] { SpinEdit3Exit(); };
  Button2.OnClick = [this] { Close(vcl::TModalResult::Ok, Button2); };
  Button1.OnClick = [this] { Close(vcl::TModalResult::Cancel, Button1); };

  // Enter accepts the settings as shown.
  Active = &Button2;
}

std::vector<vcl::TWinControl*> TForm2::Controls() {
  return {&Label1,    &Label2,    &ComboBox1, &SpinEdit2, &Label3, &Label4,
          &SpinEdit1, &SpinEdit3, &CheckBox1, &Button2,   &Button1};
}

std::vector<vcl::TWinControl*> TForm2::TabOrder() {
  return {&Button2, &CheckBox1, &ComboBox1, &SpinEdit1, &SpinEdit2, &Button1, &SpinEdit3};
}

void TForm2::FocusControl(vcl::TWinControl& control) {
  // No exit handling runs when the target refuses the focus or already has it.
  if (!control.CanFocus() || Active == &control) {
    return;
  }
  vcl::TWinControl* previous = Active;
  if (previous != nullptr) {
    previous->DoExit();
  }
  Active = &control;
}

void TForm2::Close(vcl::TModalResult result, vcl::TButton& button) {
  // A click takes the focus first, so a field being edited is left (and checked)
  // before the dialog closes.
  FocusControl(button);
  ModalResult = result;
}

bool TForm2::AskNewGame(std::uint8_t& gameKind, std::int8_t& lineLength, std::int8_t& boardMax,
                        std::uint8_t& level, bool& vassalRule, TLevelLimit levelLimit) {
  LevelLimit = std::move(levelLimit);
  ComboBox1.SetItemIndex(gameKind);
  // boardMax is the highest coordinate, counted from 0, so 14 is shown as 15 lines.
  SpinEdit2.SetValue(boardMax + 1);
  SpinEdit1.SetValue(lineLength);
  SpinEdit3.SetValue(level);
  CheckBox1.SetChecked(vassalRule);
  ComboBox1Select();

  // The form can be shown again, and a result left from the last time would tell the backend to
  // close it at once.
  ModalResult.reset();
  Active = &Button2;
  // On any other result the caller's five variables stay untouched.
  if (Host.ShowNewGameDialog(*this) != vcl::TModalResult::Ok) {
    return false;
  }
  gameKind = ComboBox1.ItemIndex() == 1 ? 1 : 0;
  // Clamped before the cast: 100 lines become 63 and are stored as 62, which fits the signed byte.
  boardMax = static_cast<std::int8_t>(std::clamp(SpinEdit2.Value(), MinLines, MaxLines) - 1);
  lineLength =
      static_cast<std::int8_t>(std::clamp(SpinEdit1.Value(), MinLineLength, MaxLineLength));
  level = static_cast<std::uint8_t>(std::clamp(SpinEdit3.Value(), LowestLevel, HighestLevel));
  vassalRule = CheckBox1.Checked();
  return true;
}

void TForm2::ComboBox1Select() {
  if (ComboBox1.ItemIndex() == 0) {
    SpinEdit1.SetEnabled(false);
    CheckBox1.SetEnabled(true);
    SpinEdit2.SetMinValue(8);
  } else if (ComboBox1.ItemIndex() == 1) {
    SpinEdit1.SetEnabled(true);
    CheckBox1.SetEnabled(false);
    SpinEdit2.SetMinValue(3);
    // A row cannot be longer than the board: 5 lines allow at most 5, and 10 lines still only 6.
    SpinEdit1.SetMaxValue(std::min(SpinEdit2.Value(), 6));
  }
}

// Works from the text, since what was typed may be no number. With limits 3 to 6, "abc" and "2"
// give 3, and "9" gives 6.
void TForm2::LimitField(vcl::TSpinEdit& field) {
  int value = 0;
  if (!vcl::TryStrToInt(field.Text(), value) || value < field.MinValue()) {
    field.SetValue(field.MinValue());
  } else if (value > field.MaxValue()) {
    field.SetValue(field.MaxValue());
  } else {
    field.SetValue(value);
  }
}

void TForm2::SpinEdit1Exit() {
  LimitField(SpinEdit1);
}

void TForm2::SpinEdit3Exit() {
  LimitField(SpinEdit3);
}

void TForm2::SpinEdit2Exit() {
  int lines = 0;
  if (!vcl::TryStrToInt(SpinEdit2.Text(), lines) || lines < SpinEdit2.MinValue()) {
    SpinEdit2.SetValue(SpinEdit2.MinValue());
  } else if (lines > SpinEdit2.MaxValue()) {
    SpinEdit2.SetValue(SpinEdit2.MaxValue());
  } else {
    SpinEdit1.SetMaxValue(std::min(SpinEdit2.Value(), 6));
  }
  // A lowered maximum pulls the length down with it: with a maximum of 4, a length of 5 becomes 4.
  // A shorter one stays.
  SpinEdit1.SetValue(std::min(SpinEdit1.MaxValue(), SpinEdit1.Value()));
  // An empty function would throw when called. The limit takes the highest coordinate, hence the
  // minus 1, and the level is only ever lowered to it.
  if (LevelLimit) {
    SpinEdit3.SetMaxValue(LevelLimit(static_cast<std::uint8_t>(SpinEdit2.Value() - 1)));
    SpinEdit3.SetValue(std::min(SpinEdit3.MaxValue(), SpinEdit3.Value()));
  }
}
