// The bounded search against the reference: on seeded positions of both games, boards
// of 4 to 64 lines and every level each board allows, the computer's move with the
// bounded search, on one thread and on several, must be the reference's move, with the
// same random draws and the same state after it, down to the candidate maps and the
// progress text.
//
// GORVEL_DIFF_SCALE multiplies the number of positions (1 by default; the long run
// documented in README uses 50), GORVEL_DIFF_SEED moves the seeds, GORVEL_DIFF_BUDGET
// multiplies the trial moves the reference may make on one position (and lets the
// middle games of the largest boards at their highest levels in), GORVEL_DIFF_THREADS
// gives the parallel search that many threads on every position in place of a count
// drawn from the test's list.

#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using fixture::Game;

namespace {

// Trial moves of the reference search beyond which a position counts as too slow for it.
constexpr std::uint64_t NodeBudget = 150000;

// The sanitizer builds and a build without optimisation are many times slower: they run
// a tenth of the positions.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__OPTIMIZE__)
constexpr bool SlowBuild = true;
#else
constexpr bool SlowBuild = false;
#endif
constexpr int Share = SlowBuild ? 10 : 1;

// The part of a table a run compares: one position in Share, with the reference's budget
// divided by BudgetShare.
struct Portion {
  int Share = ::Share;
  std::uint64_t BudgetShare = 1;
};

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

int Below(std::mt19937& rng, int n) {
  return static_cast<int>((static_cast<std::uint64_t>(rng()) * static_cast<std::uint64_t>(n)) >>
                          32);
}

// Everything a computer move leaves behind that the next command could see.
struct Outcome {
  fixture::Position Game;
  std::uint16_t MovesRecorded = 0;
  std::vector<std::pair<std::uint8_t, std::uint16_t>> List;
  std::mt19937 Rng;
  std::vector<std::uint8_t> Wide;
  std::vector<std::uint8_t> Narrow;
  std::uint16_t CandidateCount = 0;
  std::uint16_t VariantsDone = 0;
  std::string Status;
  std::vector<std::string> Messages;
  std::vector<bool> Menus;
  vcl::TCursor Cursor{};
  bool EditMode = false;
  bool Thinking = false;
  std::uint8_t Depth = 0;

  explicit Outcome(const fixture::Game& g)
      : Game(fixture::TakePosition(g.Form)), MovesRecorded(g.Form.MovesRecorded), Rng(g.Form.Rng),
        Wide(g.Form.WideMap), Narrow(g.Form.NarrowMap), CandidateCount(g.Form.CandidateCount),
        VariantsDone(g.Form.VariantsDone), Status(g.Form.StatusBar1.SimpleText()),
        Messages(g.Host.Messages), Cursor(g.Form.image1.Cursor()), EditMode(g.Form.EditMode),
        Thinking(g.Form.Thinking), Depth(g.Form.Depth) {
    const TForm1& f = g.Form;
    for (int i = 0; i < f.MovesRecorded; ++i) {
      List.emplace_back(f.Moves[i].Player, f.Moves[i].Index);
    }
    for (const vcl::TMenuItem* item :
         {&f.N1, &f.N2, &f.N10, &f.N18, &f.N19, &f.N20, &f.N21, &f.N22, &f.N23, &f.N24, &f.N28}) {
      Menus.push_back(item->Enabled());
    }
  }

  // Empty when equal, else what differs.
  std::string Diff(const Outcome& got) const {
    std::string out = fixture::Diff(Game, got.Game);
    const auto note = [&out](bool same, const char* what) {
      if (!same) {
        out += std::string(what) + "; ";
      }
    };
    note(MovesRecorded == got.MovesRecorded, "moves recorded");
    note(List == got.List, "move list");
    note(Rng == got.Rng, "generator");
    note(Wide == got.Wide && Narrow == got.Narrow, "candidate maps");
    note(CandidateCount == got.CandidateCount, "candidate count");
    note(VariantsDone == got.VariantsDone, "variants done");
    note(Status == got.Status, "status text");
    note(Messages == got.Messages, "messages");
    note(Menus == got.Menus, "menus");
    note(Cursor == got.Cursor, "cursor");
    note(EditMode == got.EditMode && Thinking == got.Thinking && Depth == got.Depth, "flags");
    return out;
  }
};

struct Setting {
  std::uint8_t Kind;
  int BoardMax;
  int Level;
  int MinMoves, MaxMoves; // random dots before the computer's move
  int Positions;          // at scale 1
  // At least this many compared at scale 1, and with root candidates of different values
  // (about a quarter of what the default seeds give, so that other seeds pass too: a
  // setting must not fall away unnoticed).
  int LeastCompared, LeastContested;
  // Trial moves the reference may make on one position before it counts as too slow.
  std::uint64_t Budget = NodeBudget;
  // Five-in-a-row: dots that would complete a row go elsewhere, so that crowded boards
  // full of open rows are reached; and all dots within the top left Span x Span cells
  // (0: anywhere).
  bool Crowded = false;
  int Span = 0;
  // Five-in-a-row: tries to find a dot that leaves its side no more cells to complete a
  // row than before, so that fewer rows stand open (0: any dot).
  int QuietTries = 0;
};

std::ostream& operator<<(std::ostream& out, const Setting& s) {
  return out << (s.Kind == KindLines ? "five-in-a-row " : "dots ") << s.BoardMax + 1
             << " lines level " << s.Level;
}

// Boards of 4 to 64 lines at every level the board allows, as far as the reference is
// quick there; early, middle and nearly full boards; both games. Most dots go next to
// one of their own, so chains close and capture, dots are caught in enemy areas and
// five-in-a-row gets rows to complete and block.
const Setting Settings[] = {
    {KindDots, 3, 2, 2, 14, 300, 75, 74},   {KindDots, 3, 4, 6, 14, 300, 75, 74},
    {KindDots, 3, 6, 9, 14, 200, 50, 49},   {KindDots, 3, 8, 10, 14, 150, 37, 36},
    {KindDots, 4, 3, 3, 22, 300, 75, 75},   {KindDots, 5, 4, 18, 34, 100, 17, 17},
    {KindDots, 6, 5, 30, 47, 60, 7, 7},     {KindDots, 6, 6, 36, 47, 50, 6, 6},
    {KindDots, 7, 2, 4, 60, 300, 74, 74},   {KindDots, 7, 3, 20, 62, 100, 23, 22},
    {KindDots, 8, 4, 60, 79, 60, 9, 9},     {KindDots, 9, 5, 80, 98, 40, 4, 3},
    {KindDots, 10, 2, 5, 110, 200, 50, 50}, {KindDots, 12, 3, 4, 40, 40, 5, 4},
    {KindDots, 15, 2, 5, 250, 50, 8, 8},    {KindDots, 15, 3, 4, 40, 40, 5, 5},
    {KindDots, 15, 4, 232, 254, 8, 1, 1},   {KindDots, 24, 3, 4, 30, 12, 1, 1},
    {KindDots, 40, 2, 10, 60, 10, 2, 2},    {KindDots, 63, 2, 10, 60, 8, 2, 2},
    {KindDots, 63, 3, 4, 24, 8, 1, 1},      {KindLines, 3, 2, 2, 10, 300, 65, 63},
    {KindLines, 3, 5, 6, 14, 200, 31, 28},  {KindLines, 3, 8, 9, 14, 200, 34, 4},
    {KindLines, 4, 3, 3, 16, 300, 53, 50},  {KindLines, 5, 4, 10, 30, 100, 8, 7},
    {KindLines, 6, 5, 20, 44, 60, 1, 1},    {KindLines, 7, 2, 3, 40, 300, 42, 39},
    {KindLines, 8, 3, 3, 16, 60, 2, 1},     {KindLines, 9, 4, 30, 90, 40, 0, 0},
    {KindLines, 14, 2, 3, 24, 80, 4, 3},    {KindLines, 14, 3, 3, 10, 40, 2, 2},
    {KindLines, 15, 4, 2, 5, 20, 0, 0},     {KindLines, 30, 2, 3, 16, 30, 2, 1},
    {KindLines, 63, 2, 4, 20, 10, 1, 0},    {KindLines, 63, 3, 4, 12, 6, 0, 0},
};

// The deepest levels: the smallest boards, which alone allow level 7, and level 6 of
// five-in-a-row.
const Setting DeepSettings[] = {
    {KindDots, 2, 3, 2, 6, 150, 37, 37},  {KindDots, 2, 5, 2, 7, 150, 37, 37},
    {KindDots, 2, 7, 2, 7, 150, 37, 37},  {KindDots, 3, 3, 3, 14, 150, 37, 37},
    {KindDots, 3, 5, 7, 14, 150, 37, 37}, {KindDots, 3, 7, 10, 14, 100, 25, 24},
    {KindLines, 2, 3, 2, 6, 150, 35, 34}, {KindLines, 2, 5, 2, 7, 150, 35, 3},
    {KindLines, 2, 7, 2, 7, 150, 36, 3},  {KindLines, 3, 3, 3, 14, 150, 30, 28},
    {KindLines, 3, 7, 9, 14, 100, 17, 2}, {KindLines, 5, 6, 18, 34, 40, 2, 2},
};

// Five-in-a-row at the highest levels of the larger boards and at level 3 on the largest,
// where the reference takes seconds to hours on an open board: crowded boards full of
// rows to complete and block, where it is quick enough, and open ones where it is not
// too slow; on 64 lines the dots keep to a corner, where the candidates are few.
const Setting HighLevels[] = {
    {KindLines, 9, 4, 15, 80, 16, 4, 2, 3000000, true},
    {KindLines, 9, 5, 40, 80, 16, 4, 2, 3000000, true},
    {KindLines, 14, 4, 90, 200, 16, 4, 2, 3000000, true},
    {KindLines, 15, 4, 100, 220, 16, 4, 2, 3000000, true},
    {KindLines, 63, 3, 4, 30, 16, 4, 2, 3000000, true, 12},
    {KindLines, 14, 4, 20, 80, 16, 1, 1, 3000000},
    {KindLines, 9, 4, 30, 80, 16, 1, 1, 3000000, true, 0, 6},
    {KindLines, 9, 5, 40, 80, 16, 1, 1, 3000000, true, 0, 6},
    {KindLines, 15, 4, 100, 220, 16, 1, 1, 3000000, true, 0, 6},
};

// Middle games of the largest boards at their highest levels, where the reference is
// slow: only with a budget far above the default (README: the long run).
const Setting MiddleGames[] = {
    {KindDots, 15, 4, 20, 80, 4, 1, 1},
    {KindDots, 9, 5, 20, 50, 4, 1, 1},
    {KindLines, 14, 4, 6, 30, 4, 1, 0},
    {KindLines, 9, 4, 6, 30, 4, 1, 0},
};

// Five-in-a-row: the empty cells of board where a dot of player would complete a row.
int RowCells(const TForm1& f, const std::vector<std::uint8_t>& board, std::uint8_t player) {
  const int width = f.BoardMax + 1;
  lines::TRowView view = f.RowView();
  view.Board = board.data();
  int cells = 0;
  for (int i = 0; f.GameKind == KindLines && i <= f.LastIndex; ++i) {
    cells += board[i] == 0 && lines::CompletesRow(view, i / width, i % width, player);
  }
  return cells;
}

int RowCells(const TForm1& f, std::uint8_t player) {
  return RowCells(f, f.Board, player);
}

// Plays seeded random dots in edit mode; false when the game ended on the way.
bool PlayRandom(Game& g, std::mt19937& rng, int moves, const Setting& s) {
  TForm1& f = g.Form;
  const int width = f.BoardMax + 1;
  std::vector<std::uint16_t> near;
  std::vector<std::uint16_t> empty;
  for (int m = 0; m < moves; ++m) {
    if (f.GameOver()) {
      return false;
    }
    const int player = 1 + Below(rng, 2);
    near.clear();
    empty.clear();
    for (int i = 0; i <= f.LastIndex; ++i) {
      const int r = i / width;
      const int c = i % width;
      if (f.Board[i] != 0 || (s.Span > 0 && (r >= s.Span || c >= s.Span))) {
        continue;
      }
      if (s.Crowded && lines::CompletesRow(f.RowView(), r, c, static_cast<std::uint8_t>(player))) {
        continue;
      }
      empty.push_back(static_cast<std::uint16_t>(i));
      bool own = false;
      for (int d = 0; d < 9 && !own; ++d) {
        const int nr = r + d / 3 - 1;
        const int nc = c + d % 3 - 1;
        own = nr >= 0 && nr < width && nc >= 0 && nc < width && f.Board[nr * width + nc] == player;
      }
      if (own) {
        near.push_back(static_cast<std::uint16_t>(i));
      }
    }
    if (empty.empty()) {
      // A crowded board ends where no dot of this side can go without a row.
      return s.Crowded && !f.GameOver();
    }
    const auto& from = !near.empty() && Below(rng, 4) != 0 ? near : empty;
    std::uint16_t cell = from[static_cast<std::size_t>(Below(rng, int(from.size())))];
    const auto side = static_cast<std::uint8_t>(player);
    const int open = s.QuietTries > 0 ? RowCells(f, f.Board, side) : 0;
    for (int t = 1; t < s.QuietTries; ++t) {
      std::vector<std::uint8_t> after = f.Board;
      after[cell] = side;
      if (RowCells(f, after, side) <= open) {
        break;
      }
      cell = from[static_cast<std::size_t>(Below(rng, int(from.size())))];
    }
    g.Play({{cell / width, cell % width, player}});
  }
  return !f.GameOver();
}

// Builds the position of one seed: the same dots every time it is called.
std::unique_ptr<Game> Position(const Setting& s, std::uint32_t seed, bool& usable) {
  std::mt19937 rng(seed);
  const int lineLength = 3 + Below(rng, 4);
  auto g = std::make_unique<Game>(s.Kind, s.BoardMax, lineLength);
  TForm1& f = g->Form;
  f.SetLevel(static_cast<std::uint8_t>(s.Level));
  const int moves = s.MinMoves + Below(rng, s.MaxMoves - s.MinMoves + 1);
  usable = PlayRandom(*g, rng, moves, s) && f.MovesPlayed >= 2;
  // On a crowded board the side to move can often complete a row at once: only the
  // candidates before that cell are searched. Half of those boards get one more dot of
  // that side, one that completes nothing, when the other side has no row of its own to
  // complete: then the other side is to move and must block.
  const std::uint8_t mover = f.Player;
  if (usable && s.Crowded && Below(rng, 2) == 0 && RowCells(f, mover) > 0 &&
      RowCells(f, NextPlayer[mover]) == 0) {
    const int width = f.BoardMax + 1;
    for (int i = 0; i <= f.LastIndex; ++i) {
      if (f.Board[i] == 0 && !lines::CompletesRow(f.RowView(), i / width, i % width, mover)) {
        g->Play({{i / width, i % width, mover}});
        break;
      }
    }
    usable = !f.GameOver();
  }
  f.Randomize(seed * 7 + 3);
  return g;
}

// The root values the bounded search tells, in the order it decides them, held against
// the reference's exact ones: from the best so far on a value must be exact; below it a
// bound from above will do, and in five-in-a-row from DotValue on (where the loop ends)
// one from below.
struct RootValues {
  std::vector<std::pair<std::uint16_t, std::int64_t>> Told;

  std::function<void(std::uint16_t, std::int64_t)> Observer() {
    return [this](std::uint16_t cell, std::int64_t value) { Told.emplace_back(cell, value); };
  }

  std::string Against(const std::map<std::uint16_t, std::int64_t>& exact, std::uint8_t kind,
                      std::int64_t dotValue) const {
    std::int64_t best = std::numeric_limits<std::int64_t>::min();
    std::ostringstream out;
    for (const auto& [cell, value] : Told) {
      const auto it = exact.find(cell);
      if (it == exact.end()) {
        out << "cell " << cell << " is not the reference's; ";
        continue;
      }
      const std::int64_t truth = it->second;
      const bool ok = value < best                             ? truth <= value
                      : kind == KindLines && value >= dotValue ? truth >= value
                                                               : truth == value;
      if (!ok) {
        out << "cell " << cell << ": " << value << " where the reference has " << truth
            << " (best so far " << best << "); ";
      }
      best = std::max(best, value);
    }
    return out.str();
  }
};

// What the comparisons of a table reached.
struct Tally {
  int Compared = 0;
  int Skipped = 0;
  int Captures = 0;
  int Lines = 0;
  // Five-in-a-row: the side to move had a row of the other side to block.
  int Blocks = 0;
  int MoreThreadsThanCandidates = 0;
  int HardwareThreads = 0;
};

int Hardware() {
  return std::max(2, static_cast<int>(std::thread::hardware_concurrency()));
}

// Compares the searches on every position of the settings, the parallel search with one
// of the thread counts, and counts per setting.
void Compare(const Setting* begin, const Setting* end, const std::vector<int>& threadCounts,
             Tally& all, Portion portion = {}) {
  const int share = portion.Share;
  const int scale = EnvNumber("GORVEL_DIFF_SCALE", 1);
  const int threads = EnvNumber("GORVEL_DIFF_THREADS", 0);
  const auto base = static_cast<std::uint32_t>(EnvNumber("GORVEL_DIFF_SEED", 0)) * 1000003u;
  const auto budgetScale =
      static_cast<std::uint64_t>(std::max(1, EnvNumber("GORVEL_DIFF_BUDGET", 1)));
  for (const Setting* setting = begin; setting != end; ++setting) {
    const Setting& s = *setting;
    const std::uint64_t budget = s.Budget * budgetScale / portion.BudgetShare;
    SCOPED_TRACE(testing::Message() << s);
    const int positions = (s.Positions * scale + share - 1) / share;
    int compared = 0;
    int contested = 0;
    for (int n = 0; n < positions; ++n) {
      const std::uint32_t seed =
          base + static_cast<std::uint32_t>(n) * 2654435761u +
          static_cast<std::uint32_t>(s.BoardMax * 131 + s.Level * 7 + s.Kind);
      bool usable = false;
      auto reference = Position(s, seed, usable);
      if (!usable) {
        continue;
      }
      auto bounded = Position(s, seed, usable);
      auto parallel = Position(s, seed, usable);
      reference->Form.Search.Exhaustive = true;
      bounded->Form.Search.Exhaustive = false;
      bounded->Form.Search.Threads = 1;
      parallel->Form.Search.Exhaustive = false;
      parallel->Form.Search.Threads =
          threads > 0 ? threads : threadCounts[seed % threadCounts.size()];
      const int scoreBefore = reference->Form.UserInfo.Score[1] + reference->Form.UserInfo.Score[2];
      const bool mustBlock = RowCells(reference->Form, reference->Form.Opponent) > 0;
      // A position where the reference takes long is left out: it stops the reference
      // after so many trial moves, which a quick search never reaches.
      TForm1& slow = reference->Form;
      reference->Host.ProcessMessagesHook = [&slow, budget] {
        if (slow.Search.NodeCount >= budget) {
          slow.N19Click();
        }
      };
      std::set<std::int64_t> values;
      std::map<std::uint16_t, std::int64_t> exact;
      reference->Form.RootValueObserver = [&](std::uint16_t cell, std::int64_t value) {
        values.insert(value);
        exact[cell] = value;
      };
      reference->Form.ComputerMove();
      reference->Form.RootValueObserver = nullptr;
      if (reference->Form.StopRequested) {
        ++all.Skipped;
        continue;
      }
      RootValues boundedValues;
      RootValues parallelValues;
      bounded->Form.RootValueObserver = boundedValues.Observer();
      parallel->Form.RootValueObserver = parallelValues.Observer();
      bounded->Form.ComputerMove();
      parallel->Form.ComputerMove();
      const std::int64_t dotValue = reference->Form.DotValue;
      ASSERT_EQ(boundedValues.Against(exact, s.Kind, dotValue), "") << "seed " << seed;
      ASSERT_EQ(parallelValues.Against(exact, s.Kind, dotValue), "")
          << "seed " << seed << " threads " << parallel->Form.Search.Threads;
      const Outcome expected(*reference);
      ASSERT_EQ(expected.Diff(Outcome(*bounded)), "") << "seed " << seed;
      ASSERT_EQ(expected.Diff(Outcome(*parallel)), "")
          << "seed " << seed << " threads " << parallel->Form.Search.Threads;
      ASSERT_EQ(bounded->Consistency(), "");
      ASSERT_EQ(parallel->Consistency(), "");
      EXPECT_LE(bounded->Form.Search.NodeCount, reference->Form.Search.NodeCount);
      ++compared;
      contested += values.size() >= 2 ? 1 : 0;
      const TForm1& f = reference->Form;
      all.Captures += f.UserInfo.Score[1] + f.UserInfo.Score[2] > scoreBefore ? 1 : 0;
      all.Lines += f.LineMade ? 1 : 0;
      all.Blocks += mustBlock ? 1 : 0;
      all.MoreThreadsThanCandidates += parallel->Form.Search.Threads > f.CandidateCount ? 1 : 0;
      all.HardwareThreads += parallel->Form.Search.Threads == Hardware() ? 1 : 0;
    }
    // The least numbers are calibrated on the default seeds, the positions ./test.sh
    // runs; other seeds can leave a small setting with none and still be sound.
    if (std::getenv("GORVEL_DIFF_SEED") == nullptr) {
      EXPECT_GE(compared, s.LeastCompared * scale / share) << "positions compared";
      EXPECT_GE(contested, s.LeastContested * scale / share)
          << "positions with root candidates of different values";
    }
    if (std::getenv("GORVEL_DIFF_VERBOSE") != nullptr) {
      std::cout << s << ": " << compared << " of " << positions << " compared, " << contested
                << " with different root values\n";
    }
    all.Compared += compared;
  }
}

} // namespace

TEST(BoundedSearch, SameMoveAsTheReference) {
  const int scale = EnvNumber("GORVEL_DIFF_SCALE", 1);
  Tally all;
  Compare(std::begin(Settings), std::end(Settings), {2, 3, 4}, all);
  // The positions must reach what the cut-offs are about, not only quiet boards.
  EXPECT_GE(all.Compared, 3000 * scale / Share);
  EXPECT_GT(all.Captures, 200 * scale / Share);
  EXPECT_GT(all.Lines, 60 * scale / Share);
  std::cout << "compared " << all.Compared << " positions (" << all.Skipped
            << " left out as slow for the reference), " << all.Captures << " moves capturing, "
            << all.Lines << " completing a row\n";
}

TEST(BoundedSearch, SameMoveAsTheReferenceAtTheDeepestLevels) {
  Tally all;
  // Also as many workers as the machine has threads, and more than these boards have
  // candidates.
  Compare(std::begin(DeepSettings), std::end(DeepSettings), {2, 3, 4, Hardware(), 100}, all);
  if (EnvNumber("GORVEL_DIFF_THREADS", 0) <= 0) {
    EXPECT_GT(all.MoreThreadsThanCandidates, 0);
    EXPECT_GT(all.HardwareThreads, 0);
  }
  std::cout << "compared " << all.Compared << " positions (" << all.Skipped
            << " left out as slow for the reference), " << all.MoreThreadsThanCandidates
            << " with more threads than candidates, " << all.HardwareThreads
            << " with a thread for each hardware thread\n";
}

TEST(BoundedSearch, SameMoveAsTheReferenceAtHighLevelsOfFiveInARow) {
  Tally all;
  // Most of the reference's time here goes to the positions it is too slow for, each of
  // which takes the whole budget before it is left out. A slow build compares a quarter
  // of the positions with a thirtieth of the budget: more positions than a tenth with all
  // of it, in a fraction of the time; the costliest are the normal build's.
  const Portion portion = SlowBuild ? Portion{4, 30} : Portion{};
  Compare(std::begin(HighLevels), std::end(HighLevels), {2, 3, 4, Hardware()}, all, portion);
  // Rows to block, not only quiet boards.
  EXPECT_GT(all.Blocks, 5 / portion.Share);
  std::cout << "compared " << all.Compared << " positions (" << all.Skipped
            << " left out as slow for the reference), " << all.Blocks << " with a row to block\n";
}

TEST(BoundedSearch, SameMoveAsTheReferenceInMiddleGames) {
  if (EnvNumber("GORVEL_DIFF_BUDGET", 1) <= 1) {
    GTEST_SKIP() << "only with GORVEL_DIFF_BUDGET (README: the long run)";
  }
  Tally all;
  Compare(std::begin(MiddleGames), std::end(MiddleGames), {2, 3, 4, Hardware()}, all);
  std::cout << "compared " << all.Compared << " positions (" << all.Skipped
            << " left out as slow for the reference)\n";
}
