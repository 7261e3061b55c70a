#include "game/ThinkingGuard.h"
#include "record/counted_new.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Menu items that follow the move list.
struct MenuState {
  bool Back, BackHalf, Show, Forward, ForwardHalf;
  bool operator==(const MenuState&) const = default;
};

MenuState Menus(const TForm1& f) {
  return {f.N23.Enabled(), f.N18.Enabled(), f.N22.Enabled(), f.N24.Enabled(), f.N28.Enabled()};
}

std::ostream& operator<<(std::ostream& out, const MenuState& m) {
  return out << "back " << m.Back << "/" << m.BackHalf << " show " << m.Show << " forward "
             << m.Forward << "/" << m.ForwardHalf;
}

constexpr MenuState AtStartWithRedo{false, false, false, true, true};
constexpr MenuState AtEndOfList{true, true, true, false, false};
constexpr MenuState InTheMiddle{true, true, true, true, true};

// What a take-back must restore: the position, and the search's maps and logs.
struct Position {
  fixture::Position Game;
  std::vector<std::uint8_t> WideMap, NarrowMap;
  std::size_t LogsInUse;
  bool operator==(const Position&) const = default;
};

Position Take(const TForm1& f) {
  return {fixture::TakePosition(f), f.WideMap, f.NarrowMap, f.ChangeLogsInUse};
}

void PrintTo(const Position& p, std::ostream* out) {
  fixture::PrintTo(p.Game, out);
}

// The first difference, for a readable failure.
std::string Diff(const Position& want, const Position& got) {
  std::string out = fixture::Diff(want.Game, got.Game);
  if (want.WideMap != got.WideMap || want.NarrowMap != got.NarrowMap) {
    out += "maps; ";
  }
  if (want.LogsInUse != got.LogsInUse) {
    out += "logs " + std::to_string(want.LogsInUse) + " -> " + std::to_string(got.LogsInUse) + "; ";
  }
  return out;
}

// Our own mapping of the generator, so that a seed means the same on every library.
int Below(std::mt19937& rng, int n) {
  return static_cast<int>((static_cast<std::uint64_t>(rng()) * static_cast<std::uint64_t>(n)) >>
                          32);
}

// A random empty cell, or NoCell on a full board.
std::uint16_t RandomEmpty(const TForm1& f, std::mt19937& rng) {
  int empty = 0;
  for (int i = 0; i <= f.LastIndex; ++i) {
    empty += f.Board[i] == 0 ? 1 : 0;
  }
  if (empty == 0) {
    return NoCell;
  }
  int k = Below(rng, empty);
  for (int i = 0; i <= f.LastIndex; ++i) {
    if (f.Board[i] == 0 && k-- == 0) {
      return static_cast<std::uint16_t>(i);
    }
  }
  return NoCell;
}

std::int16_t TrialMove(TForm1& f, std::uint16_t cell) {
  std::int8_t row = 0;
  std::int8_t col = 0;
  f.CellOf(cell, row, col);
  return f.MakeMove(row, col, PlayerButton[f.Player]);
}

// A random empty cell next to a dot of the player, so that chains grow and close; any
// empty cell when there is none.
std::uint16_t RandomEmptyNear(const TForm1& f, std::mt19937& rng, int player) {
  std::vector<std::uint16_t> near;
  for (std::int8_t r = 0; r <= f.BoardMax; ++r) {
    for (std::int8_t c = 0; c <= f.BoardMax; ++c) {
      if (f.Board[f.CellIndex(r, c)] != 0) {
        continue;
      }
      bool touches = false;
      for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
          const auto nr = static_cast<std::int8_t>(r + dr);
          const auto nc = static_cast<std::int8_t>(c + dc);
          touches = touches || (f.OnBoard(nr, nc) && f.Board[f.CellIndex(nr, nc)] == player);
        }
      }
      if (touches) {
        near.push_back(f.CellIndex(r, c));
      }
    }
  }
  return near.empty() ? RandomEmpty(f, rng) : near[Below(rng, static_cast<int>(near.size()))];
}

// The candidate maps of a search, kept as the root the check measures trial moves
// against; under a ThinkingGuard, trial moves from here on are logged and marked.
void StartSearchMaps(TForm1& f) {
  f.BuildCandidateMaps();
  f.SnapshotMapsForCheck();
}

// ---- Stepping through the game ---------------------------------------------------

TEST(StepBack, OnlyMoveBackAndForwardAgain) {
  fixture::Game g;
  g.Play({{7, 7, 1}});
  ASSERT_EQ(Menus(g.Form), AtEndOfList);

  g.Form.N18.Click();
  EXPECT_EQ(g.Cell(7, 7), 0);
  EXPECT_EQ(g.Form.MovesPlayed, 0);
  EXPECT_EQ(g.Form.MovesRecorded, 1);
  EXPECT_EQ(g.Form.Player, 1);
  EXPECT_EQ(Menus(g.Form), AtStartWithRedo);
  EXPECT_EQ(g.Consistency(), "");

  g.Form.N28.Click();
  EXPECT_EQ(g.Cell(7, 7), 1);
  EXPECT_EQ(g.Form.MovesPlayed, 1);
  EXPECT_EQ(g.Form.Player, 2);
  EXPECT_EQ(Menus(g.Form), AtEndOfList);
  EXPECT_EQ(g.Consistency(), "");

  // At the end of the list a step forward only rewrites the status bar.
  const auto board = g.Form.Board;
  g.Form.StepForward();
  EXPECT_EQ(g.Form.Board, board);
  EXPECT_EQ(g.Form.MovesPlayed, 1);
}

TEST(StepBack, EmptyBoardLeavesForwardPairAlone) {
  struct Case {
    const char* Name;
    int Moves; // played, then all stepped back
    MenuState After;
  };
  for (const Case& tc : {Case{"fresh board", 0, {false, false, false, false, false}},
                         Case{"stepped back to the start", 2, AtStartWithRedo}}) {
    SCOPED_TRACE(tc.Name);
    fixture::Game g;
    if (tc.Moves > 0) {
      g.Play({{7, 7, 1}, {8, 8, 2}});
      g.Form.StepBack();
      g.Form.StepBack();
    }
    g.BoardCanvas().Ops.clear();
    g.Form.StepBack();
    EXPECT_EQ(g.Form.MovesPlayed, 0);
    EXPECT_EQ(g.Form.MovesRecorded, tc.Moves);
    EXPECT_EQ(Menus(g.Form), tc.After);
    // The empty board is drawn again: white ground, then the grid.
    ASSERT_FALSE(g.BoardCanvas().Ops.empty());
    EXPECT_EQ(g.BoardCanvas().Ops.front().Op, headless::CanvasOp::FillRect);
    EXPECT_EQ(g.Consistency(), "");
  }
}

TEST(StepBack, FullMoveAgainstTheComputer) {
  struct Case {
    const char* Name;
    bool VsComputer;
    vcl::TMenuItem TForm1::*Item;
    int MovesPlayed;
    int Player;
  };
  const Case cases[] = {
      {"back, against the computer", true, &TForm1::N23, 2, 1},
      {"half back, against the computer", true, &TForm1::N18, 3, 2},
      {"back, two people", false, &TForm1::N23, 3, 2},
      {"forward, against the computer", true, &TForm1::N24, 4, 1},
      {"half forward, against the computer", true, &TForm1::N28, 3, 2},
      {"forward, two people", false, &TForm1::N24, 3, 2},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.Name);
    fixture::Game g;
    g.Play({{7, 7, 1}, {8, 8, 2}, {7, 8, 1}, {8, 7, 2}});
    const bool forward = &(g.Form.*tc.Item) == &g.Form.N24 || &(g.Form.*tc.Item) == &g.Form.N28;
    if (forward) {
      g.Form.StepBack();
      g.Form.StepBack();
    }
    // Set directly: N14Click would be the same, and no computer move is wanted here.
    g.Form.VsComputer = tc.VsComputer;
    (g.Form.*tc.Item).Click();
    EXPECT_EQ(g.Form.MovesPlayed, tc.MovesPlayed);
    EXPECT_EQ(g.Form.MovesRecorded, 4);
    EXPECT_EQ(g.Form.Player, tc.Player);
    EXPECT_EQ(g.Form.UserInfo.DotCount[1] + g.Form.UserInfo.DotCount[2], tc.MovesPlayed);
    EXPECT_EQ(g.Consistency(), "");
  }
}

TEST(StepBack, NewMoveDropsTheRedoTail) {
  fixture::Game g;
  g.Play({{7, 7, 1}, {8, 8, 2}, {7, 8, 1}});
  g.Form.N18.Click();
  g.Form.N18.Click();
  ASSERT_EQ(g.Form.MovesPlayed, 1);
  ASSERT_EQ(Menus(g.Form), InTheMiddle);

  g.Form.BoardClick(3, 3, PlayerButton[2]);
  EXPECT_EQ(g.Form.MovesPlayed, 2);
  EXPECT_EQ(g.Form.MovesRecorded, 2);
  EXPECT_EQ(Menus(g.Form), AtEndOfList);
  EXPECT_EQ(g.Form.Moves[1].Index, g.Form.CellIndex(3, 3));

  g.Form.StepForward();
  EXPECT_EQ(g.Form.MovesPlayed, 2);
  EXPECT_EQ(g.Cell(8, 8), 0);
  EXPECT_EQ(g.Consistency(), "");
}

TEST(StepBack, LineTakenBackAndMadeAgain) {
  fixture::Game g(KindLines, 15, 5);
  g.Play({{7, 3, 1},
          {0, 0, 2},
          {7, 4, 1},
          {0, 2, 2},
          {7, 6, 1},
          {0, 4, 2},
          {7, 7, 1},
          {0, 6, 2},
          {7, 5, 1}});
  ASSERT_TRUE(g.Form.LineMade);
  ASSERT_EQ(g.Form.UserInfo.Score[1], 1);
  ASSERT_TRUE(g.Form.GameOver());

  g.Form.N18.Click();
  EXPECT_FALSE(g.Form.LineMade);
  EXPECT_FALSE(g.Form.GameOver());
  EXPECT_EQ(g.Form.UserInfo.Score[1], 0);
  EXPECT_EQ(g.Form.UserInfo.Score[2], 0);
  EXPECT_EQ(g.Cell(7, 5), 0);
  EXPECT_EQ(g.Form.Player, 1);
  EXPECT_EQ(g.Consistency(), "");

  // A second step back has no line to take back.
  g.Form.N18.Click();
  EXPECT_EQ(g.Form.UserInfo.Score[1], 0);
  g.Form.N28.Click();

  const std::size_t from = g.BoardCanvas().Ops.size();
  g.Form.N28.Click();
  EXPECT_TRUE(g.Form.LineMade);
  EXPECT_EQ(g.Form.UserInfo.Score[1], 1);
  EXPECT_EQ(g.Form.UserInfo.Score[2], 0);
  EXPECT_EQ(Menus(g.Form), AtEndOfList);
  // The row is drawn again.
  const int m = g.Form.Margin;
  const int s = g.Form.CellStep;
  bool drawn = false;
  for (std::size_t i = from; i < g.BoardCanvas().Ops.size(); ++i) {
    const auto& op = g.BoardCanvas().Ops[i];
    drawn = drawn || (op.Op == headless::CanvasOp::LineTo && op.X1 == m + 3 * s &&
                      op.X2 == m + 7 * s && op.Y1 == m + 7 * s && op.Y2 == m + 7 * s);
  }
  EXPECT_TRUE(drawn);
  EXPECT_EQ(g.Consistency(), "");
}

TEST(StepBack, CaptureSteppedBackAndForward) {
  fixture::Game g;
  // The last dot closes the loop round (6, 6) and the empty (6, 7).
  g.PlayPicture(". 1 1 . / 1 2 . 1 / . 1 1 .", 5, 5);
  const std::uint8_t captured = 2 | FlagEnclosed | FlagEverCaptured;
  ASSERT_EQ(g.Cell(6, 6), captured);
  ASSERT_EQ(g.Cell(6, 7), FlagEnclosed);
  ASSERT_EQ(g.Form.UserInfo.Score[1], 1);

  g.Form.N18.Click();
  EXPECT_EQ(g.Cell(6, 6), 2);
  EXPECT_EQ(g.Cell(6, 7), 0);
  EXPECT_EQ(g.Cell(7, 7), 0);
  EXPECT_EQ(g.Form.UserInfo.Score[1], 0);
  EXPECT_EQ(g.Form.UserInfo.DotCount[1], 5);
  EXPECT_EQ(g.Form.UserInfo.DotCount[2], 1);
  EXPECT_EQ(g.Consistency(), "");

  g.Form.N28.Click();
  EXPECT_EQ(g.Cell(6, 6), captured);
  EXPECT_EQ(g.Cell(6, 7), FlagEnclosed);
  EXPECT_EQ(g.Form.UserInfo.Score[1], 1);
  EXPECT_EQ(g.Form.UserInfo.DotCount[1], 6);
  EXPECT_EQ(g.Consistency(), "");
}

// ---- The search's take-back --------------------------------------------------------

TEST(TakeBack, TrialCaptureIsUndoneExactly) {
  fixture::Game g;
  g.PlayPicture(". 1 1 . / 1 2 . 1 / . 1 . .", 5, 5);
  g.Play({{0, 0, 2}}); // player 1 to move
  ThinkingGuard thinking(g.Form);
  StartSearchMaps(g.Form);
  const Position before = Take(g.Form);
  const std::size_t ops = g.BoardCanvas().Ops.size();

  ASSERT_EQ(g.Form.MakeMove(7, 7, PlayerButton[1]), 1);
  ASSERT_EQ(g.Cell(6, 6), 2 | FlagEnclosed | FlagEverCaptured);
  EXPECT_EQ(g.Form.MoveValue, 129);
  EXPECT_EQ(g.Form.Moves[g.Form.MovesPlayed - 1].ChangeCount, 2);
  EXPECT_EQ(g.Consistency(), "");

  g.Form.TakeBack();
  EXPECT_EQ(Take(g.Form), before) << Diff(before, Take(g.Form));
  // The record stays in the list for the search to overwrite; its log goes back.
  EXPECT_EQ(g.Form.MovesRecorded, g.Form.MovesPlayed + 1);
  EXPECT_EQ(g.Form.Moves[g.Form.MovesPlayed].Index, g.Form.CellIndex(7, 7));
  EXPECT_EQ(g.Form.Moves[g.Form.MovesPlayed].Changes, nullptr);
  EXPECT_EQ(g.Form.MoveValue, 129);
  EXPECT_EQ(g.BoardCanvas().Ops.size(), ops);
  EXPECT_EQ(g.Consistency(), "");
}

TEST(TakeBack, NothingToTakeBackChangesNothing) {
  fixture::Game g;
  const Position before = Take(g.Form);
  g.Form.TakeBack();
  EXPECT_EQ(Take(g.Form), before) << Diff(before, Take(g.Form));
  EXPECT_EQ(g.Consistency(), "");
}

TEST(TakeBack, TrialMovesAllocateNothing) {
  struct Case {
    const char* Name;
    std::uint8_t Kind;
    std::vector<fixture::Move> Setup;
    std::vector<fixture::Move> Trials; // nested, then taken back innermost first
  };
  const Case cases[] = {
      {"dots game, with a capture",
       KindDots,
       {{5, 6, 1}, {5, 7, 1}, {6, 5, 1}, {6, 6, 2}, {6, 8, 1}, {7, 6, 1}},
       {{2, 2, 1}, {3, 3, 2}, {7, 7, 1}, {10, 10, 2}}},
      {"five-in-a-row, with a line",
       KindLines,
       {{7, 3, 1}, {7, 4, 1}, {7, 6, 1}, {0, 0, 2}},
       {{1, 1, 2}, {7, 7, 1}, {0, 1, 2}, {7, 5, 1}}},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.Name);
    fixture::Game g(tc.Kind);
    g.Play(tc.Setup);
    ThinkingGuard thinking(g.Form);
    StartSearchMaps(g.Form);
    const auto run = [&] {
      for (const auto& m : tc.Trials) {
        g.Form.MakeMove(static_cast<std::int8_t>(m.Row), static_cast<std::int8_t>(m.Col),
                        PlayerButton[m.Player]);
      }
      for (std::size_t i = 0; i < tc.Trials.size(); ++i) {
        g.Form.TakeBack();
      }
    };
    run(); // the first visit of each depth gets its log
    const long start = testalloc::Count();
    run();
    EXPECT_EQ(testalloc::Count() - start, 0);
    EXPECT_EQ(g.Form.MovesPlayed, tc.Setup.size());
    EXPECT_EQ(g.Consistency(), "");
  }
}

// Seeded random positions of both games, then random nests of trial moves: every
// take-back must give back the position exactly, and the state must hold together at
// every step, the candidate maps included.
// Player 1 captures (3, 3); player 2's wider loop then takes player 1's four dots and
// frees it.
const std::vector<fixture::Move> Recapture = {{3, 3, 2}, {2, 3, 1}, {3, 2, 1}, {4, 3, 1}, {3, 4, 1},
                                              {1, 3, 2}, {2, 2, 2}, {3, 1, 2}, {4, 2, 2}, {5, 3, 2},
                                              {4, 4, 2}, {3, 5, 2}, {2, 4, 2}};

class RandomTrials : public ::testing::TestWithParam<std::uint8_t> {};

TEST_P(RandomTrials, EveryTakeBackRestoresThePosition) {
  const std::uint8_t kind = GetParam();
  // Which kinds of cell the positions reached, so that the test cannot pass on
  // positions without captures.
  int capturedDots = 0, freedDots = 0, territory = 0, caughtDots = 0;
  int gains = 0, losses = 0, lines = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    const int lineLength = 3 + Below(rng, 3);
    fixture::Game g(kind, kind == KindDots ? 7 : 9, kind == KindDots ? 5 : lineLength);
    g.Form.SetLevel(static_cast<std::uint8_t>(2 + Below(rng, 4)));

    // A random unfinished position played in edit mode by either side; random play seldom
    // takes back a captured dot, so some positions start from one that was.
    if (kind == KindDots && seed % 3 == 0) {
      g.Play(Recapture);
    }
    const int moves = Below(rng, kind == KindDots ? 56 : 40);
    for (int i = 0; i < moves && !g.Form.GameOver(); ++i) {
      const int player = 1 + Below(rng, 2);
      const std::uint16_t cell =
          Below(rng, 4) == 0 ? RandomEmpty(g.Form, rng) : RandomEmptyNear(g.Form, rng, player);
      std::int8_t row = 0;
      std::int8_t col = 0;
      g.Form.CellOf(cell, row, col);
      g.Play({{row, col, player}});
    }
    if (g.Form.GameOver() && g.Form.LineMade) {
      g.Form.StepBack();
    }
    ASSERT_EQ(g.Consistency(), "");
    for (int i = 0; i <= g.Form.LastIndex; ++i) {
      const std::uint8_t b = g.Form.Board[i];
      capturedDots += (b & 0x14) == 0x14 ? 1 : 0;
      freedDots += (b & 0x14) == 0x10 ? 1 : 0;
      territory += b == FlagEnclosed ? 1 : 0;
      caughtDots += (b & 0x17) == 0x05 || (b & 0x17) == 0x06 ? 1 : 0;
    }
    if (g.Form.GameOver()) {
      continue;
    }

    ThinkingGuard thinking(g.Form);
    StartSearchMaps(g.Form);
    std::vector<Position> stack{Take(g.Form)};
    for (int step = 0; step < 80; ++step) {
      const bool canGoDeeper = stack.size() <= 6 && !g.Form.LineMade;
      const std::uint16_t cell = canGoDeeper ? RandomEmpty(g.Form, rng) : NoCell;
      if (cell != NoCell && (stack.size() == 1 || Below(rng, 5) < 3)) {
        stack.push_back(Take(g.Form));
        ASSERT_EQ(TrialMove(g.Form, cell), 1);
        gains += g.Form.MoveValue > 0 ? 1 : 0;
        losses += g.Form.MoveValue < 0 ? 1 : 0;
        lines += g.Form.LineMade ? 1 : 0;
      } else if (stack.size() > 1) {
        g.Form.TakeBack();
        ASSERT_EQ(Take(g.Form), stack.back()) << Diff(stack.back(), Take(g.Form));
        stack.pop_back();
      }
      ASSERT_EQ(g.Consistency(), "") << "step " << step;
    }
    while (stack.size() > 1) {
      g.Form.TakeBack();
      ASSERT_EQ(Take(g.Form), stack.back()) << Diff(stack.back(), Take(g.Form));
      stack.pop_back();
    }
    thinking.Restore();
    ASSERT_EQ(g.Consistency(), "");
  }
  if (kind == KindDots) {
    EXPECT_GT(capturedDots, 0);
    EXPECT_GT(freedDots, 0);
    EXPECT_GT(territory, 0);
    EXPECT_GT(caughtDots, 0);
    EXPECT_GT(gains, 0);
    EXPECT_GT(losses, 0);
  } else {
    EXPECT_GT(lines, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothGames, RandomTrials, ::testing::Values(KindDots, KindLines),
                         [](const ::testing::TestParamInfo<std::uint8_t>& param) {
                           return param.param == KindDots ? "Dots" : "FiveInARow";
                         });

// The check itself must see a stray mark and a change the log does not hold.
TEST(TakeBack, ConsistencyCheckSeesSearchFaults) {
  fixture::Game g;
  g.PlayPicture("1 . 2 / . 1 .", 5, 5);
  ThinkingGuard thinking(g.Form);
  StartSearchMaps(g.Form);
  ASSERT_EQ(TrialMove(g.Form, g.Form.CellIndex(9, 9)), 1);
  ASSERT_EQ(g.Consistency(), "");

  ++g.Form.WideMap[g.Form.CellIndex(0, 0)];
  EXPECT_NE(g.Consistency(), "");
  --g.Form.WideMap[g.Form.CellIndex(0, 0)];

  // A mark left behind by a take-back that forgot it.
  g.Form.MapDelta = 1;
  g.Form.MarkNeighbourhood(9, 9);
  EXPECT_NE(g.Consistency(), "");
  g.Form.MapDelta = -1;
  g.Form.MarkNeighbourhood(9, 9);
  g.Form.MapDelta = 1;
  ASSERT_EQ(g.Consistency(), "");

  // A cell changed behind the log's back: the dot counts still agree.
  g.Form.Board[g.Form.CellIndex(6, 6)] = 2;
  g.Form.Board[g.Form.CellIndex(5, 7)] = 1;
  EXPECT_NE(g.Consistency(), "");
  g.Form.Board[g.Form.CellIndex(6, 6)] = 1;
  g.Form.Board[g.Form.CellIndex(5, 7)] = 2;

  g.Form.TakeBack();
  thinking.Restore();
  EXPECT_EQ(g.Consistency(), "");
}

// A search that starts below another's trial moves, as a copy made in the middle of a
// search does, is measured from its own root: no fault where there is none, and a stray
// mark still seen.
TEST(TakeBack, ConsistencyCheckFromARootAboveTrialMoves) {
  fixture::Game g;
  g.PlayPicture("1 . 2 / . 1 .", 5, 5);
  ThinkingGuard thinking(g.Form);
  StartSearchMaps(g.Form);
  ASSERT_EQ(TrialMove(g.Form, g.Form.CellIndex(9, 9)), 1);
  g.Form.BuildCandidateMaps();
  g.Form.SnapshotMapsForCheck();
  ASSERT_EQ(TrialMove(g.Form, g.Form.CellIndex(4, 8)), 1);
  ASSERT_EQ(g.Form.ChangeLogsInUse, 2U);
  EXPECT_EQ(g.Consistency(), "");

  ++g.Form.NarrowMap[g.Form.CellIndex(12, 12)];
  EXPECT_NE(g.Consistency(), "");
  --g.Form.NarrowMap[g.Form.CellIndex(12, 12)];

  g.Form.TakeBack();
  EXPECT_EQ(g.Consistency(), "");
  g.Form.TakeBack();
  thinking.Restore();
  EXPECT_EQ(g.Consistency(), "");
}

// ---- Showing the last move -----------------------------------------------------------

// Notes how far the drawing and the waits had got at each refresh of the board image.
struct RefreshProbe : vcl::TView {
  explicit RefreshProbe(fixture::Game& game) : G(game) { G.Form.image1.SetView(this); }
  ~RefreshProbe() override { G.Form.image1.SetView(nullptr); }
  void Changed() override { Seen.push_back({G.BoardCanvas().Ops.size(), G.Host.Events.size()}); }
  fixture::Game& G;
  std::vector<std::pair<std::size_t, std::size_t>> Seen;
};

TEST(ShowLastMove, BlinksThreeTimes) {
  fixture::Game g;
  g.Play({{3, 4, 1}, {7, 9, 2}});
  auto& canvas = g.BoardCanvas();
  canvas.Ops.clear();
  g.Host.Events.clear();
  canvas.Brush.Color = 0x123456;
  const Position before = Take(g.Form);
  const MenuState menus = Menus(g.Form);

  std::vector<std::pair<std::size_t, std::size_t>> seen;
  {
    RefreshProbe probe(g);
    g.Form.N22.Click();
    seen = probe.Seen;
  }

  const int x = g.Form.Margin + 9 * g.Form.CellStep;
  const int y = g.Form.Margin + 7 * g.Form.CellStep;
  const int r = g.Form.UserInfo.DotRadius;
  const vcl::TColor red = g.Form.UserInfo.PlayerColor[2];
  ASSERT_EQ(canvas.Ops.size(), 7u); // six blink steps and the dot drawn again
  for (std::size_t i = 0; i < canvas.Ops.size(); ++i) {
    const auto& op = canvas.Ops[i];
    SCOPED_TRACE("op " + std::to_string(i));
    EXPECT_EQ(op.Op, headless::CanvasOp::Ellipse);
    EXPECT_EQ(op.X1, x - r);
    EXPECT_EQ(op.Y1, y - r);
    EXPECT_EQ(op.X2, x + r);
    EXPECT_EQ(op.Y2, y + r);
    EXPECT_EQ(op.BrushColor, i % 2 == 0 && i < 6 ? vcl::clYellow : red);
  }
  ASSERT_EQ(g.Host.Events.size(), 6u);
  for (const auto& e : g.Host.Events) {
    EXPECT_EQ(e.Op, headless::Event::Sleep);
    EXPECT_EQ(e.Ms, 300);
  }
  // Each step is on the screen before its wait begins.
  const std::vector<std::pair<std::size_t, std::size_t>> expected = {{1, 0}, {2, 1}, {3, 2},
                                                                     {4, 3}, {5, 4}, {6, 5}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(canvas.Brush.Color, 0x123456u);
  EXPECT_EQ(Take(g.Form), before) << Diff(before, Take(g.Form));
  EXPECT_EQ(Menus(g.Form), menus);
}

TEST(ShowLastMove, NothingWithoutAMove) {
  fixture::Game g;
  g.Play({{3, 4, 1}});
  g.Form.StepBack();
  g.BoardCanvas().Ops.clear();
  g.Host.Events.clear();
  g.Form.N22Click();
  EXPECT_TRUE(g.BoardCanvas().Ops.empty());
  EXPECT_TRUE(g.Host.Events.empty());
}

TEST(ShowLastMove, FiveInARowRedrawsAfterACross) {
  struct Case {
    const char* Name;
    std::vector<fixture::Move> Moves;
    bool Replayed;
  };
  const Case cases[] = {
      {"last move a cross", {{3, 4, 1}, {5, 5, 2}, {7, 9, 1}}, true},
      {"last move a ring", {{3, 4, 1}, {7, 9, 2}}, false},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.Name);
    fixture::Game g(KindLines, 15, 5);
    g.Play(tc.Moves);
    g.BoardCanvas().Ops.clear();
    const Position before = Take(g.Form);
    const MenuState menus = Menus(g.Form);
    g.Form.N22Click();
    bool cleared = false;
    for (const auto& op : g.BoardCanvas().Ops) {
      cleared = cleared || op.Op == headless::CanvasOp::FillRect;
    }
    EXPECT_EQ(cleared, tc.Replayed);
    EXPECT_EQ(Take(g.Form), before) << Diff(before, Take(g.Form));
    EXPECT_EQ(g.Form.MovesRecorded, tc.Moves.size());
    EXPECT_EQ(Menus(g.Form), menus);
    EXPECT_EQ(g.Consistency(), "");
  }
}

TEST(ShowLastMove, CaughtDotKeepsItsCentreMark) {
  fixture::Game g;
  g.PlayPicture(". 1 . / 1 . 1 / . 1 .", 5, 5);
  g.Play({{6, 6, 2}});
  ASSERT_EQ(g.Cell(6, 6), 2 | FlagEnclosed);
  g.BoardCanvas().Ops.clear();
  const int refreshes = g.Form.image1.RefreshCount();

  g.Form.N22Click();
  const auto& ops = g.BoardCanvas().Ops;
  ASSERT_FALSE(ops.empty());
  const int x = g.Form.Margin + 6 * g.Form.CellStep;
  const int y = x;
  const int h = g.Form.UserInfo.DotRadius / 2;
  EXPECT_EQ(ops.back().Op, headless::CanvasOp::Ellipse);
  EXPECT_EQ(ops.back().BrushColor, vcl::clWhite);
  EXPECT_EQ(ops.back().X1, x - h);
  EXPECT_EQ(ops.back().Y1, y - h);
  EXPECT_EQ(ops.back().X2, x + h);
  EXPECT_EQ(ops.back().Y2, y + h);
  EXPECT_EQ(g.Form.image1.RefreshCount(), refreshes + 7);
}

} // namespace
