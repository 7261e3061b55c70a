#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

using fixture::Game;

namespace {

using Cells = std::set<std::pair<int, int>>;

Cells RootCandidates(const TForm1& f) {
  Cells cells;
  for (int i = 0; i <= f.LastIndex; ++i) {
    if (f.IsRootCandidate(static_cast<std::uint16_t>(i))) {
      std::int8_t r = 0;
      std::int8_t c = 0;
      f.CellOf(static_cast<std::uint16_t>(i), r, c);
      cells.insert({r, c});
    }
  }
  return cells;
}

struct MarkCase {
  int BoardMax;
  int Level;
  int Row;
  int Col;
};

} // namespace

// Every cell of both maps against the square the mark should cover, clipped to the
// board; then the same mark with MapDelta -1 must leave both maps as they were.
TEST(MarkNeighbourhood, CoversTheClippedSquaresAndUnmarksExactly) {
  const MarkCase cases[] = {
      {10, 3, 0, 0},   // radius 2 in a corner: 3 x 3 and 2 x 2
      {10, 3, 10, 10}, // the opposite corner
      {10, 3, 0, 5},   // an edge
      {15, 2, 7, 7},   // radius 2 in the open
      {15, 1, 7, 7},   // radius 1: the narrow square is the dot's own cell
      {6, 6, 3, 3},    // radius 4 covers the whole 7 x 7 board
      {6, 6, 0, 6},    // radius 4 from a corner
      {63, 3, 63, 0},  // the largest board
  };
  for (const MarkCase& m : cases) {
    SCOPED_TRACE(testing::Message() << "board " << m.BoardMax << " level " << m.Level << " at "
                                    << m.Row << "," << m.Col);
    Game g(KindDots, m.BoardMax);
    TForm1& f = g.Form;
    f.SetLevel(m.Level);
    const int radius = f.Radius;
    // Some prior content, so that the unmark is seen to restore rather than to clear.
    for (int i = 0; i <= f.LastIndex; ++i) {
      f.WideMap[i] = static_cast<std::uint8_t>(i * 7 % 5);
      f.NarrowMap[i] = static_cast<std::uint8_t>(i * 3 % 4);
    }
    const auto wideBefore = f.WideMap;
    const auto narrowBefore = f.NarrowMap;

    f.MapDelta = 1;
    f.MarkNeighbourhood(static_cast<std::int8_t>(m.Row), static_cast<std::int8_t>(m.Col));
    int wideCells = 0;
    int narrowCells = 0;
    for (int r = 0; r <= m.BoardMax; ++r) {
      for (int c = 0; c <= m.BoardMax; ++c) {
        const int i = r * (m.BoardMax + 1) + c;
        const int d = std::max(std::abs(r - m.Row), std::abs(c - m.Col));
        const int wideAdded = f.WideMap[i] - wideBefore[i];
        const int narrowAdded = f.NarrowMap[i] - narrowBefore[i];
        ASSERT_EQ(wideAdded, d <= radius ? 1 : 0) << "wide at " << r << "," << c;
        ASSERT_EQ(narrowAdded, d <= radius - 1 ? 1 : 0) << "narrow at " << r << "," << c;
        wideCells += wideAdded;
        narrowCells += narrowAdded;
      }
    }
    if (m.BoardMax == 10 && m.Row == 0 && m.Col == 0) {
      EXPECT_EQ(wideCells, 9);
      EXPECT_EQ(narrowCells, 4);
    }

    f.MapDelta = -1;
    f.MarkNeighbourhood(static_cast<std::int8_t>(m.Row), static_cast<std::int8_t>(m.Col));
    f.MapDelta = 1;
    EXPECT_EQ(f.WideMap, wideBefore);
    EXPECT_EQ(f.NarrowMap, narrowBefore);
  }
}

TEST(MarkNeighbourhood, UnmarkWrapsBelowZeroAndBack) {
  Game g(KindDots, 10);
  TForm1& f = g.Form;
  f.SetLevel(3);
  f.MapDelta = -1;
  f.MarkNeighbourhood(5, 5);
  EXPECT_EQ(f.WideMap[f.CellIndex(5, 7)], 255);
  f.MapDelta = 1;
  f.MarkNeighbourhood(5, 5);
  EXPECT_EQ(f.WideMap[f.CellIndex(5, 7)], 0);
}

TEST(BuildCandidateMaps, TwoDiagonalDotsNeedASecondPass) {
  Game g(KindDots, 15);
  TForm1& f = g.Form;
  f.SetLevel(2);
  g.Play({{7, 7, 1}, {8, 8, 2}});
  f.BuildCandidateMaps();

  Cells expected;
  for (int r = 6; r <= 9; ++r) {
    for (int c = 6; c <= 9; ++c) {
      expected.insert({r, c});
    }
  }
  for (auto cell : {std::pair{6, 9}, {9, 6}, {7, 7}, {8, 8}}) {
    expected.erase(cell);
  }
  EXPECT_EQ(f.CandidateCount, 12);
  EXPECT_EQ(RootCandidates(f), expected);
  // Two layers of marks: the counts are doubled.
  EXPECT_EQ(f.WideMap[f.CellIndex(7, 8)], 4);
  EXPECT_EQ(f.NarrowMap[f.CellIndex(7, 8)], 4);
  EXPECT_EQ(f.WideMap[f.CellIndex(5, 5)], 2);
  EXPECT_EQ(f.NarrowMap[f.CellIndex(6, 6)], 2);
}

TEST(BuildCandidateMaps, FiveInARowTakesEveryCellWithinRadius) {
  Game g(KindLines, 14);
  TForm1& f = g.Form;
  f.SetLevel(3);
  g.Play({{5, 5, 1}});
  f.BuildCandidateMaps();
  Cells expected;
  for (int r = 3; r <= 7; ++r) {
    for (int c = 3; c <= 7; ++c) {
      expected.insert({r, c});
    }
  }
  expected.erase({5, 5});
  EXPECT_EQ(f.CandidateCount, 24);
  EXPECT_EQ(RootCandidates(f), expected);
  EXPECT_EQ(f.WideMap[f.CellIndex(3, 3)], 1) << "one pass only";
}

TEST(BuildCandidateMaps, FlaggedDotsAndTerritoryDoNotCount) {
  Game g(KindDots, 10);
  TForm1& f = g.Form;
  f.SetLevel(2);
  // Row 5: plain dots of both sides and, at (5, 6), a freed dot of player 1 and a
  // captured dot of player 2; (4, 4) is territory deep inside the dots.
  g.SetCells("1 2 1 . / 2 4 2 . / 1 2 1 11 16", 3, 3);
  f.BuildCandidateMaps();
  // The flagged dots at (5, 6) and (5, 7) would make (4, 7) a candidate.
  EXPECT_EQ(f.WideMap[f.CellIndex(4, 7)], 3) << "only the plain dots of column 5";
  EXPECT_FALSE(f.IsRootCandidate(f.CellIndex(4, 7)));
  EXPECT_FALSE(f.IsRootCandidate(f.CellIndex(4, 4))) << "territory";
  EXPECT_GT(f.WideMap[f.CellIndex(4, 4)], f.Radius);
  for (const auto& [r, c] : RootCandidates(f)) {
    EXPECT_EQ(f.Board[f.CellIndex(static_cast<std::int8_t>(r), static_cast<std::int8_t>(c))], 0);
  }
  EXPECT_EQ(f.CandidateCount, RootCandidates(f).size());
}

TEST(BuildCandidateMaps, GivesUpWhenNoPlainDotIsLeft) {
  // Only freed dots: no pass can ever find a candidate. It must end, with none.
  Game g(KindDots, 10);
  TForm1& f = g.Form;
  f.SetLevel(3);
  g.SetCells("11 . 12", 4, 4);
  f.CandidateCount = 99;
  f.BuildCandidateMaps();
  EXPECT_EQ(f.CandidateCount, 0);
  EXPECT_TRUE(RootCandidates(f).empty());
}

TEST(BuildCandidateMaps, LeavesTheMapsAloneOnAFullBoard) {
  Game g(KindDots, 2);
  TForm1& f = g.Form;
  f.SetLevel(2);
  std::vector<fixture::Move> moves;
  for (int i = 0; i < 9; ++i) {
    moves.push_back({i / 3, i % 3, 1 + i % 2});
  }
  g.Play(moves);
  ASSERT_EQ(f.MovesPlayed, 9);
  f.WideMap.assign(9, 7);
  f.CandidateCount = 5;
  f.BuildCandidateMaps();
  EXPECT_EQ(f.WideMap, std::vector<std::uint8_t>(9, 7));
  EXPECT_EQ(f.CandidateCount, 5);
}

// CandidateCount is what the root loop will try: it must agree with IsRootCandidate on
// any position, sparse or crowded, in both games.
TEST(BuildCandidateMaps, CountAgreesWithTheRootCondition) {
  for (std::uint8_t kind : {KindDots, KindLines}) {
    for (int level : {2, 3, 4}) {
      for (int seed = 1; seed <= 6; ++seed) {
        Game g(kind, 12);
        TForm1& f = g.Form;
        f.SetLevel(level);
        std::mt19937 rng(static_cast<unsigned>(seed));
        std::vector<fixture::Move> moves;
        const int count = seed * 6;
        for (int k = 0; k < count; ++k) {
          const int r = static_cast<int>(rng() % 13);
          const int c = static_cast<int>(rng() % 13);
          if (f.Board[f.CellIndex(static_cast<std::int8_t>(r), static_cast<std::int8_t>(c))] == 0) {
            g.Play({{r, c, 1 + k % 2}});
          }
        }
        f.BuildCandidateMaps();
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(kind) << " level " << level << " seed " << seed);
        EXPECT_GT(f.CandidateCount, 0);
        EXPECT_EQ(f.CandidateCount, RootCandidates(f).size());
      }
    }
  }
}
