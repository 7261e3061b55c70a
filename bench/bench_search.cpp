// The computer's whole move on the fixed positions of data/bench: milliseconds per move,
// trial moves per second, and the heap allocations it makes, counted by replacing the
// global operator new of this program.

#include "game/ThinkingGuard.h"
#include "support/Fixture.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

namespace {
std::atomic<std::uint64_t> Allocations{0};
} // namespace

void* operator new(std::size_t size) {
  Allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) {
    return p;
  }
  throw std::bad_alloc();
}
// Called through a pointer: seeing free() of memory from operator new, the compiler would
// take it for a mismatch, not knowing that this operator new takes it from malloc().
void (*volatile const ReleaseMemory)(void*) = std::free;
void operator delete(void* p) noexcept {
  ReleaseMemory(p);
}
void operator delete(void* p, std::size_t) noexcept {
  ReleaseMemory(p);
}

namespace {

std::unique_ptr<fixture::Game> Load(const std::string& file, int level) {
  auto g = std::make_unique<fixture::Game>();
  TForm1& f = g->Form;
  f.LoadPosition(std::string(GORVEL_SOURCE_DIR) + "/data/bench/" + file);
  f.SetLevel(static_cast<std::uint8_t>(level));
  f.Randomize(1);
  return g;
}

// One computer move per iteration, each from the position as loaded.
void BM_ComputerMove(benchmark::State& state, const char* file, int level) {
  std::uint64_t nodes = 0;
  std::uint64_t allocations = 0;
  std::uint64_t candidates = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const auto g = Load(file, level);
    if (!g->Host.Messages.empty()) {
      state.SkipWithError(("cannot load " + std::string(file)).c_str());
      return;
    }
    const std::uint64_t before = Allocations.load();
    state.ResumeTiming();
    g->Form.ComputerMove();
    state.PauseTiming();
    allocations += Allocations.load() - before;
    nodes += g->Form.Search.NodeCount;
    candidates += g->Form.CandidateCount;
    state.ResumeTiming();
  }
  const auto moves = static_cast<double>(state.iterations());
  state.counters["trials/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
  state.counters["nodes"] = static_cast<double>(nodes) / moves;
  state.counters["allocs"] = static_cast<double>(allocations) / moves;
  state.counters["candidates"] = static_cast<double>(candidates) / moves;
}

// SearchMove alone over every root candidate, as the root loop calls it, with the
// change logs already handed out by an earlier search: it must not allocate at all.
void BM_SearchMoveAllocations(benchmark::State& state, const char* file, int level) {
  const auto g = Load(file, level);
  TForm1& f = g->Form;
  // A first search sizes the change logs; taking its move back keeps the board.
  f.ComputerMove();
  f.StepBack();
  std::uint64_t allocations = 0;
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    const ThinkingGuard thinking(f);
    f.BuildCandidateMaps();
    const std::uint64_t before = Allocations.load();
    const std::uint64_t nodesBefore = f.Search.NodeCount;
    for (int i = 0; i <= f.LastIndex; ++i) {
      if (f.IsRootCandidate(static_cast<std::uint16_t>(i))) {
        benchmark::DoNotOptimize(f.SearchMove(static_cast<std::uint16_t>(i)));
      }
    }
    allocations += Allocations.load() - before;
    nodes += f.Search.NodeCount - nodesBefore;
  }
  if (allocations != 0) {
    state.SkipWithError("SearchMove allocated on the heap");
  }
  state.counters["allocs"] = static_cast<double>(allocations);
  state.counters["trials/s"] =
      benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_ComputerMove, dots16_early, "dots16-early.gvl", 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputerMove, dots16_middle, "dots16-middle.gvl", 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputerMove, dots16_crowded, "dots16-crowded.gvl", 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputerMove, dots8_level5, "dots8.gvl", 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputerMove, dots64, "dots64.gvl", 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputerMove, lines15_level4, "lines15.krn", 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ComputerMove, lines4_level8, "lines4.krn", 8)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMoveAllocations, dots16_middle, "dots16-middle.gvl", 3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchMoveAllocations, lines15, "lines15.krn", 3)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
