// Trial moves as the search plays them: MakeMove with Thinking set, then TakeBack, on
// crowded boards of both games. Reports trial moves per second.

#include "game/EditModeGuard.h"
#include "game/ThinkingGuard.h"
#include "support/Fixture.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

namespace {

int Below(std::mt19937& rng, int n) {
  return static_cast<int>((static_cast<std::uint64_t>(rng()) * static_cast<std::uint64_t>(n)) >>
                          32);
}

std::vector<std::uint16_t> EmptyCells(const TForm1& f) {
  std::vector<std::uint16_t> cells;
  for (int i = 0; i <= f.LastIndex; ++i) {
    if (f.Board[i] == 0) {
      cells.push_back(static_cast<std::uint16_t>(i));
    }
  }
  return cells;
}

// A 16-line dots game filled to about three quarters by seeded random play; most dots go
// next to one of their own, so chains close and capture as in a real game.
std::unique_ptr<fixture::Game> CrowdedDots() {
  auto g = std::make_unique<fixture::Game>(KindDots, 15);
  TForm1& f = g->Form;
  std::mt19937 rng(2024);
  const EditModeGuard editing(f.EditMode);
  for (int move = 0; move < 190; ++move) {
    const int player = 1 + Below(rng, 2);
    std::vector<std::uint16_t> choice;
    for (const std::uint16_t cell : EmptyCells(f)) {
      std::int8_t r = 0;
      std::int8_t c = 0;
      f.CellOf(cell, r, c);
      for (int d = 0; d < 9; ++d) {
        const auto nr = static_cast<std::int8_t>(r + d / 3 - 1);
        const auto nc = static_cast<std::int8_t>(c + d % 3 - 1);
        if (f.OnBoard(nr, nc) && f.Board[f.CellIndex(nr, nc)] == player) {
          choice.push_back(cell);
          break;
        }
      }
    }
    if (choice.empty() || Below(rng, 4) == 0) {
      choice = EmptyCells(f);
    }
    if (choice.empty()) {
      break;
    }
    std::int8_t r = 0;
    std::int8_t c = 0;
    f.CellOf(choice[static_cast<std::size_t>(Below(rng, static_cast<int>(choice.size())))], r, c);
    f.MakeMove(r, c, PlayerButton[player]);
  }
  return g;
}

// A 16-line five-in-a-row board filled to about two thirds without a finished row.
std::unique_ptr<fixture::Game> CrowdedLines() {
  auto g = std::make_unique<fixture::Game>(KindLines, 15, 5);
  TForm1& f = g->Form;
  std::mt19937 rng(2024);
  const EditModeGuard editing(f.EditMode);
  for (int tries = 0; tries < 2000 && f.MovesPlayed < 170; ++tries) {
    const std::vector<std::uint16_t> empty = EmptyCells(f);
    const std::uint16_t cell = empty[static_cast<std::size_t>(Below(rng, int(empty.size())))];
    std::int8_t r = 0;
    std::int8_t c = 0;
    f.CellOf(cell, r, c);
    // Try the dot as a search would, and keep it only if it finishes nothing.
    bool line = false;
    {
      const ThinkingGuard trial(f);
      f.MakeMove(r, c, PlayerButton[f.Player]);
      line = f.LineMade;
      f.TakeBack();
    }
    if (!line) {
      f.MakeMove(r, c, PlayerButton[f.Player]);
    }
  }
  return g;
}

void RunTrials(benchmark::State& state, fixture::Game& g) {
  TForm1& f = g.Form;
  ThinkingGuard thinking(f);
  f.BuildCandidateMaps();
  const std::vector<std::uint16_t> cells = EmptyCells(f);
  std::size_t next = 0;
  std::int64_t trials = 0;
  for (auto _ : state) {
    std::int8_t r = 0;
    std::int8_t c = 0;
    f.CellOf(cells[next], r, c);
    f.MakeMove(r, c, PlayerButton[f.Player]);
    benchmark::DoNotOptimize(f.MoveValue);
    f.TakeBack();
    next = next + 1 == cells.size() ? 0 : next + 1;
    ++trials;
  }
  thinking.Restore();
  state.counters["trials/s"] =
      benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
  state.counters["empty"] = static_cast<double>(cells.size());
}

// Two plies deep: each reply is made and taken back under the first trial dot, as the
// search's inner loop does.
void RunNestedTrials(benchmark::State& state, fixture::Game& g) {
  TForm1& f = g.Form;
  ThinkingGuard thinking(f);
  f.BuildCandidateMaps();
  const std::vector<std::uint16_t> cells = EmptyCells(f);
  std::size_t outer = 0;
  std::int64_t trials = 0;
  for (auto _ : state) {
    std::int8_t r = 0;
    std::int8_t c = 0;
    f.CellOf(cells[outer], r, c);
    f.MakeMove(r, c, PlayerButton[f.Player]);
    ++trials;
    for (std::size_t k = 1; k <= 8; ++k) {
      const std::uint16_t reply = cells[(outer + k * 7) % cells.size()];
      if (f.Board[reply] != 0) {
        continue;
      }
      f.CellOf(reply, r, c);
      f.MakeMove(r, c, PlayerButton[f.Player]);
      benchmark::DoNotOptimize(f.MoveValue);
      f.TakeBack();
      ++trials;
    }
    f.TakeBack();
    outer = outer + 1 == cells.size() ? 0 : outer + 1;
  }
  thinking.Restore();
  state.counters["trials/s"] =
      benchmark::Counter(static_cast<double>(trials), benchmark::Counter::kIsRate);
}

void BM_TrialDots16(benchmark::State& state) {
  static const auto g = CrowdedDots();
  RunTrials(state, *g);
}
void BM_TrialDots16Nested(benchmark::State& state) {
  static const auto g = CrowdedDots();
  RunNestedTrials(state, *g);
}
void BM_TrialLines16(benchmark::State& state) {
  static const auto g = CrowdedLines();
  RunTrials(state, *g);
}
void BM_TrialLines16Nested(benchmark::State& state) {
  static const auto g = CrowdedLines();
  RunNestedTrials(state, *g);
}

BENCHMARK(BM_TrialDots16);
BENCHMARK(BM_TrialDots16Nested);
BENCHMARK(BM_TrialLines16);
BENCHMARK(BM_TrialLines16Nested);

} // namespace

BENCHMARK_MAIN();
