// The dots rules at the speed the computer's search needs them: long games replayed
// through PlaceDot with Thinking set, so that nothing is drawn and every change is logged.

#include "dots/DotsSupport.h"
#include "game/ThinkingGuard.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <utility>
#include <vector>

namespace {

struct RecordedGame {
  std::vector<fixture::Move> Moves;
  std::array<std::uint16_t, 3> FinalScore{};
  int Captures = 0;
};

// A whole game to a full board, from a seeded generator that prefers cells where a loop
// may close, so that it captures a lot.
RecordedGame Generate(int boardMax, std::uint32_t seed) {
  fixture::Game g(KindDots, boardMax);
  g.BoardCanvas().Recording = false;
  g.Form.Randomize(seed);
  g.Form.EditMode = true;
  RecordedGame game;
  int turn = 0;
  for (;;) {
    const dots_test::Rc cell = dots_test::RandomFreeCell(g, turn, 1);
    if (cell.first < 0) {
      break;
    }
    const int player = g.Form.Player;
    g.Form.PlaceDot(static_cast<std::int8_t>(cell.first), static_cast<std::int8_t>(cell.second),
                    PlayerButton[player]);
    game.Moves.push_back({cell.first, cell.second, player});
    game.Captures += g.Form.MoveValue != 0 ? 1 : 0;
  }
  game.FinalScore = g.Form.UserInfo.Score;
  return game;
}

const RecordedGame& GameFor(int boardMax, std::uint32_t seed) {
  static std::map<std::pair<int, std::uint32_t>, RecordedGame> games;
  auto it = games.find({boardMax, seed});
  if (it == games.end()) {
    it = games.emplace(std::make_pair(boardMax, seed), Generate(boardMax, seed)).first;
  }
  return it->second;
}

void ReplayGame(benchmark::State& state, int boardMax, std::uint32_t seed) {
  const RecordedGame& game = GameFor(boardMax, seed);
  fixture::Game g(KindDots, boardMax);
  g.BoardCanvas().Recording = false;
  TForm1& f = g.Form;
  // PlaceDot logs into the record of the move being made; one log, emptied per dot.
  std::vector<CellChange> log(static_cast<std::size_t>(f.LastIndex) + 2);
  f.Moves[0].Changes = log.data();
  ThinkingGuard thinking(f);
  for (auto _ : state) {
    f.ResetBoard();
    for (const fixture::Move& m : game.Moves) {
      f.Moves[0].ChangeCount = 0;
      f.PlaceDot(static_cast<std::int8_t>(m.Row), static_cast<std::int8_t>(m.Col),
                 PlayerButton[m.Player]);
    }
    // A scalar only: the barrier may pass an odd-sized array through a register.
    int held = f.UserInfo.Score[1] + f.UserInfo.Score[2];
    benchmark::DoNotOptimize(held);
  }
  thinking.Restore();
  f.Moves[0].Changes = nullptr;
  if (f.UserInfo.Score != game.FinalScore) {
    state.SkipWithError("the replay ended with other scores than the recorded game");
    return;
  }
  const auto dots = static_cast<std::int64_t>(game.Moves.size());
  state.SetItemsProcessed(state.iterations() * dots);
  state.counters["dots/s"] = benchmark::Counter(static_cast<double>(state.iterations() * dots),
                                                benchmark::Counter::kIsRate);
  state.counters["dots/game"] = static_cast<double>(dots);
  state.counters["captures/game"] = game.Captures;
}

} // namespace

BENCHMARK_CAPTURE(ReplayGame, dots16_crowded, 15, 7u)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ReplayGame, dots64, 63, 7u)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
