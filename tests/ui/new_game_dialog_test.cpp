// The spin edit and the new-game dialog, driven without a window.

#include "support/Fixture.h"
#include "ui/NewGameDialog.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace {

using vcl::TModalResult;

// Focuses a field and replaces its text, as typing into it would.
void Type(TForm2& d, vcl::TSpinEdit& field, const std::string& text) {
  // The focus moves first, so the field left behind is checked before the new text goes in. The
  // typed text itself stays unchecked until the focus moves on.
  d.FocusControl(field);
  field.SetText(text);
}

TModalResult PressOk(TForm2& d) {
  d.Button2.Click();
  // A button that sets no result would yield the opposite answer, so the test that pressed it
  // fails instead of passing by chance.
  return d.ModalResult.value_or(TModalResult::Cancel);
}

TModalResult PressCancel(TForm2& d) {
  d.Button1.Click();
  // The fallback is Ok here, for the same reason turned round.
  return d.ModalResult.value_or(TModalResult::Ok);
}

// The settings the main window hands to the dialog, and the dialog run on them with
// the main window's level limit.
struct Ask {
  // These five values go in as the current settings and come back changed if the dialog is
  // accepted. The defaults describe a dots game on 16 lines at level 3.
  std::uint8_t Kind = KindDots;
  std::int8_t LineLength = 5;
  std::int8_t BoardMax = 15;
  std::uint8_t Level = 3;
  bool Vassal = false;

  bool Run(std::function<TModalResult(TForm2&)> script) {
    // The script plays the user while AskNewGame runs, and the result it returns closes the
    // dialog. Run gives true when the dialog was accepted.
    Main.Host.NewGameScript = std::move(script);
    TForm2 dialog(Main.Host);
    // The level limit depends on the board, so the dialog gets a callback instead of a number: 10
    // lines allow level 5, 20 lines allow 3.
    return dialog.AskNewGame(Kind, LineLength, BoardMax, Level, Vassal,
                             [this](std::uint8_t b) { return Main.Form.MaxLevel(b); });
  }

  // Holds the host and the main window, so a new Ask starts with fresh ones.
  fixture::Game Main;
};

} // namespace

// ---- Spin edit ------------------------------------------------------------------

TEST(SpinEdit, SettingTheValueLimitsItUnlessTheLimitsAreEqual) {
  struct Case {
    // Equal limits mean no limits: {5, 5} lets 9 and -1 through, while {8, 63} turns 100 into 63.
    int Min, Max, Set;
    const char* Text;
  };
  const Case cases[] = {
      {3, 6, 2, "3"}, {3, 6, 7, "6"}, {3, 6, 3, "3"},   {3, 6, 6, "6"},
      {3, 6, 5, "5"}, {5, 5, 9, "9"}, {5, 5, -1, "-1"}, {8, 63, 100, "63"},
  };
  for (const Case& c : cases) {
    vcl::TSpinEdit edit;
    edit.SetMinValue(c.Min);
    edit.SetMaxValue(c.Max);
    edit.SetValue(c.Set);
    EXPECT_EQ(edit.Text(), c.Text) << c.Min << ".." << c.Max << " set " << c.Set;
  }
}

TEST(SpinEdit, ReadingConvertsTheTextWithoutLimitingIt) {
  struct Case {
    const char* Text;
    // The text as a whole decimal number, with one sign and outer spaces allowed. Other text, and
    // numbers too big for int, read as the minimum, 3. A number outside the limits is returned as
    // it is: 9 under a maximum of 6.
    int Value;
  };
  const Case cases[] = {
      {"4", 4},    {"9", 9},   {"-2", -2}, {" 5", 5},  {"5 ", 5},          {"+5", 5},
      {"", 3},     {"abc", 3}, {"4x", 3},  {"4 4", 3}, {"99999999999", 3}, {"1e2", 3},
      {"0x10", 3}, {"--1", 3}, {"+", 3},   {"+-1", 3}, {"-", 3},           {" ", 3},
  };
  for (const Case& c : cases) {
    vcl::TSpinEdit edit;
    edit.SetMinValue(3);
    edit.SetMaxValue(6);
    edit.SetText(c.Text);
    EXPECT_EQ(edit.Value(), c.Value) << '"' << c.Text << '"';
    // Reading must not rewrite the field, or the text would change while the user is still typing.
    EXPECT_EQ(edit.Text(), c.Text);
  }
}

TEST(SpinEdit, ChangingTheLimitsKeepsTheValue) {
  vcl::TSpinEdit edit;
  edit.SetMinValue(3);
  edit.SetMaxValue(6);
  edit.SetValue(5);
  // 5 is now above the maximum, yet moving a limit does not touch the text.
  edit.SetMaxValue(4);
  EXPECT_EQ(edit.Text(), "5");
  // The limits now cross, minimum 6 over maximum 4, and the field still reads as 5.
  edit.SetMinValue(6);
  EXPECT_EQ(edit.Text(), "5");
  EXPECT_EQ(edit.Value(), 5);
}

TEST(SpinEdit, LeavingRunsTheHandlerFirstThenLimits) {
  struct Case {
    const char* Typed;
    const char* HandlerSets; // nullptr: the handler changes nothing
    const char* After;
  };
  const Case cases[] = {
      {"9", nullptr, "6"},                          // out of range after the handler: limited
      {"4", nullptr, "4"}, {"abc", nullptr, "abc"}, // reads as the minimum, which is in range
      {"4", "1", "3"},                              // the handler's own value is limited afterwards
      {"9", "abc", "abc"}, {"9", "5", "5"},
  };
  for (const Case& c : cases) {
    vcl::TSpinEdit edit;
    edit.SetMinValue(3);
    edit.SetMaxValue(6);
    edit.SetText(c.Typed);
    std::string seen;
    // The handler runs before the limits are applied, so it can tell a typed 9 from a 6, and what
    // it writes is limited afterwards: 1 becomes 3. Text that is not a number reads as the
    // minimum, passes the range check and stays as typed.
    edit.OnExit = [&] {
      seen = edit.Text();
      if (c.HandlerSets != nullptr) {
        edit.SetText(c.HandlerSets);
      }
    };
    edit.Leave();
    EXPECT_EQ(seen, c.Typed) << "the handler must see the typed text";
    EXPECT_EQ(edit.Text(), c.After) << "typed " << c.Typed;
  }
}

TEST(SpinEdit, ButtonsStepByOneWithinTheLimits) {
  vcl::TSpinEdit edit;
  edit.SetMinValue(3);
  edit.SetMaxValue(6);
  edit.SetValue(6);
  edit.StepUp();
  EXPECT_EQ(edit.Text(), "6");
  edit.StepDown();
  EXPECT_EQ(edit.Text(), "5");
  edit.SetText("abc");
  // The text reads as the minimum, 3, so one step up gives 4.
  edit.StepUp();
  EXPECT_EQ(edit.Text(), "4");
  edit.SetValue(3);
  edit.StepDown();
  EXPECT_EQ(edit.Text(), "3");
  edit.SetEnabled(false);
  // The range would allow 4; the field ignores its buttons because it is disabled.
  edit.StepUp();
  EXPECT_EQ(edit.Text(), "3");

  // Without limits the buttons stop at the ends of the number range.
  vcl::TSpinEdit free;
  // A new edit starts with no limits in force. INT_MAX + 1 would overflow a signed int, which is
  // undefined in C++, so the step has to stop before the addition.
  free.SetText(std::to_string(INT_MAX));
  free.StepUp();
  EXPECT_EQ(free.Text(), std::to_string(INT_MAX));
  free.SetText(std::to_string(INT_MIN));
  free.StepDown();
  EXPECT_EQ(free.Text(), std::to_string(INT_MIN));
}

// ---- The dialog as it is created ------------------------------------------------

TEST(NewGameDialog, Definition) {
  headless::HeadlessPlatform host;
  TForm2 d(host);
  EXPECT_EQ(d.Caption, "Новая игра");
  EXPECT_EQ(TForm2::ClientWidth, 270);
  EXPECT_EQ(TForm2::ClientHeight, 161);

  struct Placed {
    vcl::TWinControl& Control;
    vcl::TBounds Box;
  };
  // Listed in the order of Controls(), since the loop below compares by index. A box is left, top,
  // width, height.
  const Placed placed[] = {
      {d.Label1, {32, 8, 64, 16}},      {d.Label2, {160, 8, 87, 16}},
      {d.ComboBox1, {8, 24, 121, 24}},  {d.SpinEdit2, {144, 24, 121, 26}},
      {d.Label3, {0, 56, 132, 16}},     {d.Label4, {176, 56, 57, 16}},
      {d.SpinEdit1, {8, 72, 121, 26}},  {d.SpinEdit3, {144, 72, 121, 26}},
      {d.CheckBox1, {8, 104, 254, 20}}, {d.Button2, {8, 128, 121, 26}},
      {d.Button1, {144, 128, 121, 26}},
  };
  // An ASSERT, because the loop indexes Controls() up to this size.
  ASSERT_EQ(d.Controls().size(), std::size(placed));
  for (std::size_t i = 0; i < std::size(placed); ++i) {
    const vcl::TBounds& b = placed[i].Control.Bounds();
    const vcl::TBounds& e = placed[i].Box;
    EXPECT_EQ(d.Controls()[i], &placed[i].Control) << i;
    EXPECT_TRUE(b.Left == e.Left && b.Top == e.Top && b.Width == e.Width && b.Height == e.Height)
        << "control " << i;
  }
  EXPECT_EQ(d.Label1.Caption(), "Тип игры");
  EXPECT_EQ(d.Label2.Caption(), "Размер поля");
  EXPECT_EQ(d.Label3.Caption(), "Число фишек в ряд");
  EXPECT_EQ(d.Label4.Caption(), "Уровень");
  EXPECT_EQ(d.CheckBox1.Caption(), "Вассал моего вассала - не мой");
  EXPECT_EQ(d.Button2.Caption(), "OK");
  EXPECT_EQ(d.Button1.Caption(), "Cancel");
  EXPECT_EQ(d.ComboBox1.Items(), (std::vector<std::string>{"Gorvel", "Гомоки"}));
  EXPECT_FALSE(d.CheckBox1.Visible());
  EXPECT_FALSE(d.CheckBox1.Enabled());

  struct Limits {
    vcl::TSpinEdit& Edit;
    int Min, Max;
    const char* Text;
  };
  // As created, the fields show their minimum. The 7 holds until AskNewGame sets the minimum for
  // the game, 8 for dots and 3 for five-in-a-row.
  const Limits limits[] = {
      {d.SpinEdit2, 7, 63, "7"}, {d.SpinEdit1, 3, 6, "3"}, {d.SpinEdit3, 2, 5, "2"}};
  for (const Limits& l : limits) {
    EXPECT_EQ(l.Edit.MinValue(), l.Min);
    EXPECT_EQ(l.Edit.MaxValue(), l.Max);
    EXPECT_EQ(l.Edit.Text(), l.Text);
  }

  // The tab order is separate from the control order above and starts with OK, which also has the
  // first focus.
  const std::vector<vcl::TWinControl*> tabs = {
      &d.Button2, &d.CheckBox1, &d.ComboBox1, &d.SpinEdit1, &d.SpinEdit2, &d.Button1, &d.SpinEdit3};
  EXPECT_EQ(d.TabOrder(), tabs);
  EXPECT_EQ(d.ActiveControl(), &d.Button2);
}

// ---- AskNewGame -----------------------------------------------------------------

TEST(NewGameDialog, ShowsTheSettingsWithinTheFieldsLimits) {
  struct Case {
    std::uint8_t Kind;
    int LineLength, BoardMax, Level;
    const char *Lines, *Length, *LevelText;
    // The minimum after opening. The number of lines, BoardMax + 1, is fitted to the first range
    // of 7 to 63, and the new minimum does not move it. So BoardMax 4 shows 7 under a minimum of
    // 8, and BoardMax 3 shows 7 although 3 lines would be allowed.
    int LinesMin;
    bool LengthEnabled;
  };
  const Case cases[] = {
      {KindDots, 5, 15, 3, "16", "5", "3", 8, false},
      {KindDots, 5, 4, 8, "7", "5", "5", 8, false}, // 5 lines show as 7, level 8 as 5
      {KindLines, 6, 3, 8, "7", "6", "5", 3, true},
      {KindLines, 3, 62, 2, "63", "3", "2", 3, true},
  };
  for (const Case& c : cases) {
    Ask a;
    a.Kind = c.Kind;
    a.LineLength = static_cast<std::int8_t>(c.LineLength);
    a.BoardMax = static_cast<std::int8_t>(c.BoardMax);
    a.Level = static_cast<std::uint8_t>(c.Level);
    EXPECT_FALSE(a.Run([&](TForm2& d) {
      EXPECT_EQ(d.ComboBox1.ItemIndex(), c.Kind);
      EXPECT_EQ(d.SpinEdit2.Text(), c.Lines);
      EXPECT_EQ(d.SpinEdit1.Text(), c.Length);
      EXPECT_EQ(d.SpinEdit3.Text(), c.LevelText);
      EXPECT_EQ(d.SpinEdit2.MinValue(), c.LinesMin);
      EXPECT_EQ(d.SpinEdit1.Enabled(), c.LengthEnabled);
      EXPECT_EQ(d.SpinEdit1.MaxValue(), 6);
      // The limit from the callback reaches this field when the number of lines is left, not when
      // the dialog opens.
      EXPECT_EQ(d.SpinEdit3.MaxValue(), 5) << "the level field keeps its first limit";
      EXPECT_EQ(d.ActiveControl(), &d.Button2);
      return TModalResult::Cancel;
    }));
  }
}

TEST(NewGameDialog, OkWritesTheFiveValuesBackAndCancelNothing) {
  const auto edit = [](TForm2& d) {
    // Must come first: the line length is disabled in the dots game and would refuse the focus.
    // Each later Type leaves the field before it, and the button leaves the last one.
    d.ComboBox1.Select(1);
    Type(d, d.SpinEdit2, "10");
    Type(d, d.SpinEdit1, "4");
    Type(d, d.SpinEdit3, "4");
  };
  Ask accepted;
  accepted.Vassal = true;
  EXPECT_TRUE(accepted.Run([&](TForm2& d) {
    edit(d);
    return PressOk(d);
  }));
  EXPECT_EQ(accepted.Kind, KindLines);
  // The field counts lines and BoardMax is one less, so 10 becomes 9.
  EXPECT_EQ(accepted.BoardMax, 9);
  EXPECT_EQ(accepted.LineLength, 4);
  EXPECT_EQ(accepted.Level, 4);
  // The check box is hidden and disabled, but the setting still has to survive the round trip.
  EXPECT_TRUE(accepted.Vassal);

  // Once through the button, and once as a dialog closed without it.
  for (const bool byButton : {true, false}) {
    Ask cancelled;
    EXPECT_FALSE(cancelled.Run([&](TForm2& d) {
      edit(d);
      return byButton ? PressCancel(d) : TModalResult::Cancel;
    }));
    EXPECT_EQ(cancelled.Kind, KindDots);
    EXPECT_EQ(cancelled.BoardMax, 15);
    EXPECT_EQ(cancelled.LineLength, 5);
    EXPECT_EQ(cancelled.Level, 3);
    EXPECT_FALSE(cancelled.Vassal);
  }
}

TEST(NewGameDialog, LeavingTheNumberOfLines) {
  struct Case {
    int Select; // the game chosen in the list
    int LineLength, BoardMax, Level;
    const char* Typed;
    const char* Lines;
    // Leaving the lines field can also change two others. Typing 4 makes 4 the longest row allowed
    // and cuts a row of 6 to 4. A typed 2 is corrected to 3, and then the row limit stays at 6.
    int LengthMax;
    const char* Length;
    int LevelMax;
    const char* LevelText;
  };
  const Case cases[] = {
      // Five-in-a-row, 4 lines typed with a row of 6 shown: the row follows the board.
      {1, 6, 15, 3, "4", "4", 4, "4", 8, "3"},
      {1, 6, 15, 3, "5", "5", 5, "5", 6, "3"},
      // Raised to the minimum, or lowered to the maximum: the row limit stays.
      {1, 6, 15, 3, "2", "3", 6, "6", 8, "3"},
      {1, 5, 15, 3, "abc", "3", 6, "5", 8, "3"},
      {1, 5, 15, 3, "64", "63", 6, "5", 3, "3"},
      // A bigger board lowers the level to what it allows.
      {1, 5, 7, 5, "20", "20", 6, "5", 3, "3"},
      {1, 5, 7, 5, "10", "10", 6, "5", 5, "5"},
      // The dots game needs 8 lines.
      {0, 5, 15, 3, "5", "8", 6, "5", 5, "3"},
      {0, 5, 15, 3, " 30 ", " 30 ", 6, "5", 3, "3"},
  };
  for (const Case& c : cases) {
    Ask a;
    a.LineLength = static_cast<std::int8_t>(c.LineLength);
    a.BoardMax = static_cast<std::int8_t>(c.BoardMax);
    a.Level = static_cast<std::uint8_t>(c.Level);
    a.Run([&](TForm2& d) {
      // The chosen game decides the minimum the text is checked against. Unlike a bare spin edit,
      // this field replaces "abc" by that minimum, while " 30 " is in range and keeps its spaces.
      d.ComboBox1.Select(c.Select);
      Type(d, d.SpinEdit2, c.Typed);
      d.SpinEdit2.Leave();
      EXPECT_EQ(d.SpinEdit2.Text(), c.Lines) << "typed " << c.Typed;
      EXPECT_EQ(d.SpinEdit1.MaxValue(), c.LengthMax) << "typed " << c.Typed;
      EXPECT_EQ(d.SpinEdit1.Text(), c.Length) << "typed " << c.Typed;
      // The maximum follows the corrected number of lines. A level above it is lowered, but a
      // lower one is not raised: 3 lines allow level 8, and level 3 stays.
      EXPECT_EQ(d.SpinEdit3.MaxValue(), c.LevelMax) << "typed " << c.Typed;
      EXPECT_EQ(d.SpinEdit3.Text(), c.LevelText) << "typed " << c.Typed;
      return TModalResult::Cancel;
    });
  }
}

TEST(NewGameDialog, LeavingTheLineLengthOrTheLevel) {
  struct Case {
    // One text goes into both fields, whose ranges differ: "0" becomes 3 and 2, "99" becomes 6 and
    // 5. Here even valid input is rewritten as a plain number, so " 4" loses its space and "+3"
    // its sign.
    const char* Typed;
    const char* Length; // in 3..6
    const char* Level;  // in 2..5
  };
  const Case cases[] = {
      {"abc", "3", "2"}, {"", "3", "2"},  {"0", "3", "2"},  {"-7", "3", "2"},
      {"99", "6", "5"},  {"7", "6", "5"}, {" 4", "4", "4"}, {"+3", "3", "3"},
  };
  for (const Case& c : cases) {
    Ask a;
    a.Run([&](TForm2& d) {
      d.ComboBox1.Select(1);
      Type(d, d.SpinEdit1, c.Typed);
      Type(d, d.SpinEdit3, c.Typed); // leaves the line length
      // The level is still limited to 5, because the lines field was not left in this run.
      d.FocusControl(d.ComboBox1);   // leaves the level
      EXPECT_EQ(d.SpinEdit1.Text(), c.Length) << "typed " << c.Typed;
      EXPECT_EQ(d.SpinEdit3.Text(), c.Level) << "typed " << c.Typed;
      return TModalResult::Cancel;
    });
  }
}

TEST(NewGameDialog, ClickingOkLeavesTheFieldBeingEdited) {
  Ask a;
  a.Kind = KindLines;
  a.LineLength = 6;
  EXPECT_TRUE(a.Run([](TForm2& d) {
    Type(d, d.SpinEdit2, "4");
    // No Leave() is needed: the click moves the focus to the button, which checks the lines field
    // before the values are read. 4 lines give BoardMax 3 and cut the row from 6 to 4.
    return PressOk(d);
  }));
  EXPECT_EQ(a.BoardMax, 3);
  EXPECT_EQ(a.LineLength, 4);

  Ask b;
  b.Run([](TForm2& d) {
    Type(d, d.SpinEdit2, "abc");
    // Kept so that the text can be checked after the click. The correction to 8 stays inside the
    // dialog, and BoardMax remains 15.
    const TModalResult result = PressCancel(d);
    EXPECT_EQ(d.SpinEdit2.Text(), "8") << "Cancel takes the focus too";
    return result;
  });
  EXPECT_EQ(b.BoardMax, 15);
}

TEST(NewGameDialog, SwitchingToTheDotsGameWithoutLeavingTheLines) {
  for (const bool leaveAgain : {false, true}) {
    Ask a;
    EXPECT_TRUE(a.Run([&](TForm2& d) {
      d.FocusControl(d.ComboBox1);
      d.ComboBox1.Select(1);
      // 5 lines are allowed in five-in-a-row, so leaving the field for the list keeps them.
      Type(d, d.SpinEdit2, "5");
      d.FocusControl(d.ComboBox1);
      // Raises the minimum to 8 but leaves the text alone.
      d.ComboBox1.Select(0);
      EXPECT_EQ(d.SpinEdit2.MinValue(), 8);
      EXPECT_EQ(d.SpinEdit2.Text(), "5");
      // Back in the field, OK has to leave it again, and the new minimum turns 5 into 8, so
      // BoardMax is 7. Without that, OK takes the 5 lines as they stand and BoardMax is 4.
      if (leaveAgain) {
        d.FocusControl(d.SpinEdit2);
      }
      return PressOk(d);
    }));
    EXPECT_EQ(a.Kind, KindDots);
    EXPECT_EQ(a.BoardMax, leaveAgain ? 7 : 4);
  }
}

TEST(NewGameDialog, DisabledAndHiddenControlsTakeNoFocus) {
  Ask a;
  a.Run([](TForm2& d) {
    Type(d, d.SpinEdit2, "abc");
    // A refused focus change keeps the current field active, so its exit check does not run and
    // the text survives.
    d.FocusControl(d.SpinEdit1); // disabled in the dots game
    d.FocusControl(d.CheckBox1); // hidden
    EXPECT_EQ(d.ActiveControl(), &d.SpinEdit2);
    EXPECT_EQ(d.SpinEdit2.Text(), "abc") << "the field was not left";
    // Text set by code is not limited, and a step on a disabled field does nothing at all: it does
    // not even bring 9 down to 6.
    d.SpinEdit1.SetText("9");
    d.SpinEdit1.StepUp();
    EXPECT_EQ(d.SpinEdit1.Text(), "9");
    return TModalResult::Cancel;
  });
}

TEST(NewGameDialog, OkNeverGivesABoardOutsideTheGamesSizes) {
  // A backend that closes without moving the focus leaves the typed text unchecked.
  Ask a;
  a.Kind = KindLines;
  EXPECT_TRUE(a.Run([](TForm2& d) {
    // Setting the text without focus and returning Ok without the button runs no exit check. The
    // limits therefore have to be applied as the dialog closes: 100 becomes 63 lines, a row of 9
    // becomes 6 and level 1 becomes 2.
    d.SpinEdit2.SetText("100");
    d.SpinEdit1.SetText("9");
    d.SpinEdit3.SetText("1");
    return TModalResult::Ok;
  }));
  EXPECT_EQ(a.BoardMax, 62);
  EXPECT_EQ(a.LineLength, 6);
  EXPECT_EQ(a.Level, 2);
}
