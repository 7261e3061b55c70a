#pragma once
// The strong five-in-a-row engine: iterative deepening principal-variation search over
// threat-aware moves, a continuous-four search for forced wins at the root and the
// leaves, a shared transposition table and helper threads.

#include "strong/Strong.h"
#include "strong/lines/Table.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

namespace strong::lines {

class Worker;

// Value of a game won with the given ply from the searched position (1: its own move
// completes a row); the loss is its negation.
constexpr int WinIn(int ply) {
  return MaxValue - ply;
}
// Plies to the end of a decided game from a value beyond ±WinValue.
constexpr int PliesToEnd(int value) {
  return MaxValue - (value < 0 ? -value : value);
}

class Searcher {
public:
  explicit Searcher(std::size_t tableMegabytes);
  ~Searcher();
  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  Result Think(const Game& game, const Limits& limits, const Report& report,
               const std::atomic<bool>* stop);
  std::vector<MoveValue> ValueMoves(const Game& game, const Limits& limits,
                                    const std::atomic<bool>* stop);
  void Clear();

private:
  Result Run(const Game& game, const Limits& limits, const Report& report,
             const std::atomic<bool>* stop, std::vector<MoveValue>* values);
  Table TheTable;
  std::vector<std::unique_ptr<Worker>> Workers;
};

// A win by continuous fours for the side to move (every move a four, or a row), looked for
// up to the given plies within a node budget: the value of the quickest one found, with
// its moves, or 0 when none was found.
int FourWin(const Game& game, int plies, std::uint64_t nodes, std::vector<Move>* line);

} // namespace strong::lines
