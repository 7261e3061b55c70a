// The strong engine asked for the views: its values of the root moves, its move with the
// line, and a review's judgement of a move, on a copy of the game.

#include "analysis/StrongAnalysis.h"

#include "strong/GameOf.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace analysis {

namespace {

constexpr int DecidedPlies = 1000;

bool Stopping(const std::atomic<bool>* stop) {
  return stop != nullptr && stop->load(std::memory_order_relaxed);
}

std::uint16_t CellOf(const TGameEngine& position, const strong::Move& move) {
  return position.CellIndex(static_cast<std::int8_t>(move.Row),
                            static_cast<std::int8_t>(move.Column));
}

// The value of a move for its mover: the engine's value of the position after it for the
// other side, turned round. Nullopt when there is none.
std::optional<std::int64_t> ValueAfter(strong::Engine& engine, const TGameEngine& position,
                                       std::uint16_t played, const strong::Limits& limits,
                                       const std::atomic<bool>* stop) {
  if (played > position.LastIndex || position.Board[played] != 0) {
    return std::nullopt;
  }
  TGameEngine after = position;
  std::int8_t row = 0;
  std::int8_t col = 0;
  after.CellOf(played, row, col);
  const std::uint8_t mover = position.Player;
  after.MakeMove(row, col, PlayerButton[mover]);
  if (after.LineMade) {
    return StrongScale(strong::MaxValue - 1);
  }
  if (after.GameOver()) {
    const int lead = after.UserInfo.Score[mover] - after.UserInfo.Score[NextPlayer[mover]];
    return StrongScale(100 * lead);
  }
  const strong::Result reply = engine.Think(strong::GameOf(after), limits, {}, stop);
  if (!reply.HasMove || reply.Stopped || Stopping(stop)) {
    return std::nullopt;
  }
  return -StrongScale(reply.Value);
}

} // namespace

std::int64_t StrongScale(int value) {
  if (strong::IsDecided(value)) {
    const int plies = std::min(strong::MaxValue - std::abs(value), DecidedPlies - 1);
    const std::int64_t decided = StrongDecided + DecidedPlies - plies;
    return value > 0 ? decided : -decided;
  }
  return std::clamp<std::int64_t>(value, -(StrongDecided - 1), StrongDecided - 1);
}

int StrongUnscale(std::int64_t value) {
  if (std::llabs(value) > StrongDecided) {
    const int plies = static_cast<int>(StrongDecided + DecidedPlies - std::llabs(value));
    const int decided = strong::MaxValue - plies;
    return value > 0 ? decided : -decided;
  }
  return static_cast<int>(value);
}

std::vector<CandidateValue> StrongValues(strong::Engine& engine, const TGameEngine& position,
                                         const strong::Limits& limits,
                                         const std::atomic<bool>* stop) {
  if (position.GameOver() || Stopping(stop)) {
    return {};
  }
  const std::vector<strong::MoveValue> moves =
      engine.ValueMoves(strong::GameOf(position), limits, stop);
  if (Stopping(stop)) {
    return {};
  }
  std::vector<CandidateValue> values;
  values.reserve(moves.size());
  for (const strong::MoveValue& m : moves) {
    values.push_back({CellOf(position, m.Cell), StrongScale(m.Value)});
  }
  return values;
}

LevelHint StrongHint(strong::Engine& engine, const TGameEngine& position,
                     const strong::Limits& limits, const std::atomic<bool>* stop) {
  LevelHint hint;
  if (position.GameOver() || Stopping(stop)) {
    return hint;
  }
  const strong::Result result = engine.Think(strong::GameOf(position), limits, {}, stop);
  if (!result.HasMove || result.Stopped || Stopping(stop)) {
    return hint;
  }
  hint.HasMove = true;
  hint.Cell = CellOf(position, result.Best);
  hint.HasValue = true;
  hint.Value = StrongScale(result.Value);
  for (const strong::Move& m : result.Line) {
    hint.Line.push_back(CellOf(position, m));
  }
  if (hint.Line.empty()) {
    hint.Line.push_back(hint.Cell);
  }
  return hint;
}

Evaluator StrongEvaluator(const strong::Limits& limits) {
  Evaluator e;
  // One engine for the whole review: the review values its positions one after another.
  auto engine = std::make_shared<std::unique_ptr<strong::Engine>>();
  // The best move and the played one are both valued by the search of the position they
  // make, the other side to move: the engine's value of a position leans to its side to
  // move (the best of many rough means is too high), and so both lean alike and the loss
  // does not. The position after the played move is the next one of the review.
  e.Judge = [limits, engine](const TGameEngine& position, std::uint16_t played, bool playedToo,
                             const std::atomic<bool>* stop) {
    PositionVerdict verdict;
    if (!*engine) {
      *engine = std::make_unique<strong::Engine>(StrongViewMegabytes);
    }
    const std::vector<CandidateValue> values = StrongValues(**engine, position, limits, stop);
    if (values.empty()) {
      return verdict;
    }
    const std::uint16_t best = values.front().Cell;
    const std::optional<std::int64_t> bestValue =
        ValueAfter(**engine, position, best, limits, stop);
    if (!bestValue) {
      return verdict;
    }
    verdict.Best = best;
    verdict.BestValue = *bestValue;
    verdict.RootValue = values.front().Value;
    if (played == best) {
      verdict.PlayedValue = verdict.BestValue;
    } else if (playedToo) {
      const std::optional<std::int64_t> playedValue =
          ValueAfter(**engine, position, played, limits, stop);
      if (!playedValue) {
        return verdict;
      }
      verdict.PlayedValue = *playedValue;
      if (verdict.PlayedValue > verdict.BestValue) {
        verdict.Best = played;
        verdict.BestValue = verdict.PlayedValue;
      }
    }
    verdict.Valued = true;
    return verdict;
  };
  e.Format = FormatStrongValue;
  e.FormatLoss = [](std::int64_t loss) {
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 ".%02" PRId64, loss / 100, loss % 100);
    return std::string(text);
  };
  // A decided game at the edge of the graph, the rest in hundredths.
  e.Units = [](std::int64_t v) {
    constexpr double Edge = 20.0;
    if (std::llabs(v) > StrongDecided) {
      return v > 0 ? Edge : -Edge;
    }
    return std::clamp(static_cast<double>(v) / 100.0, -Edge, Edge);
  };
  // Half a dot of the dots engine's margins; five-in-a-row's values are hundredths too.
  e.MarkFrom = 50;
  // The dots engine plays its games to the end: its margins hold the score already.
  e.CountsScore = true;
  e.PlayedFromNext = true;
  e.SmoothCurve = true;
  return e;
}

std::string FormatStrongValue(std::int64_t value) {
  if (std::llabs(value) > StrongDecided) {
    const int plies = static_cast<int>(StrongDecided + DecidedPlies - std::llabs(value));
    return (value > 0 ? "+#" : "-#") + std::to_string((plies + 1) / 2);
  }
  const std::int64_t magnitude = std::llabs(value);
  char text[32];
  std::snprintf(text, sizeof text, "%s%" PRId64 ".%02" PRId64,
                magnitude == 0 ? "" : (value < 0 ? "-" : "+"), magnitude / 100, magnitude % 100);
  return text;
}

std::string ShortStrongValue(std::int64_t value) {
  if (std::llabs(value) > StrongDecided) {
    const int plies = static_cast<int>(StrongDecided + DecidedPlies - std::llabs(value));
    return (value > 0 ? "#" : "-#") + std::to_string((plies + 1) / 2);
  }
  // From 10 on the tenths would not fit a cell: whole numbers, rounded half away from 0.
  if (std::llabs(value) >= 950) {
    const std::int64_t whole = (std::llabs(value) + 50) / 100;
    return (value < 0 ? "-" : "") + std::to_string(whole);
  }
  return ShortLevelValue(value, 100);
}

} // namespace analysis
