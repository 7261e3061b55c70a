#pragma once
// Model objects of the controls of a dialog: labels, a drop-down list, spin edits, a
// check box and buttons. They hold exactly the state and the behaviour the game's
// dialogs rely on; a backend binds widgets to them through the TView of TControl.

#include "ui/vcl/Controls.h"

#include <functional>
#include <string>
#include <vector>

namespace vcl {

// Reads an optionally signed decimal integer; blanks around it are allowed. False for
// anything else, also for a number that does not fit into an int.
bool TryStrToInt(const std::string& text, int& value);

struct TBounds {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;
};

// A control placed on a form, which may take the focus.
class TWinControl : public TControl {
public:
  const TBounds& Bounds() const { return Box; }
  void SetBounds(int left, int top, int width, int height);
  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool enabled);
  bool Visible() const { return IsVisible; }
  void SetVisible(bool visible);
  // Only an enabled, visible control that is not a label takes the focus.
  virtual bool CanFocus() const { return IsEnabled && IsVisible; }
  // The focus has left the control.
  virtual void DoExit();

  std::function<void()> OnExit;

private:
  TBounds Box;
  bool IsEnabled = true;
  bool IsVisible = true;
};

class TLabel : public TWinControl {
public:
  const std::string& Caption() const { return CaptionText; }
  void SetCaption(const std::string& caption);
  bool CanFocus() const override { return false; }

private:
  std::string CaptionText;
};

class TButton : public TWinControl {
public:
  const std::string& Caption() const { return CaptionText; }
  void SetCaption(const std::string& caption);
  // The user pressed the button.
  void Click();

  std::function<void()> OnClick;

private:
  std::string CaptionText;
};

class TCheckBox : public TWinControl {
public:
  const std::string& Caption() const { return CaptionText; }
  void SetCaption(const std::string& caption);
  bool Checked() const { return IsChecked; }
  void SetChecked(bool checked);

private:
  std::string CaptionText;
  bool IsChecked = false;
};

// A drop-down list from which one item is chosen; no free text.
class TComboBox : public TWinControl {
public:
  const std::vector<std::string>& Items() const { return ItemList; }
  void SetItems(std::vector<std::string> items);
  // -1 when nothing is selected.
  int ItemIndex() const { return Index; }
  // Selects from the program: an index outside the items selects nothing, and
  // OnSelect does not run.
  void SetItemIndex(int index);
  // The user chose an item (also the one already shown): select it, then OnSelect.
  void Select(int index);

  std::function<void()> OnSelect;

private:
  std::vector<std::string> ItemList;
  int Index = -1;
};

// An edit field for a number with up and down buttons. The value is kept as the text
// the user typed, so that a field can hold text that is not a number until it is left.
class TSpinEdit : public TWinControl {
public:
  const std::string& Text() const { return EditText; }
  // Typed text: stored as it stands, not limited.
  void SetText(const std::string& text);
  // The text as an integer; text that is not an integer reads as MinValue().
  int Value() const;
  // Stores the value limited to MinValue() .. MaxValue(), unless the two are equal.
  void SetValue(int value);
  // Neither limit changes the value shown.
  int MinValue() const { return Min; }
  void SetMinValue(int value);
  int MaxValue() const { return Max; }
  void SetMaxValue(int value);
  // The up and down buttons (and the arrow keys); nothing while disabled.
  void StepUp();
  void StepDown();
  // The value that SetValue would store.
  int CheckValue(int value) const;
  // Leaving the field: the field's own handler first, then an out-of-range value is
  // set again, which limits it.
  void DoExit() override;
  void Leave() { DoExit(); }

private:
  std::string EditText = "0";
  int Min = 0;
  int Max = 0;
};

} // namespace vcl
