// The dots searcher: whole games on the smallest boards with only legal moves, the same
// move and value for the same budget and seed on one thread, the stop flag, and the
// capture check that has the last word on the tree's choice and bars it from worse moves.

#include "strong/Strong.h"
#include "strong/dots/Position.h"
#include "strong/dots/Searcher.h"
#include "strong/dots/Tactics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using strong::dots::Position;

// A board drawn as text, rows separated by '/': "1" and "2" dots, "." free; the dots are
// played row by row, then the player to move is set.
strong::Game GameOf(int lines, const std::string& picture, int toMove) {
  strong::Game game;
  game.Kind = KindDots;
  game.Lines = lines;
  int row = 0;
  int col = 0;
  for (const char c : picture) {
    if (c == '/') {
      ++row;
      col = 0;
    } else if (c == '1' || c == '2') {
      game.Moves.push_back({static_cast<std::uint8_t>(c - '0'), row, col++});
    } else if (c == '.') {
      ++col;
    }
  }
  game.ToMove = static_cast<std::uint8_t>(toMove);
  return game;
}

} // namespace

TEST(StrongDotsSearch, PlaysWholeGamesOnSmallBoards) {
  for (int lines = 3; lines <= 7; ++lines) {
    SCOPED_TRACE(lines);
    strong::dots::Searcher searcher(4);
    strong::Game game;
    game.Lines = lines;
    Position position;
    position.Reset(lines);
    strong::Limits limits;
    limits.TimeMs = 0;
    limits.Nodes = 200;
    limits.Threads = 1;
    while (!position.Over()) {
      game.ToMove = static_cast<std::uint8_t>(position.ToMoveNow());
      const strong::Result r = searcher.Think(game, limits, {}, nullptr);
      ASSERT_TRUE(r.HasMove);
      ASSERT_EQ(r.Best.Player, game.ToMove);
      ASSERT_TRUE(position.IsFree(position.CellOf(r.Best.Row, r.Best.Column)))
          << r.Best.Row << "," << r.Best.Column;
      ASSERT_FALSE(r.Line.empty());
      EXPECT_EQ(r.Line.front(), r.Best);
      position.Play(r.Best.Player, position.CellOf(r.Best.Row, r.Best.Column));
      game.Moves.push_back(r.Best);
    }
    // A finished game has no move.
    EXPECT_FALSE(searcher.Think(game, limits, {}, nullptr).HasMove);
  }
}

TEST(StrongDotsSearch, BudgetAndSeedDecideTheMoveOnOneThread) {
  const strong::Game game = GameOf(8, "......../..1..2../..12.2../...21.../..2.1...", 1);
  strong::Limits limits;
  limits.TimeMs = 0;
  limits.Nodes = 1500;
  limits.Threads = 1;
  limits.Seed = 11;
  strong::dots::Searcher first(8);
  const strong::Result a = first.Think(game, limits, {}, nullptr);
  for (int run = 0; run < 2; ++run) {
    strong::dots::Searcher again(8);
    const strong::Result b = again.Think(game, limits, {}, nullptr);
    EXPECT_EQ(b.Best, a.Best);
    EXPECT_EQ(b.Value, a.Value);
    EXPECT_EQ(b.Nodes, a.Nodes);
    EXPECT_EQ(b.Line, a.Line);
  }
  EXPECT_EQ(a.Nodes, 1500U);
}

TEST(StrongDotsSearch, StopsWhenTold) {
  const strong::Game game = GameOf(16, "......../..1..2../..12.2../...21...", 1);
  strong::Limits limits;
  limits.TimeMs = 600000;
  std::atomic<bool> stop{true};
  strong::dots::Searcher searcher(8);
  const strong::Result r = searcher.Think(game, limits, {}, &stop);
  EXPECT_TRUE(r.Stopped);
}

// The capture check: a move's value is what it takes, less what the enemy then takes.
TEST(StrongDotsTactics, ValuesCapturesThreatsAndBlocks) {
  const struct {
    const char* Name;
    int Lines;
    const char* Picture;
    int ToMove;
    int Row, Col;
    int Value;
  } rows[] = {
      // Player 1 closes the diamond around the dot of 2.
      {"capture in one", 5, "...../..1../.121./...../.....", 1, 3, 2, 1},
      // Elsewhere, and 2 escapes, so nothing either way.
      {"quiet move, the enemy escapes", 5, "...../..1../.121./...../.....", 1, 4, 4, 0},
      // Player 2 to move blocks the closing cell: nothing is lost.
      {"block", 5, "...../..1../.121./...../.....", 2, 3, 2, 0},
      // Player 2 plays elsewhere: 1 closes next.
      {"threat left standing", 5, "...../..1../.121./...../.....", 2, 4, 4, -1},
      // Two half-closed diamonds share a cell: 1 there threatens both at once, so 2
      // must take it now.
      {"double threat allowed", 7, "......./..1.1../.12.21./", 2, 6, 6, -1},
      {"double threat prevented", 7, "......./..1.1../.12.21./", 2, 2, 3, 0},
      // The same threat with both last dots far from it: the enemy's first answer is
      // looked for anywhere, or a move far away would seem to make it go away.
      {"double threat far from the last dots", 7,
       "......./..1.1../.12.21./......./......./......./1......", 2, 6, 6, -1},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    Position position;
    ASSERT_TRUE(strong::dots::Replay(GameOf(row.Lines, row.Picture, row.ToMove), position));
    position.SetToMove(row.ToMove);
    strong::dots::Tactics tactics(100000);
    EXPECT_EQ(tactics.MoveValue(position, position.CellOf(row.Row, row.Col), 4), row.Value);
  }
}

TEST(StrongDotsSearch, TakesACaptureInOneAndBlocksOne) {
  const struct {
    const char* Name;
    int ToMove;
  } rows[] = {{"take", 1}, {"block", 2}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    strong::Limits limits;
    limits.TimeMs = 0;
    limits.Nodes = 300;
    limits.Threads = 1;
    strong::dots::Searcher searcher(8);
    const strong::Result r =
        searcher.Think(GameOf(9, "........./...1...../..121..../........./.........", row.ToMove),
                       limits, {}, nullptr);
    ASSERT_TRUE(r.HasMove);
    EXPECT_EQ(r.Best.Row, 3);
    EXPECT_EQ(r.Best.Column, 3);
  }
}

// The check runs before the tree as well, and the tree then plays out only the moves it
// rates best: here the block alone, every other move losing the dot, which the values
// of the moves show. Helpers start before the check has spoken, so on more threads the
// other moves may have a few playouts, but their values still show the lost dot.
TEST(StrongDotsSearch, PlaysOutOnlyTheMovesTheCheckRatesBest) {
  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    strong::Limits limits;
    limits.TimeMs = 0;
    limits.Nodes = 300 * static_cast<std::uint64_t>(threads);
    limits.Threads = threads;
    strong::dots::Searcher searcher(8);
    const auto values = searcher.ValueMoves(
        GameOf(9, "........./...1...../..121..../........./.........", 2), limits, nullptr);
    ASSERT_GT(values.size(), 10U);
    const auto block = std::find_if(values.begin(), values.end(), [](const auto& v) {
      return v.Cell.Row == 3 && v.Cell.Column == 3;
    });
    ASSERT_NE(block, values.end());
    // On one thread the block is the only move played out, and the others are valued by
    // the check alone: a dot below it.
    if (threads == 1) {
      EXPECT_EQ(block, values.begin());
    }
    for (auto v = values.begin(); v != values.end(); ++v) {
      if (v == block) {
        continue;
      }
      if (threads == 1) {
        EXPECT_EQ(v->Value, block->Value - 100) << v->Cell.Row << "," << v->Cell.Column;
      } else {
        EXPECT_LE(v->Value, block->Value - 100) << v->Cell.Row << "," << v->Cell.Column;
      }
    }
  }
}

// A check on a clock is cut by the clock or the stop flag within a move's search, not only
// between moves: one move's search may take longer than the whole think.
TEST(StrongDotsTactics, DeadlineAndStopCutTheSearch) {
  const strong::Game game = GameOf(9, "........./...1...../..121..../........./.........", 1);
  Position position;
  ASSERT_TRUE(strong::dots::Replay(game, position));
  position.SetToMove(1);
  const int cell = position.CellOf(3, 3);
  {
    strong::dots::Tactics tactics(100000);
    EXPECT_EQ(tactics.MoveValue(position, cell, 4), 1);
    EXPECT_FALSE(tactics.Aborted);
  }
  const auto now = std::chrono::steady_clock::now();
  const struct {
    const char* Name;
    std::chrono::steady_clock::time_point Deadline;
    bool Stop;
  } rows[] = {{"deadline passed", now - std::chrono::seconds(1), false},
              {"stop set", now + std::chrono::hours(1), true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    std::atomic<bool> stop{row.Stop};
    strong::dots::Tactics tactics(100000);
    tactics.SetDeadline(row.Deadline, &stop);
    tactics.MoveValue(position, cell, 4);
    EXPECT_TRUE(tactics.Aborted);
    EXPECT_TRUE(tactics.OutOfTime);
  }
}

// On a large board the tree plays out the fight around the last dot, but the values of the
// moves (the analysis, the review) come from playouts of every move: a move far away that
// the tree left alone would show 0, as good as the best.
TEST(StrongDotsSearch, ValuesMovesAwayFromTheFightOnALargeBoard) {
  strong::Game game;
  game.Lines = 32;
  game.Moves = {{1, 25, 25}, {2, 26, 26}, {1, 6, 6}, {2, 7, 7}, {1, 6, 8}};
  game.ToMove = 2;
  strong::Limits limits;
  limits.TimeMs = 0;
  limits.Nodes = 3000;
  limits.Threads = 1;
  strong::dots::Searcher searcher(8);
  const auto values = searcher.ValueMoves(game, limits, nullptr);
  int far = 0;
  int played = 0;
  for (const auto& v : values) {
    if (std::abs(v.Cell.Row - 6) > 8 || std::abs(v.Cell.Column - 8) > 8) {
      ++far;
      played += v.Value != 0 ? 1 : 0;
    }
  }
  ASSERT_GT(far, 10);
  EXPECT_GT(played, far / 2);
}
