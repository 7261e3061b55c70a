// The level's search asked for more than its move: every candidate's exact value, and
// the line behind the best one. The bounded search with a window open on both sides
// returns exactly what the reference search returns, at a fraction of its trial moves.

#include "analysis/LevelAnalysis.h"

#include "computer/search_shared.h"
#include "game/CheckOnExit.h"
#include "game/ThinkingGuard.h"
#include "system/UsableCpus.h"

#include <algorithm>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace analysis {

namespace {

using computer::Unbounded;

// A copy of the position set up as the computer's move sets up its root: modes,
// change logs, candidate maps, the memory of the bounded search and the open rows.
class RootSearch {
public:
  RootSearch(const TGameEngine& position, const std::atomic<bool>* stop)
      : Engine(position), Thinking(Engine), MapsCheck(Prepare(Engine, stop)) {}

  bool Stopped() const { return Engine.StopRequested; }

  // The cell's full value at the root: what SearchMove and EvaluateMove add up.
  std::int64_t Value(std::uint16_t cell) {
    const std::int64_t statik = Engine.EvaluateMove(cell);
    return Engine.SearchBounded(cell, -Unbounded, Unbounded) + statik;
  }

  // The replies the search expects after first, each the one its scan settles on.
  std::vector<std::uint16_t> Line(std::uint16_t first) {
    std::vector<std::uint16_t> line;
    const TBox rootBox = Engine.Search.ReplyBox;
    const std::uint64_t rootKey = Engine.Search.TrialKey;
    std::uint16_t cell = first;
    for (;;) {
      Engine.PlaceTrialDot(cell);
      line.push_back(cell);
      if (Engine.Depth > Engine.Level || Engine.MovesPlayed == Engine.LastIndex + 1 ||
          Engine.LineMade) {
        break;
      }
      cell = ExpectedReply();
      if (cell == NoCell || Engine.StopRequested) {
        break;
      }
    }
    for (std::size_t i = 0; i < line.size(); ++i) {
      Engine.TakeBack();
    }
    Engine.Depth = 0;
    Engine.Search.ReplyBox = rootBox;
    Engine.Search.TrialKey = rootKey;
    if (Engine.StopRequested) {
      line.clear();
    }
    return line;
  }

  TGameEngine Engine;

private:
  static TGameEngine& Prepare(TGameEngine& engine, const std::atomic<bool>* stop) {
    engine.StopRequested = false;
    engine.Search.SharedStop = stop;
    engine.Search.NodeCount = 0;
    engine.PrepareSearchRoot();
    engine.PrepareTranspositions();
    engine.PrepareRowThreats();
    return engine;
  }

  // The reply the search's scan settles on at the ply Depth: the largest, the first in
  // its order (last cell first) among equals; in five-in-a-row the first positive one.
  // NoCell when none qualifies or the one that counts is not played (the last-ply pruning).
  std::uint16_t ExpectedReply() {
    const bool lines = Engine.Kind().Search == TSearchStyle::Rows;
    const computer::TReplyFilter filter(Engine.Radius, Engine.Depth, lines);
    std::uint16_t chosen = NoCell;
    std::int64_t best = 0;
    bool pruned = false;
    for (int j = Engine.LastIndex; j >= 0; --j) {
      if (!filter.Passes(Engine.Board[j], Engine.WideMap[j], Engine.NarrowMap[j])) {
        continue;
      }
      const auto cell = static_cast<std::uint16_t>(j);
      std::int8_t row = 0;
      std::int8_t col = 0;
      Engine.CellOf(cell, row, col);
      const bool skipped = Engine.PrunedOnLastPly(row, col);
      const std::int64_t value = skipped ? 0 : Engine.SearchBounded(cell, -Unbounded, Unbounded);
      if (Engine.StopRequested) {
        return NoCell;
      }
      if (lines && value > 0) {
        return cell;
      }
      if (chosen == NoCell || value > best) {
        chosen = cell;
        best = value;
        pruned = skipped;
      }
    }
    return pruned ? NoCell : chosen;
  }

  ThinkingGuard Thinking;
  TSearchMapsCheck MapsCheck;
};

bool Searchable(const TGameEngine& position) {
  return position.MovesPlayed > 0 && !position.GameOver();
}

bool Stopping(const std::atomic<bool>* stop) {
  return stop != nullptr && stop->load(std::memory_order_relaxed);
}

} // namespace

std::vector<CandidateValue> LevelValues(const TGameEngine& position, const std::atomic<bool>* stop,
                                        int threads) {
  if (!Searchable(position) || Stopping(stop)) {
    return {};
  }
  // 1. The candidates, found on a copy set up as the search's root.
  std::vector<std::unique_ptr<RootSearch>> searches;
  searches.push_back(std::make_unique<RootSearch>(position, stop));
  std::vector<CandidateValue> values;
  for (int i = 0; i <= position.LastIndex; ++i) {
    const auto cell = static_cast<std::uint16_t>(i);
    if (searches[0]->Engine.IsRootCandidate(cell)) {
      values.push_back({cell, 0});
    }
  }

  // 2. Workers with copies of their own take the candidates in turn; the calling thread
  // works too, so that a system without threads to spare still gets its answer.
  if (threads <= 0) {
    threads = cpus::Usable();
  }
  const std::size_t workers =
      std::min<std::size_t>(static_cast<std::size_t>(threads), values.size());
  try {
    while (searches.size() < workers) {
      searches.push_back(std::make_unique<RootSearch>(position, stop));
    }
  } catch (const std::bad_alloc&) {
    // Fewer copies share the work.
  }
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stopped{false};
  const auto work = [&](RootSearch& search) {
    for (std::size_t i = next++; i < values.size(); i = next++) {
      values[i].Value = search.Value(values[i].Cell);
      if (search.Stopped()) {
        stopped.store(true);
        return;
      }
    }
  };
  std::vector<std::thread> pool;
  for (std::size_t w = 1; w < searches.size(); ++w) {
    try {
      pool.emplace_back(work, std::ref(*searches[w]));
    } catch (const std::system_error&) {
      break;
    }
  }
  work(*searches[0]);
  for (std::thread& thread : pool) {
    thread.join();
  }
  if (stopped.load() || Stopping(stop)) {
    return {};
  }
  return values;
}

std::optional<std::int64_t> LevelValueOf(const TGameEngine& position, std::uint16_t cell,
                                         const std::atomic<bool>* stop) {
  if (!Searchable(position) || cell > position.LastIndex || position.Board[cell] != 0) {
    return std::nullopt;
  }
  RootSearch search(position, stop);
  const std::int64_t value = search.Value(cell);
  if (search.Stopped()) {
    return std::nullopt;
  }
  return value;
}

std::uint16_t BestCell(const std::vector<CandidateValue>& values) {
  std::uint16_t best = NoCell;
  std::int64_t bestValue = 0;
  for (const CandidateValue& v : values) {
    if (best == NoCell || v.Value > bestValue) {
      best = v.Cell;
      bestValue = v.Value;
    }
  }
  return best;
}

LevelHint HintOfLevel(const TGameEngine& position, const std::vector<CandidateValue>& values,
                      const std::atomic<bool>* stop) {
  LevelHint hint;
  if (position.GameOver() || Stopping(stop)) {
    return hint;
  }
  // The coins come from a copy of the generator, drawn exactly where the computer's
  // root loop would draw them.
  TGameEngine coins = position;
  const bool opening =
      position.MovesPlayed == 0 || (position.MovesPlayed == 1 && position.BoardMax >= 4);
  if (opening) {
    // The fixed rules of the first moves, played on the copy.
    coins.ComputerMove();
    if (coins.MovesPlayed != position.MovesPlayed + 1) {
      return hint;
    }
    hint.HasMove = true;
    hint.Cell = coins.Moves[position.MovesPlayed].Index;
  } else {
    TGameEngine::TRootChoice choice;
    for (const CandidateValue& v : values) {
      if (v.Value > choice.Best || (v.Value == choice.Best && coins.Random(2) == 1)) {
        choice.Best = v.Value;
        choice.Cell = v.Cell;
        choice.Found = true;
        if (position.Kind().Search == TSearchStyle::Rows && v.Value >= position.DotValue) {
          break;
        }
      }
    }
    if (!choice.Found) {
      return hint;
    }
    hint.HasMove = true;
    hint.Cell = choice.Cell;
  }
  if (!Searchable(position)) {
    hint.Line = {hint.Cell};
    return hint;
  }
  RootSearch search(position, stop);
  hint.Value = search.Value(hint.Cell);
  hint.HasValue = !search.Stopped();
  hint.Line = search.Line(hint.Cell);
  if (search.Stopped()) {
    return {};
  }
  return hint;
}

LevelHint HintOfLevel(const TGameEngine& position, const std::atomic<bool>* stop, int threads) {
  const bool opening =
      position.MovesPlayed == 0 || (position.MovesPlayed == 1 && position.BoardMax >= 4);
  if (opening) {
    return HintOfLevel(position, std::vector<CandidateValue>{}, stop);
  }
  const std::vector<CandidateValue> values = LevelValues(position, stop, threads);
  if (values.empty()) {
    return {};
  }
  return HintOfLevel(position, values, stop);
}

std::int64_t LevelDotUnit(const TGameEngine& position) {
  return static_cast<std::int64_t>(position.DotValue) << computer::GainShift;
}

} // namespace analysis
