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
#include "computer/work_sharing.h"
#include "game/CheckOnExit.h"
#include "game/GameEngine.h"

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace computer {
TWorkerFault WorkerFault;
} // namespace computer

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

  // 1. One copy of the engine per worker, all made (after step 2) before any worker starts.
  const auto count = static_cast<std::size_t>(
      std::min<std::size_t>(static_cast<std::size_t>(threads), candidates.size()));
  std::vector<TGameEngine> engines;
  computer::TWorkSharing sharing;
  // Each worker's offer of replies, with room for every cell, so that sharing allocates
  // nothing once the workers run.
  std::vector<computer::TSharedReplies> offers;

  // 2. The workers: the next candidate in root order, until none is left or all stop.
  bool failed = false;
  // What went wrong on a worker other than memory, to be thrown here once all have ended.
  std::exception_ptr fault;
  const auto searchCandidates = [&](TGameEngine& engine) {
    for (;;) {
      std::size_t i = 0;
      std::int64_t alpha = 0;
      {
        std::unique_lock<std::mutex> hold(lock);
        if (quit.load()) {
          return;
        }
        if (handedOut == candidates.size()) {
          // No candidate left: help with the replies of those still searched.
          hold.unlock();
          while (!quit.load()) {
            engine.HelpWithReplies();
          }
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
  const auto work = [&](TGameEngine& engine, std::size_t index) {
    // A copy leaves the caller's root for the check behind; each worker keeps its own.
    const TSearchMapsCheck mapsCheck(engine);
    // Out of memory anywhere on a worker: the calling thread takes over the rest, this
    // worker's candidate included, on its own board; the copy is given up.
    const auto giveUp = [&](std::exception_ptr error) {
      {
        const std::lock_guard<std::mutex> hold(lock);
        failed = true;
        if (error && !fault) {
          fault = error;
        }
      }
      quit.store(true);
      resultReady.notify_one();
    };
    try {
      if (computer::WorkerFault.Worker == static_cast<int>(index) && computer::WorkerFault.Inside) {
        computer::WorkerFault.Fired.store(true);
        throw std::bad_alloc();
      }
      engine.PrepareTranspositions();
      searchCandidates(engine);
    } catch (const std::bad_alloc&) {
      giveUp(nullptr);
    } catch (...) {
      giveUp(std::current_exception());
    }
  };
  std::vector<std::thread> workers;
  // However this function is left, an exception from the window's events or the
  // progress text included, no worker is still running on these locals: each is told to
  // stop and joined first.
  struct JoinWorkers {
    std::atomic<bool>& Quit;
    std::vector<std::thread>& Threads;
    ~JoinWorkers() {
      Quit.store(true);
      for (std::thread& worker : Threads) {
        if (worker.joinable()) {
          worker.join();
        }
      }
    }
  } const joinWorkers{quit, workers};
  try {
    offers = std::vector<computer::TSharedReplies>(count);
    engines.reserve(count);
    sharing.Offered.reserve(count);
    const auto cells = static_cast<std::size_t>(LastIndex) + 1;
    for (std::size_t w = 0; w < count; ++w) {
      offers[w].Cells.reserve(cells);
      offers[w].Values.reserve(cells);
      offers[w].States.reserve(cells);
      engines.emplace_back(*this);
      engines.back().Search.SharedStop = &quit;
      engines.back().Search.Sharing = &sharing;
      engines.back().Search.OwnReplies = &offers[w];
      engines.back().Search.NodeCount = 0;
    }
  } catch (const std::bad_alloc&) {
    // No memory for another copy: fewer workers share the work.
  }
  try {
    workers.reserve(engines.size());
  } catch (const std::bad_alloc&) {
    // Then each start below may fail as well, and this thread searches alone.
  }
  for (std::size_t w = 0; w < engines.size(); ++w) {
    try {
      if (computer::WorkerFault.Worker == static_cast<int>(w) && !computer::WorkerFault.Inside) {
        computer::WorkerFault.Fired.store(true);
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      }
      workers.emplace_back(work, std::ref(engines[w]), w);
    } catch (const std::system_error&) {
      // The system gives no more threads: those already running share the work.
      break;
    } catch (const std::bad_alloc&) {
      break;
    }
  }
  if (workers.empty()) {
    // Not even one: this thread searches alone, with the window's events (step 5).
    failed = true;
  }

  // 3. The decisions, in root order, as the results come in; the window's events run in
  // between, at least every few milliseconds.
  std::size_t next = 0;
  bool ended = false;
  while (next < candidates.size() && !ended) {
    {
      std::unique_lock<std::mutex> hold(lock);
      resultReady.wait_for(hold, std::chrono::milliseconds(5),
                           [&] { return candidates[next].Done || failed; });
      if (failed) {
        break;
      }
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
  if (fault) {
    std::rethrow_exception(fault);
  }
  for (const TGameEngine& engine : engines) {
    Search.NodeCount += engine.Search.NodeCount;
  }

  // 5. After a failure the rest in root order here, as the loop on one thread does; a
  // value a worker has finished was searched with a window at most as tight as the loop's.
  if (failed && !ended && !StopRequested) {
    PrepareTranspositions();
    for (; next < candidates.size() && !StopRequested; ++next) {
      const Candidate& candidate = candidates[next];
      const std::int64_t value =
          candidate.Done ? candidate.Value
                         : SearchBounded(candidate.Cell, RootAlpha(choice, candidate.Static),
                                         RootBeta(candidate.Static)) +
                               candidate.Static;
      if (DecideRootCandidate(candidate.Cell, value, choice)) {
        break;
      }
    }
  }
}
