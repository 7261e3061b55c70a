// The root loop of the bounded search on worker threads, each with a copy of the engine.
//
// Workers take the root candidates in ascending order and search each one with the
// window that the best decided so far allows. The calling thread alone decides, in root
// order and with its own generator, exactly as the single-threaded loop would; between
// decisions it lets the window's events run, so that a stop or a close gets through.
//
// Why the decisions do not depend on the number of threads or on timing: the best over a
// prefix of the candidates never exceeds the best over a longer prefix, so a candidate
// searched with the window of an earlier best is searched with a lower alpha than the
// single-threaded loop would give it. Its value is then exact wherever the loop needs it
// exact, and where it is only a bound, the bound is below the best at the time of the
// decision too: no coin, no change, as in the loop.

#include "computer/search_shared.h"
#include "game/CheckOnExit.h"
#include "game/GameEngine.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

void TGameEngine::SearchRootInParallel(int threads, TRootChoice& choice) {
  struct Candidate {
    std::uint16_t Cell = 0;
    std::int64_t Static = 0;
    std::int64_t Value = 0;
    bool Started = false;
    bool Done = false;
  };
  std::vector<Candidate> candidates;
  for (int i = 0; i <= LastIndex; ++i) {
    const auto cell = static_cast<std::uint16_t>(i);
    if (IsRootCandidate(cell)) {
      candidates.push_back({cell, EvaluateMove(cell)});
    }
  }
  if (candidates.empty()) {
    return;
  }

  std::mutex lock;
  std::condition_variable resultReady;
  std::size_t handedOut = 0;
  // The choice over the decided prefix: what a worker's window is built from.
  TRootChoice decided = choice;
  std::atomic<bool> quit{false};

  // 1. One copy of the engine per worker, made here, before any worker runs.
  const auto count = static_cast<std::size_t>(
      std::min<std::size_t>(static_cast<std::size_t>(threads), candidates.size()));
  std::vector<TGameEngine> engines;
  engines.reserve(count);
  for (std::size_t w = 0; w < count; ++w) {
    engines.emplace_back(*this);
    engines.back().SharedStop = &quit;
    engines.back().NodeCount = 0;
  }

  // 2. The workers: the next candidate in root order, until none is left or all stop.
  const auto work = [&](TGameEngine& engine) {
    // A copy leaves the caller's root for the check behind; each worker keeps its own.
    const TSearchMapsCheck mapsCheck(engine);
    engine.PrepareTranspositions();
    for (;;) {
      std::size_t i = 0;
      std::int64_t alpha = 0;
      {
        const std::lock_guard<std::mutex> hold(lock);
        if (handedOut == candidates.size() || quit.load()) {
          return;
        }
        i = handedOut++;
        candidates[i].Started = true;
        alpha = engine.RootAlpha(decided, candidates[i].Static);
      }
      const std::int64_t statik = candidates[i].Static;
      const std::int64_t value =
          engine.SearchBounded(candidates[i].Cell, alpha, engine.RootBeta(statik)) + statik;
      if (engine.StopRequested) {
        return;
      }
      {
        const std::lock_guard<std::mutex> hold(lock);
        candidates[i].Value = value;
        candidates[i].Done = true;
      }
      resultReady.notify_one();
    }
  };
  std::vector<std::thread> workers;
  workers.reserve(count);
  for (std::size_t w = 0; w < count; ++w) {
    try {
      workers.emplace_back(work, std::ref(engines[w]));
    } catch (const std::system_error&) {
      // The system gives no more threads: those already running share the work.
      break;
    }
  }
  if (workers.empty()) {
    // Not even one: the copy is searched here, without the window's events meanwhile.
    work(engines.front());
  }

  // 3. The decisions, in root order, as the results come in; the window's events run in
  // between, at least every few milliseconds.
  std::size_t next = 0;
  bool ended = false;
  while (next < candidates.size() && !ended) {
    {
      std::unique_lock<std::mutex> hold(lock);
      resultReady.wait_for(hold, std::chrono::milliseconds(5),
                           [&] { return candidates[next].Done; });
    }
    Host.PollMessages();
    if (StopRequested) {
      // As in the loop on one thread: the candidate being searched when the stop came
      // is decided with the value a stopped search returns.
      bool started = false;
      {
        const std::lock_guard<std::mutex> hold(lock);
        started = candidates[next].Started;
      }
      if (started) {
        DecideRootCandidate(candidates[next].Cell, candidates[next].Static, choice);
      }
      break;
    }
    for (;;) {
      Candidate ready;
      {
        const std::lock_guard<std::mutex> hold(lock);
        if (next == candidates.size() || !candidates[next].Done) {
          break;
        }
        ready = candidates[next];
      }
      ++next;
      ended = DecideRootCandidate(ready.Cell, ready.Value, choice);
      if (ended) {
        break;
      }
      const std::lock_guard<std::mutex> hold(lock);
      decided = choice;
    }
  }

  // 4. Whatever is still being searched is no longer needed.
  quit.store(true);
  for (std::thread& worker : workers) {
    worker.join();
  }
  for (const TGameEngine& engine : engines) {
    NodeCount += engine.NodeCount;
  }
}
