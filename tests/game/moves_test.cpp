/*
 * Plays moves on a form without a window and checks the cells, the turn, the move list, the menu
 * and the texts shown. Moves enter as mouse presses in pixels, as BoardClick, or directly as
 * MakeMove, which returns 1 for a dot placed and -1 for a taken cell. Buttons count from 0 and
 * players from 1: button 0 places player 1's dot and button 1 player 2's. The tests of the modes
 * rely on N7Click and N14Click, which switch edit mode and play against the computer and turn each
 * other off.
 */
#include "support/Fixture.h"

#include <gtest/gtest.h>

using fixture::Game;

namespace {
// Presses a mouse button over the intersection (row, col) of the default board.
void Press(Game& g, int button, int row, int col) {
  // The column gives x and the row gives y. With the margin of 15 and the step of 28 used below,
  // (7, 7) is pressed at 15 + 7 * 28 = 211 both ways.
  g.Form.image1MouseDown(button, g.Form.Margin + col * g.Form.CellStep,
                         g.Form.Margin + row * g.Form.CellStep);
}
} // namespace

TEST(Moves, EachButtonMovesOnlyOnItsOwnTurn) {
  Game g;
  Press(g, 1, 7, 7);
  EXPECT_EQ(g.Cell(7, 7), 0) << "the right button is player 2's";
  EXPECT_EQ(g.Form.StatusBar1.SimpleText(), "Gorvel v0.35") << "refused without a message";
  Press(g, 2, 7, 7);
  EXPECT_EQ(g.Cell(7, 7), 0) << "the middle button places nothing";

  // Drops what was drawn before, so that the last operation recorded belongs to this move.
  g.BoardCanvas().Ops.clear();
  Press(g, 0, 7, 7);
  EXPECT_EQ(g.Cell(7, 7), 1);
  EXPECT_EQ(g.Form.Player, 2);
  EXPECT_EQ(g.Form.Opponent, 1);
  ASSERT_FALSE(g.BoardCanvas().Ops.empty());
  const headless::CanvasOp& dot = g.BoardCanvas().Ops.back();
  EXPECT_EQ(dot.Op, headless::CanvasOp::Ellipse);
  EXPECT_EQ(dot.BrushColor, vcl::clBlue);
  EXPECT_EQ(dot.PenColor, vcl::clBlack);
  // The dot reaches 6 pixels to either side of the centre at 211: its box runs from 205 to 217.
  EXPECT_EQ(dot.X1, 15 + 7 * 28 - 6);
  EXPECT_EQ(dot.Y2, 15 + 7 * 28 + 6);

  // It is player 2's turn now, so the left button, which worked a moment ago, is refused.
  Press(g, 0, 8, 8);
  EXPECT_EQ(g.Cell(8, 8), 0);
  Press(g, 1, 8, 8);
  EXPECT_EQ(g.Cell(8, 8), 2);
  EXPECT_EQ(g.Form.Player, 1);
  EXPECT_EQ(g.Form.MovesPlayed, 2);
  EXPECT_EQ(g.Form.Moves[0].Player, 1);
  EXPECT_EQ(g.Form.Moves[1].Player, 2);
  EXPECT_EQ(g.Form.Moves[1].Index, g.Form.CellIndex(8, 8));
  EXPECT_EQ(g.Consistency(), "");
}

TEST(Moves, TakenCellsAndTerritoryAreRefusedBeforeTheButtonTest) {
  Game g;
  g.Play({{3, 3, 1}});
  g.Form.Board[g.Form.CellIndex(5, 5)] = FlagEnclosed;
  // Player 2 is to move, so button 1 fits the turn and button 0 does not. The pair {5, 0} proves
  // the order of the tests: if the button were looked at first, it would be refused without a
  // message.
  for (auto [row, button] : {std::pair{3, 1}, {5, 1}, {5, 0}}) {
    g.Form.StatusBar1.SetSimpleText("");
    const int col = row;
    EXPECT_EQ(g.Form.MakeMove(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col),
                              static_cast<std::uint8_t>(button)),
              -1);
    EXPECT_EQ(g.Form.StatusBar1.SimpleText(), "Занято! ");
  }
  EXPECT_EQ(g.Form.MovesPlayed, 1);
}

TEST(Moves, EditModeLetsEitherButtonMoveAndStillPassesTheTurn) {
  Game g;
  g.Form.N7Click();
  EXPECT_TRUE(g.Form.EditMode);
  Press(g, 0, 1, 1);
  EXPECT_EQ(g.Form.Player, 2);
  Press(g, 0, 1, 2);
  // The turn goes to the opponent of the dot just placed and is not simply toggled: after player
  // 1's second dot in a row it is still player 2's.
  EXPECT_EQ(g.Form.Player, 2);
  EXPECT_EQ(g.Cell(1, 2), 1);
  EXPECT_EQ(g.Form.Moves[0].Player, 1);
  EXPECT_EQ(g.Form.Moves[1].Player, 1);
  EXPECT_EQ(g.Form.UserInfo.DotCount[1], 2);
  EXPECT_EQ(g.Consistency(), "");
}

TEST(Moves, MenuFollowsARecordedMove) {
  Game g;
  // Switched on by hand, so that the move can be seen to switch them off.
  g.Form.N24.SetEnabled(true);
  g.Form.N28.SetEnabled(true);
  g.Play({{4, 4, 1}});
  EXPECT_FALSE(g.Form.N24.Enabled());
  EXPECT_FALSE(g.Form.N28.Enabled());
  EXPECT_TRUE(g.Form.N23.Enabled());
  EXPECT_TRUE(g.Form.N18.Enabled());
  EXPECT_TRUE(g.Form.N22.Enabled());
  EXPECT_EQ(g.Form.MovesRecorded, 1);
  EXPECT_EQ(g.Form.Moves[0].SavedDotCounts[0], 0);
}

TEST(Moves, ReplayingPlacesWithoutRecording) {
  Game g;
  g.Form.Replaying = true;
  // The dot lands on the board and the call reports success, yet MovesPlayed stays 0: a replay
  // must not add to the list it is reading from.
  EXPECT_EQ(g.Form.MakeMove(2, 2, 0), 1);
  g.Form.Replaying = false;
  EXPECT_EQ(g.Form.MovesPlayed, 0);
  EXPECT_EQ(g.Cell(2, 2), 1);
}

TEST(Moves, AFullBoardEndsTheGameAndLaterPressesAreIgnored) {
  Game g(KindDots, 2, 5, /*vsComputer=*/true);
  g.Form.N7Click();  // edit mode: any order, and the computer stays silent
  g.Form.N14Click(); // back against the computer, edit mode off
  std::vector<fixture::Move> moves;
  // Fills cells 0 to 7 of the 3 by 3 board row by row with the players alternating. That leaves
  // (2, 2) free and player 1 to move.
  for (int i = 0; i < 8; ++i) {
    moves.push_back({i / 3, i % 3, 1 + i % 2});
  }
  g.Play(moves);
  ASSERT_FALSE(g.Form.GameOver());
  ASSERT_EQ(g.Form.Player, 1);
  g.Form.BoardClick(2, 2, 0);
  ASSERT_EQ(g.Host.Messages.size(), 1u);
  EXPECT_EQ(g.Host.Messages[0], " Игра окончена");
  EXPECT_EQ(g.Form.MovesPlayed, 9) << "the computer does not answer a finished game";

  g.Host.Messages.clear();
  // A click after the end is dropped silently, while N25Click below repeats the message.
  g.Form.BoardClick(0, 0, 1);
  EXPECT_TRUE(g.Host.Messages.empty());
  g.Form.N25Click();
  ASSERT_EQ(g.Host.Messages.size(), 1u);
  EXPECT_EQ(g.Host.Messages[0], " Игра окончена");
}

TEST(Modes, EditModeAndPlayAgainstTheComputerExcludeEachOther) {
  Game g(KindDots, 15, 5, /*vsComputer=*/true);
  TForm1& f = g.Form;
  EXPECT_TRUE(f.N14.Checked());
  f.N7Click();
  EXPECT_TRUE(f.EditMode);
  EXPECT_TRUE(f.N7.Checked());
  // N4 is unavailable as long as edit mode is on; both ways of leaving that mode, N14Click and a
  // second N7Click, bring it back.
  EXPECT_FALSE(f.N4.Enabled());
  EXPECT_FALSE(f.VsComputer);
  EXPECT_FALSE(f.N14.Checked());
  EXPECT_EQ(g.StatusCanvas().Ops.back().Text, "Редак.-ходит любой");

  f.N14Click();
  EXPECT_TRUE(f.VsComputer);
  EXPECT_TRUE(f.N14.Checked());
  EXPECT_FALSE(f.EditMode);
  EXPECT_FALSE(f.N7.Checked());
  EXPECT_TRUE(f.N4.Enabled());
  EXPECT_EQ(g.StatusCanvas().Ops.back().Text, "Должен ходить Игрок 1");

  f.N14Click();
  EXPECT_FALSE(f.VsComputer);
  EXPECT_FALSE(f.EditMode) << "switching the computer off leaves edit mode off";
  f.N7Click();
  f.N7Click();
  EXPECT_FALSE(f.EditMode);
  EXPECT_TRUE(f.N4.Enabled());
}
