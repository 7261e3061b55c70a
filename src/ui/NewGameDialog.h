#pragma once
// The new-game dialog: game kind, number of lines, line length and level. The logic
// lives here, free of any toolkit; a backend shows it through Platform and binds its
// widgets to the controls below.

#include "text/Texts.h"
#include "ui/vcl/Platform.h"
#include "ui/vcl/StdCtrls.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TForm2 {
public:
  // The highest level for a board whose highest coordinate is the argument.
  using TLevelLimit = std::function<std::uint8_t(std::uint8_t)>;

  explicit TForm2(vcl::Platform& platform);
  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  vcl::Platform& Host;

  const std::string Caption = txt::Tr(txt::NewGameCaption);
  static constexpr int ClientWidth = 270;
  static constexpr int ClientHeight = 161;
  static constexpr int FontHeight = 13;

  // ---- Components --------------------------------------------------------------
  vcl::TLabel Label1;
  vcl::TLabel Label2;
  vcl::TComboBox ComboBox1;
  vcl::TSpinEdit SpinEdit2; // number of lines
  vcl::TLabel Label3;
  vcl::TLabel Label4;
  vcl::TSpinEdit SpinEdit1; // line length
  vcl::TSpinEdit SpinEdit3; // level
  vcl::TCheckBox CheckBox1;
  vcl::TButton Button2; // OK
  vcl::TButton Button1; // Cancel

  // Every control in creation order, labels included, for a backend to lay out.
  std::vector<vcl::TWinControl*> Controls();
  // The order in which Tab moves the focus.
  std::vector<vcl::TWinControl*> TabOrder();

  // ---- Focus and result ----------------------------------------------------------
  vcl::TWinControl* ActiveControl() const { return Active; }
  // Moves the focus to control, if it can take it; the control losing the focus runs
  // its exit handling first. A backend calls this whenever one of its widgets gains
  // the focus; a button's click calls it too, as a mouse press on it would.
  void FocusControl(vcl::TWinControl& control);
  // Set by the OK and Cancel buttons; a backend closes the dialog when it is set.
  std::optional<vcl::TModalResult> ModalResult;

  // ---- Operations ----------------------------------------------------------------
  // Shows the dialog with the current settings; only when the user accepts are the
  // five values written back and true returned.
  bool AskNewGame(std::uint8_t& gameKind, std::int8_t& lineLength, std::int8_t& boardMax,
                  std::uint8_t& level, bool& vassalRule, TLevelLimit levelLimit);

  void ComboBox1Select();
  void SpinEdit1Exit();
  void SpinEdit2Exit();
  void SpinEdit3Exit();

private:
  // Line length and level: a field's value is put back into its limits.
  static void LimitField(vcl::TSpinEdit& field);
  void Close(vcl::TModalResult result, vcl::TButton& button);

  TLevelLimit LevelLimit;
  vcl::TWinControl* Active = nullptr;
};
