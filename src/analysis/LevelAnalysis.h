#pragma once
// What the level's own search thinks of a position: the value of every root candidate,
// the move the computer would play, and the line it expects. Everything runs on copies
// of the engine, so the game, its move list, its redo tail and its generator are never
// touched; a copy has no host, so any thread may do the work.

#include "game/GameEngine.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace analysis {

struct CandidateValue {
  std::uint16_t Cell = 0;
  // For the side to move: the search's value plus the cell's static value, exactly what
  // the reference search adds up at its root.
  std::int64_t Value = 0;
  friend bool operator==(const CandidateValue&, const CandidateValue&) = default;
};

// The value of every root candidate of the side to move, in ascending cell order, as the
// reference search values them (also past a five-in-a-row win, where the computer's own
// loop stops). Empty when *stop became true, the game is over or nothing is on the board.
// threads 0: one per CPU the process may use.
std::vector<CandidateValue> LevelValues(const TGameEngine& position,
                                        const std::atomic<bool>* stop = nullptr, int threads = 1);

// The value of one empty cell for the side to move, candidate or not; nullopt as for
// LevelValues, or when the cell is taken.
std::optional<std::int64_t> LevelValueOf(const TGameEngine& position, std::uint16_t cell,
                                         const std::atomic<bool>* stop = nullptr);

struct LevelHint {
  bool HasMove = false;
  std::uint16_t Cell = 0;
  // The opening moves of a game follow fixed rules; from the second on they still have
  // a value. Without one (the first move of a game) HasValue is false.
  bool HasValue = false;
  std::int64_t Value = 0;
  // The move and the replies the search expects, as far as its depth goes.
  std::vector<std::uint16_t> Line;
};

// The move the computer would play now at its level with its generator as it stands
// (the same cell, the same coins drawn, but on a copy), its value and the line.
LevelHint HintOfLevel(const TGameEngine& position, const std::vector<CandidateValue>& values,
                      const std::atomic<bool>* stop = nullptr);
LevelHint HintOfLevel(const TGameEngine& position, const std::atomic<bool>* stop = nullptr,
                      int threads = 1);

// The best of the values by the computer's own rule without a coin: the largest, the
// first in cell order among equals. NoCell for none.
std::uint16_t BestCell(const std::vector<CandidateValue>& values);

// One unit of a dot captured in the search's values; values are shown in these units.
std::int64_t LevelDotUnit(const TGameEngine& position);

} // namespace analysis
