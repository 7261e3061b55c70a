/*
 * Keeps the state of dialog controls and announces changes: each setter stores first and then
 * calls NotifyChanged, even when the value is the same as before. Click, Select, StepUp and
 * StepDown stand for the user and ask CanFocus first; the setters do not. The spin edit stores
 * only text, so its number is parsed anew on each read.
 */
#include "ui/vcl/StdCtrls.h"

#include <charconv>
#include <limits>

namespace vcl {

bool TryStrToInt(const std::string& text, int& value) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && (text[first] == ' ' || text[first] == '\t')) {
    ++first;
  }
  while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) {
    --last;
  }
  const char* begin = text.data() + first;
  const char* end = text.data() + last;
  // from_chars takes a minus but no plus sign.
  if (begin != end && *begin == '+' && end - begin > 1 && begin[1] != '-') {
    // Reached for "+5" but not for "+-5", which keeps its plus and fails in from_chars instead of
    // reading as -5.
    ++begin;
  }
  if (begin == end) {
    return false;
  }
  int parsed = 0;
  const auto [ptr, ec] = std::from_chars(begin, end, parsed);
  // A ptr short of end means leftover characters, as in "12a". The caller's value stays untouched
  // on failure.
  if (ec != std::errc() || ptr != end) {
    return false;
  }
  value = parsed;
  return true;
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  Box = {left, top, width, height};
  NotifyChanged();
}

void TWinControl::SetEnabled(bool enabled) {
  IsEnabled = enabled;
  NotifyChanged();
}

void TWinControl::SetVisible(bool visible) {
  IsVisible = visible;
  NotifyChanged();
}

void TWinControl::DoExit() {
  if (OnExit) {
    OnExit();
  }
}

void TLabel::SetCaption(const std::string& caption) {
  CaptionText = caption;
  NotifyChanged();
}

void TButton::SetCaption(const std::string& caption) {
  CaptionText = caption;
  NotifyChanged();
}

void TButton::Click() {
  if (CanFocus() && OnClick) {
    OnClick();
  }
}

void TCheckBox::SetCaption(const std::string& caption) {
  CaptionText = caption;
  NotifyChanged();
}

void TCheckBox::SetChecked(bool checked) {
  IsChecked = checked;
  NotifyChanged();
}

void TComboBox::SetItems(std::vector<std::string> items) {
  ItemList = std::move(items);
  // The old index could lie past the end of the new list.
  Index = -1;
  NotifyChanged();
}

void TComboBox::SetItemIndex(int index) {
  Index = index >= 0 && index < static_cast<int>(ItemList.size()) ? index : -1;
  NotifyChanged();
}

void TComboBox::Select(int index) {
  if (!CanFocus() || index < 0 || index >= static_cast<int>(ItemList.size())) {
    return;
  }
  SetItemIndex(index);
  if (OnSelect) {
    OnSelect();
  }
}

void TSpinEdit::SetText(const std::string& text) {
  EditText = text;
  NotifyChanged();
}

int TSpinEdit::Value() const {
  int value = 0;
  return TryStrToInt(EditText, value) ? value : Min;
}

int TSpinEdit::CheckValue(int value) const {
  // Equal limits mean no limit: with 0 and 0, 500 stays 500; with 4 and 20 it becomes 20.
  if (Min != Max) {
    if (value < Min) {
      return Min;
    }
    if (value > Max) {
      return Max;
    }
  }
  return value;
}

void TSpinEdit::SetValue(int value) {
  SetText(std::to_string(CheckValue(value)));
}

void TSpinEdit::SetMinValue(int value) {
  Min = value;
  NotifyChanged();
}

void TSpinEdit::SetMaxValue(int value) {
  Max = value;
  NotifyChanged();
}

void TSpinEdit::StepUp() {
  const int value = Value();
  // Keeps value + 1 from overflowing; MaxValue itself is applied later, by SetValue.
  if (CanFocus() && value < std::numeric_limits<int>::max()) {
    SetValue(value + 1);
  }
}

void TSpinEdit::StepDown() {
  const int value = Value();
  if (CanFocus() && value > std::numeric_limits<int>::min()) {
    SetValue(value - 1);
  }
}

void TSpinEdit::DoExit() {
  TWinControl::DoExit();
  // Read after OnExit has run, so text or limits changed by the handler count here.
  const int value = Value();
  if (CheckValue(value) != value) {
    SetValue(value);
  }
}

} // namespace vcl
