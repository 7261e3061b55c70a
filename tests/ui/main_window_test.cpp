/*
 * Checks the main window at start-up, its menu tree, and how it closes, all on a headless platform
 * that records messages and close requests. The start-up defaults are read from a bare form, which
 * must be built on a living host and then given FormCreate before its fields mean anything; the
 * other tests take a ready game from the fixture. Menu commands go through Click, which respects
 * the enabled state, while the closing test calls the handlers directly and sets the thinking flag
 * by hand.
 */
#include "support/Fixture.h"

#include <gtest/gtest.h>

using fixture::Game;

TEST(StartUp, Defaults) {
  // The form is built on the host, so the host is declared first and outlives it.
  headless::HeadlessPlatform host;
  TForm1 f(host);
  f.FormCreate();
  EXPECT_EQ(f.GameKind, KindDots);
  EXPECT_EQ(f.BoardMax, 15);
  EXPECT_EQ(f.Level, 3);
  EXPECT_EQ(f.Radius, 2);
  EXPECT_TRUE(f.VsComputer);
  EXPECT_FALSE(f.EditMode);
  EXPECT_EQ(f.Player, 1);
  EXPECT_EQ(f.LineLength, 5);
  EXPECT_EQ(f.MinBoardMax, 7);
  EXPECT_EQ(f.DotValue, 128);
  EXPECT_EQ(f.CellValue, 1);
  EXPECT_EQ(f.MapDelta, 1);
  EXPECT_EQ(f.ZoomStep, 30);
  EXPECT_EQ(f.MinCellStep, 10);
  EXPECT_EQ(f.ScreenHeight, host.Screen);
  EXPECT_EQ(f.UserInfo.PlayerName[1], "Игрок 1");
  EXPECT_EQ(f.UserInfo.PlayerName[2], "Игрок 2");
  EXPECT_EQ(f.UserInfo.PlayerColor[1], vcl::clBlue);
  EXPECT_EQ(f.UserInfo.PlayerColor[2], vcl::clRed);
  EXPECT_EQ(f.StatusBar1.SimpleText(), "Gorvel v0.35");
  EXPECT_EQ(f.StatusBar1.Height(), 19);
  EXPECT_EQ(f.image1.Width(), 450);
  EXPECT_EQ(f.image1.Height(), 450);
  EXPECT_TRUE(host.Messages.empty());
}

TEST(StartUp, MenuState) {
  Game g(KindDots, 15, 5, /*vsComputer=*/true);
  const TForm1& f = g.Form;
  // The caption carries the current level, here the default 3.
  EXPECT_EQ(f.N15.Caption(), "Уровень...(3)");
  EXPECT_FALSE(f.N19.Enabled());
  EXPECT_FALSE(f.N22.Enabled());
  // A new game has no moves, so there is nothing to take back or to replay.
  for (const vcl::TMenuItem* item : {&f.N23, &f.N18, &f.N24, &f.N28}) {
    EXPECT_FALSE(item->Enabled()) << item->Caption();
  }
  for (const vcl::TMenuItem* item : {&f.N10, &f.N1, &f.N21, &f.N20, &f.N2, &f.N4, &f.N26, &f.N27}) {
    EXPECT_TRUE(item->Enabled()) << item->Caption();
  }
  EXPECT_TRUE(f.N14.Checked());
  EXPECT_FALSE(f.N7.Checked());
}

TEST(Menu, CaptionsShortcutsAndOrder) {
  Game g;
  const TForm1& f = g.Form;
  std::vector<std::string> top;
  for (const vcl::TMenuItem* item : f.MainMenu1) {
    top.push_back(item->Caption());
  }
  // Iterating the main menu gives its top-level items only, and the ampersands marking the access
  // keys are part of the captions.
  EXPECT_EQ(top, (std::vector<std::string>{"&Файл", "&Игра", "&Ходы", "&Вид", "&?", "&Стоп"}));
  std::vector<std::string> moves;
  for (const vcl::TMenuItem* item : f.N21.Items()) {
    moves.push_back(item->Caption());
  }
  // A caption of a single dash is a separator line, and it counts in the order.
  EXPECT_EQ(moves,
            (std::vector<std::string>{"&Показ", "-", "&Назад", "&Вперед", "На&зад на полуход",
                                      "В&перед на полуход", "-", "П&оходить", "Подсказка",
                                      "Разбор партии"}));
  EXPECT_EQ(f.N18.ShortCut(), vcl::scShift | vcl::vkBack);
  EXPECT_EQ(f.N25.ShortCut(), vcl::vkReturn);
  EXPECT_EQ(f.N26.ShortCut(), vcl::vkAdd);
  EXPECT_EQ(f.N27.ShortCut(), vcl::vkSubtract);
  EXPECT_EQ(f.N5.ShortCut(), vcl::scShift | vcl::VkF(1));
  EXPECT_EQ(f.N13.ShortCut(), vcl::VkF(10));
  // Stop sits on the bar as a command of its own, with no list under it.
  EXPECT_TRUE(f.N19.Items().empty());
}

TEST(Menu, ADisabledTopLevelItemBlocksItsCommands) {
  Game g;
  TForm1& f = g.Form;
  // Only the parent is disabled; N7 itself stays enabled, so the refusal comes from the item above
  // it.
  f.N1.SetEnabled(false);
  f.N7.Click();
  EXPECT_FALSE(f.EditMode);
  f.N1.SetEnabled(true);
  f.N7.Click();
  EXPECT_TRUE(f.EditMode);
  f.N7.SetEnabled(false);
  f.N7.Click();
  EXPECT_TRUE(f.EditMode) << "a disabled item does nothing either";
}

TEST(Close, RefusedDuringTheSearchAndTurnedIntoAStop) {
  Game g;
  // No search runs here: the flag alone makes FormClose refuse, ask for a stop and keep the board.
  g.Form.Thinking = true;
  EXPECT_FALSE(g.Form.FormClose());
  EXPECT_TRUE(g.Form.StopRequested);
  EXPECT_FALSE(g.Form.Board.empty());
  g.Form.Thinking = false;
  // This command goes through the host, which counts the request. The test then calls FormClose
  // itself, and with no search on it agrees and empties the board.
  g.Form.N13Click();
  EXPECT_EQ(g.Host.CloseRequests, 1);
  EXPECT_TRUE(g.Form.FormClose());
  EXPECT_TRUE(g.Form.Board.empty());
}
