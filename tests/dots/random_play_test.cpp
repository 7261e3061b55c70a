// Whole games of random dots: the derived state, the value of every move, the outlines,
// and trial moves that must match the real ones and undo exactly.

#include "dots/DotsSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

using dots_test::Rc;
using headless::CanvasOp;

namespace {

int Territory(const fixture::Game& g) {
  return static_cast<int>(
      std::count(g.Form.Board.begin(), g.Form.Board.begin() + g.Form.LastIndex + 1, FlagEnclosed));
}

// Empty when every outline among the ops is a closed chain of at least four
// neighbouring cells; counts the outlines.
std::string CheckOutlines(const fixture::Game& g, const std::vector<CanvasOp>& ops,
                          std::size_t from, int& outlines) {
  std::ostringstream fault;
  outlines = 0;
  const int step = g.Form.CellStep;
  for (std::size_t i = from; i < ops.size(); ++i) {
    if (ops[i].Op != CanvasOp::MoveTo || ops[i].PenWidth != 2) {
      continue;
    }
    ++outlines;
    std::size_t j = i + 1;
    int x = ops[i].X2;
    int y = ops[i].Y2;
    int lines = 0;
    for (; j < ops.size() && ops[j].Op == CanvasOp::LineTo && ops[j].PenWidth == 2; ++j) {
      const int dx = std::abs(ops[j].X2 - x);
      const int dy = std::abs(ops[j].Y2 - y);
      if ((dx != 0 && dx != step) || (dy != 0 && dy != step) || (dx == 0 && dy == 0)) {
        fault << "outline step from " << x << "," << y << " to " << ops[j].X2 << "," << ops[j].Y2
              << "; ";
      }
      x = ops[j].X2;
      y = ops[j].Y2;
      ++lines;
    }
    if (lines < 4) {
      fault << "outline of " << lines << " lines; ";
    }
    if (x != ops[i].X2 || y != ops[i].Y2) {
      fault << "outline not closed; ";
    }
    i = j - 1;
  }
  return fault.str();
}

// Empty when the move's value agrees with what it did to the scores and the territory.
std::string CheckValue(std::int32_t value, int moverGain, int otherGain, int newTerritory) {
  std::ostringstream fault;
  if (value >= 0) {
    if (otherGain > 0 || value != 128 * (moverGain - otherGain) + newTerritory) {
      fault << "value " << value << " for " << moverGain << " taken, " << -otherGain << " freed, "
            << newTerritory << " territory";
    }
  } else if (moverGain != 0 || otherGain != 1 || value != -128 - newTerritory) {
    fault << "value " << value << " for a caught dot with " << newTerritory << " territory";
  }
  return fault.str();
}

} // namespace

TEST(RandomPlay, WholeGamesKeepTheRules) {
  int captures = 0;
  int caught = 0;
  for (std::uint32_t seed = 1; seed <= 30; ++seed) {
    fixture::Game g;
    g.Form.Randomize(seed);
    int turn = 0;
    for (int move = 0;; ++move) {
      const Rc cell = dots_test::RandomFreeCell(g, turn);
      if (cell.first < 0) {
        break;
      }
      const int mover = g.Form.Player;
      const int other = NextPlayer[mover];
      const auto before = dots_test::Take(g);
      const int territory = Territory(g);
      const std::size_t ops = g.BoardCanvas().Ops.size();
      g.Play({{cell.first, cell.second, mover}});

      const std::string where = "seed " + std::to_string(seed) + " move " + std::to_string(move);
      ASSERT_EQ(g.Consistency(), "") << where;
      const int moverGain = g.Form.UserInfo.Score[mover] - before.Score[mover];
      const int otherGain = g.Form.UserInfo.Score[other] - before.Score[other];
      const std::int32_t value = g.Form.MoveValue;
      ASSERT_EQ(CheckValue(value, moverGain, otherGain, Territory(g) - territory), "") << where;
      int outlines = 0;
      ASSERT_EQ(CheckOutlines(g, g.BoardCanvas().Ops, ops, outlines), "") << where;
      EXPECT_EQ(outlines > 0, value != 0) << where;
      captures += moverGain > 0 ? 1 : 0;
      caught += value < 0 ? 1 : 0;
    }
    EXPECT_TRUE(g.Form.GameOver());
  }
  // The games must reach what they are meant to test.
  EXPECT_GT(captures, 200);
  EXPECT_GT(caught, 130);
}

namespace {

// Plays a random game in which every move is first made as a trial move and undone
// from its log, then made for real; both must do the same.
void TrialThenReal(int boardMax, std::uint32_t seed, int& captures) {
  fixture::Game g(KindDots, boardMax);
  g.Form.Randomize(seed);
  g.BoardCanvas().Recording = false;
  int turn = 0;
  for (int move = 0;; ++move) {
    const Rc cell = dots_test::RandomFreeCell(g, turn);
    if (cell.first < 0) {
      break;
    }
    const int mover = g.Form.Player;
    const std::string where = "board " + std::to_string(boardMax) + " seed " +
                              std::to_string(seed) + " move " + std::to_string(move);
    const auto before = dots_test::Take(g);
    const auto trial = dots_test::TrialMove(g, cell);
    ASSERT_EQ(trial.Accepted, 1) << where;
    ASSERT_EQ(g.Consistency(), "") << where;
    const auto trialAfter = dots_test::Take(g);
    ASSERT_EQ(dots_test::CheckLog(before, trialAfter, dots_test::Index(g, cell), mover, trial.Log),
              "")
        << where;
    dots_test::UndoTrial(g);
    ASSERT_TRUE(dots_test::Take(g) == before) << where;

    g.Play({{cell.first, cell.second, mover}});
    ASSERT_EQ(g.Consistency(), "") << where;
    const auto realAfter = dots_test::Take(g);
    ASSERT_TRUE(realAfter.Board == trialAfter.Board) << where;
    ASSERT_EQ(realAfter.Score, trialAfter.Score) << where;
    ASSERT_EQ(g.Form.MoveValue, trial.Value) << where;
    captures += g.Form.UserInfo.Score[mover] > before.Score[mover] ? 1 : 0;
  }
}

} // namespace

TEST(RandomPlay, TrialMovesMatchRealMovesAndUndoExactly) {
  int captures = 0;
  for (std::uint32_t seed = 101; seed <= 110; ++seed) {
    TrialThenReal(15, seed, captures);
  }
  EXPECT_GT(captures, 70);
}

TEST(RandomPlay, LargestBoard) {
  int captures = 0;
  TrialThenReal(63, 5, captures);
  EXPECT_GT(captures, 90);
}
