/*
 * Checks the state a TForm1 keeps between moves: the empty start, when a game counts as over, the
 * arithmetic between cells and indexes, the level tables, what a reset or a new board keeps, and
 * the seeded random numbers. Every test builds its own Game, so nothing carries over from one to
 * the next. Several tests write fields such as Board, BoardMax, Level or LineMade directly, which
 * tries a single rule on a state that no played moves led to. An empty string from Consistency()
 * means no fault was found.
 */
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using fixture::Game;

TEST(Board, FreshGameIsEmptyWithPlayerOneToMove) {
  Game g;
  const TForm1& f = g.Form;
  EXPECT_TRUE(std::all_of(f.Board.begin(), f.Board.end(), [](std::uint8_t b) { return b == 0; }));
  // Rows and columns of the default board run from 0 to 15, so there are 16 * 16 = 256 cells.
  EXPECT_EQ(f.Board.size(), 256u);
  EXPECT_EQ(f.Player, 1);
  EXPECT_EQ(f.Opponent, 2);
  EXPECT_EQ(f.UserInfo.DotCount[1] + f.UserInfo.DotCount[2], 0);
  EXPECT_EQ(f.MovesPlayed, 0);
  EXPECT_EQ(f.MovesRecorded, 0);
  EXPECT_FALSE(f.GameOver());
  EXPECT_EQ(g.Consistency(), "");
}

TEST(Board, GameOverWhenOnlyTerritoryIsLeft) {
  Game g(KindDots, 7);
  // Every cell a dot of either side or territory: nothing is free.
  for (int i = 0; i <= g.Form.LastIndex; ++i) {
    // Cells 0, 1, 2, 4 and 5 get FlagEnclosed, 2, 1, 1 and 2: the pattern leaves no cell at 0.
    g.Form.Board[i] = static_cast<std::uint8_t>(i % 3 == 0 ? FlagEnclosed : 1 + i % 2);
  }
  EXPECT_TRUE(g.Form.GameOver());
  // One free cell keeps the game going. Taking the last one also catches a scan that stops one
  // cell short.
  g.Form.Board[g.Form.LastIndex] = 0;
  EXPECT_FALSE(g.Form.GameOver());
}

TEST(Board, FiveInARowIsOverOnceALineIsMade) {
  Game g(KindLines, 14);
  // The board is still empty here, so nothing but LineMade can end the game.
  g.Form.LineMade = true;
  EXPECT_TRUE(g.Form.GameOver());
  g.Form.GameKind = KindDots;
  EXPECT_FALSE(g.Form.GameOver()) << "LineMade means nothing in the dots game";
}

TEST(Board, Bounds) {
  Game g;
  const TForm1& f = g.Form;
  const std::int8_t m = f.BoardMax;
  EXPECT_FALSE(f.OnBoard(-1, 0));
  EXPECT_FALSE(f.OnBoard(0, -1));
  EXPECT_FALSE(f.OnBoard(static_cast<std::int8_t>(m + 1), 0));
  EXPECT_FALSE(f.OnBoard(0, static_cast<std::int8_t>(m + 1)));
  EXPECT_TRUE(f.OnBoard(m, m));
  EXPECT_TRUE(f.OnBoard(0, 0));
  // The four corners, then a cell inside the top row and one inside the right column, where just
  // one coordinate is on the limit.
  for (auto [r, c] : {std::pair{0, 0}, {0, 15}, {15, 0}, {15, 15}, {0, 7}, {7, 15}}) {
    EXPECT_TRUE(f.OnEdge(static_cast<std::int8_t>(r), static_cast<std::int8_t>(c)));
  }
  EXPECT_FALSE(f.OnEdge(1, 1));
  EXPECT_FALSE(f.OnEdge(14, 14));
  EXPECT_TRUE(f.OnEdgeIndex(f.LastIndex));
  EXPECT_FALSE(f.OnEdgeIndex(f.CellIndex(1, 1)));
  EXPECT_EQ(TForm1::MaxOf(-1, 3), 3);
  EXPECT_EQ(TForm1::MinOf(-1, 3), -1);
}

TEST(Board, IndexRoundTripOnTheLargestBoard) {
  Game g(KindDots, 63);
  TForm1& f = g.Form;
  EXPECT_EQ(f.LastIndex, 4095);
  EXPECT_EQ(f.Moves.size(), 4096u);
  EXPECT_EQ(f.CellIndex(63, 63), f.LastIndex);
  // The values sit where a wrong row width would show: 63 and 64 lie on either side of a row's
  // end, and 2080 = 32 * 64 + 32 is the cell (32, 32).
  for (std::uint16_t i : {0, 1, 63, 64, 2080, 4095}) {
    std::int8_t r = 0;
    std::int8_t c = 0;
    f.CellOf(i, r, c);
    EXPECT_EQ(f.CellIndex(r, c), i);
  }
  std::int8_t r = 0;
  std::int8_t c = 0;
  f.CellOf(f.LastIndex, r, c);
  EXPECT_EQ(r, 63);
  EXPECT_EQ(c, 63);
}

TEST(Levels, Tables) {
  Game g;
  TForm1& f = g.Form;
  // The rows hold both ends of every range with the same limits, so a boundary moved by one fails.
  // The highest level drops at 4, 7, 10 and 16; the default drops at 7, 10 and 32.
  const struct {
    int boardMax, maxLevel, defaultLevel;
  } rows[] = {{2, 8, 5},  {3, 8, 5},  {4, 6, 5},  {6, 6, 5},  {7, 5, 4},  {9, 5, 4},
              {10, 4, 3}, {15, 4, 3}, {16, 3, 3}, {31, 3, 3}, {32, 3, 2}, {63, 3, 2}};
  for (const auto& row : rows) {
    EXPECT_EQ(f.MaxLevel(static_cast<std::uint8_t>(row.boardMax)), row.maxLevel) << row.boardMax;
    // MaxLevel takes the size as an argument, but DefaultLevel reads BoardMax, which therefore has
    // to be set first.
    f.BoardMax = static_cast<std::int8_t>(row.boardMax);
    EXPECT_EQ(f.DefaultLevel(), row.defaultLevel) << row.boardMax;
    EXPECT_LE(row.defaultLevel, row.maxLevel);
  }
  EXPECT_TRUE(g.Host.Messages.empty());
  // Indexed by level, with two unused entries in front. The values follow level / 2 + 1 in whole
  // numbers: level 5 gives 3, level 8 gives 5.
  const int radius[] = {0, 0, 2, 2, 3, 3, 4, 4, 5};
  for (int level = 2; level <= 8; ++level) {
    f.Level = static_cast<std::uint8_t>(level);
    EXPECT_EQ(f.LevelRadius(), radius[level]) << level;
  }
}

TEST(Levels, OutOfRangeGivesTwoDifferentInternalErrors) {
  Game g;
  TForm1& f = g.Form;
  for (int b : {0, 1, 64, 255}) {
    // Emptied in every round, so that the one message counted below comes from this call.
    g.Host.Messages.clear();
    EXPECT_EQ(f.MaxLevel(static_cast<std::uint8_t>(b)), 2);
    ASSERT_EQ(g.Host.Messages.size(), 1u);
    EXPECT_EQ(g.Host.Messages[0], "Internal error#3.Close program.");
  }
  // The two texts differ in a capital letter and the final full stop, which tells the methods
  // apart. 255 is left out here because BoardMax is a signed 8-bit field.
  for (int b : {1, 64}) {
    g.Host.Messages.clear();
    f.BoardMax = static_cast<std::int8_t>(b);
    EXPECT_EQ(f.DefaultLevel(), 2);
    ASSERT_EQ(g.Host.Messages.size(), 1u);
    EXPECT_EQ(g.Host.Messages[0], "Internal Error#3.Close program");
  }
}

TEST(Board, StartUpLevelAndTheLevelLimitOfNewBoards) {
  Game g;
  TForm1& f = g.Form;
  EXPECT_EQ(f.Level, 3);
  EXPECT_EQ(f.Radius, 2);
  EXPECT_EQ(f.N15.Caption(), "Уровень...(3)");

  // Written straight to the field, so that the limit applied by CreateBoard is what gets tested: 8
  // stays on size 3 and becomes 3 on size 63.
  f.Level = 8;
  f.FreeBoard();
  f.CreateBoard(3);
  EXPECT_EQ(f.Level, 8) << "4 lines allow levels up to 8";
  f.FreeBoard();
  f.CreateBoard(63);
  EXPECT_EQ(f.Level, 3);
  EXPECT_EQ(f.Radius, 2);
  EXPECT_EQ(f.N15.Caption(), "Уровень...(3)");
  f.FreeBoard();
  f.CreateBoard(9);
  EXPECT_EQ(f.Level, 3) << "a level is lowered, never raised";
}

TEST(Board, ResetKeepsFiveInARowScoresAndClearsDotsScores) {
  Game g(KindLines, 14);
  g.Form.UserInfo.Score = {0, 2, 3};
  g.Form.LineMade = true;
  g.Form.ResetBoard();
  EXPECT_EQ(g.Form.UserInfo.Score[1], 2);
  EXPECT_EQ(g.Form.UserInfo.Score[2], 3);
  EXPECT_FALSE(g.Form.LineMade);

  Game d;
  d.Form.UserInfo.Score = {0, 2, 3};
  d.Form.ResetBoard();
  EXPECT_EQ(d.Form.UserInfo.Score[1], 0);
  EXPECT_EQ(d.Form.UserInfo.Score[2], 0);
}

TEST(Board, CreateBoardEmptiesTheMoveListAndItsMenu) {
  Game g;
  g.Play({{7, 7, 1}, {7, 8, 2}});
  // Seen enabled first; otherwise finding the items disabled after CreateBoard would prove
  // nothing.
  EXPECT_TRUE(g.Form.N23.Enabled());
  EXPECT_TRUE(g.Form.N22.Enabled());
  g.Form.FreeBoard();
  g.Form.CreateBoard(10);
  EXPECT_EQ(g.Form.MovesPlayed, 0);
  EXPECT_EQ(g.Form.MovesRecorded, 0);
  for (const vcl::TMenuItem* item :
       {&g.Form.N23, &g.Form.N18, &g.Form.N24, &g.Form.N28, &g.Form.N22}) {
    EXPECT_FALSE(item->Enabled()) << item->Caption();
  }
  // Size 10 means 11 lines each way: 121 cells, the last with index 120.
  EXPECT_EQ(g.Form.LastIndex, 120);
  EXPECT_EQ(g.Consistency(), "");
}

TEST(Random, IsRepeatableAndInRange) {
  Game a;
  Game b;
  a.Form.Randomize(42);
  b.Form.Randomize(42);
  int seen[3] = {};
  for (int i = 0; i < 300; ++i) {
    const int x = a.Form.Random(3);
    // The draws alternate between the games, so a generator shared by both would give b the number
    // after a's and break the match.
    ASSERT_EQ(x, b.Form.Random(3));
    ASSERT_GE(x, 0);
    ASSERT_LT(x, 3);
    ++seen[x];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}
