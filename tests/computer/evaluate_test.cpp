#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fixture::Game;

namespace {

struct EvalCase {
  const char* Name;
  int BoardMax;
  // Dots as "p:r,c" in the order played; the last one is the last move.
  std::vector<fixture::Move> Moves;
  int Player; // side to move
  int Row;
  int Col;
  int Expected;
};

} // namespace

TEST(EvaluateMove, DotsGameValues) {
  const EvalCase cases[] = {
      // Own groups above-left and below (2), one enemy group; last move diagonal: 39.
      {"worked example", 15, {{3, 6, 1}, {5, 7, 1}, {5, 8, 2}}, 1, 4, 7, 39},
      // The same with the last move far away: 34.
      {"last move elsewhere", 15, {{3, 6, 1}, {5, 7, 1}, {5, 8, 2}, {12, 12, 2}}, 1, 4, 7, 34},
      // On the top edge (own dots left and right), outside the centre rows: 5 + 32 + 0 + 1 - 2
      // = 36.
      {"edge", 15, {{0, 6, 1}, {0, 8, 1}, {1, 8, 2}}, 1, 0, 7, 36},
      // No groups at all: only the position counts. Centre band 4..11 on 16 lines.
      {"lonely centre", 15, {{12, 12, 1}}, 2, 7, 7, 2},
      {"lonely corner", 15, {{12, 12, 1}}, 2, 0, 0, -2},
      {"next to the last move", 15, {{7, 8, 1}}, 2, 7, 7, 5 + (5 - 1) * 2 + 2},
      // Four orthogonal own dots form one unbroken ring: no group is counted.
      {"ring of four", 15, {{6, 7, 1}, {7, 6, 1}, {7, 8, 1}, {8, 7, 1}, {12, 12, 2}}, 1, 7, 7, 2},
      // Four lone diagonals: L1 = 4, L2 = 0, factor 1, penalty 1: 12 - 1 + 2.
      {"four diagonals",
       15,
       {{6, 6, 1}, {6, 8, 1}, {8, 6, 1}, {8, 8, 1}, {12, 12, 2}},
       1,
       7,
       7,
       13},
      // Two groups each side: factor 5, (6 + 4) x 5 = 50, + 2.
      {"equal counts", 15, {{6, 7, 1}, {8, 7, 1}, {7, 6, 2}, {7, 8, 2}, {12, 12, 2}}, 1, 7, 7, 52},
      // Eight lines: q = 1, centre band 2..5.
      {"small board band", 7, {{7, 0, 1}}, 2, 2, 5, 2},
      {"small board outside", 7, {{7, 0, 1}}, 2, 1, 6, 0},
      // Three and four lines: q = 0, band 1..BoardMax - 1.
      {"three lines centre", 2, {{0, 0, 2}}, 1, 1, 1, 5 + (5 - 1) * 2 + 2},
      {"four lines", 3, {{3, 3, 2}}, 1, 1, 2, 2},
  };
  for (const EvalCase& e : cases) {
    SCOPED_TRACE(e.Name);
    Game g(KindDots, e.BoardMax);
    TForm1& f = g.Form;
    g.Play(e.Moves);
    // The side to move is whatever the test says, as the search would see it.
    f.Player = static_cast<std::uint8_t>(e.Player);
    f.Opponent = NextPlayer[f.Player];
    const auto board = f.Board;
    EXPECT_EQ(f.EvaluateMove(
                  f.CellIndex(static_cast<std::int8_t>(e.Row), static_cast<std::int8_t>(e.Col))),
              e.Expected);
    EXPECT_EQ(f.Player, e.Player) << "the side to move is switched back";
    EXPECT_EQ(f.Opponent, NextPlayer[e.Player]);
    EXPECT_EQ(f.Board, board);
  }
}

TEST(EvaluateMove, FiveInARowIsTheSumOfBothMaps) {
  Game g(KindLines, 14);
  TForm1& f = g.Form;
  const std::uint16_t cell = f.CellIndex(4, 4);
  f.WideMap[cell] = 3;
  f.NarrowMap[cell] = 1;
  EXPECT_EQ(f.EvaluateMove(cell), 4);
  EXPECT_TRUE(g.Host.Messages.empty());
}

TEST(EvaluateMove, UnknownGameKindIsAFatalError) {
  Game g(KindDots, 15);
  TForm1& f = g.Form;
  g.Play({{7, 7, 1}});
  f.GameKind = 2;
  EXPECT_EQ(f.EvaluateMove(f.CellIndex(7, 8)), 32767);
  ASSERT_EQ(g.Host.Messages.size(), 1u);
  EXPECT_EQ(g.Host.Messages[0], "Фатальная ошибка 13\r\nЗакройте программу");
}
