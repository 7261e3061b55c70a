#pragma once
// What the reference search and the bounded search share: the scale of a gain, the
// last-ply pruning and its link count.

#include "dots/ring_links.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace computer {

// One unit of MoveValue in search values, so that the static value of a cell (always far
// below this) only ever decides between equal outcomes.
constexpr int GainShift = 15;

// Beyond every search value, and far enough from the ends of 64 bits that a sum of a few
// gains and this never overflows.
constexpr std::int64_t Unbounded = std::int64_t{1} << 60;

// A well-mixed 64-bit number for each value (splitmix64's finaliser).
constexpr std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

// Entries of the five-in-a-row transposition memory of one search: a power of two.
constexpr std::size_t TranspositionEntries = std::size_t{1} << 16;
// The same set of trial dots is reached by two orders only from three dots on (two of one
// side swapped), and the last two plies are not searched node by node: below this level
// the memory would never be hit.
constexpr int FirstLevelWithTranspositions = 5;
constexpr int FirstPlyWithTranspositions = 3;

// For tests: the worker of this index fails as it starts, as when the system has no
// thread or memory left: on the calling thread (Inside false) or on its own.
struct TWorkerFault {
  int Worker = -1;
  bool Inside = false;
  std::atomic<bool> Fired{false};
};
extern TWorkerFault WorkerFault;

// The replies a ply tries (depth: the ply of the reply): empty cells marked enough on the
// maps, the thresholds rising with the ply so that deeper plies look at fewer cells; in
// five-in-a-row any marked cell. The reference search keeps its own reading of the rule.
struct TReplyFilter {
  TReplyFilter(int radius, int depth, bool lines)
      : WideAbove(radius + depth / 2), NarrowAtLeast(depth / 2 + (depth == 1 ? 1 : 0)),
        Lines(lines) {}
  bool Passes(std::uint8_t board, std::uint8_t wide, std::uint8_t narrow) const {
    return board == 0 && (wide > WideAbove || (Lines && wide != 0)) &&
           (Lines || narrow >= NarrowAtLeast);
  }
  int WideAbove;
  int NarrowAtLeast;
  bool Lines;
};

// Past this many root candidates the last ply only tries dots that could close a loop.
constexpr std::uint16_t PruneAbove = 15;

// The last ply asks for the link count of nearly every cell it passes, far more often
// than it plays a move, so the count comes straight from the table over the eight
// neighbours that CountLinks uses, without its bounds tests away from the edge.

// For the edge, where some of the eight neighbours are missing.
inline int OwnGroupsAtEdge(const std::uint8_t* board, int boardMax, int row, int col,
                           std::uint8_t player) {
  const int width = boardMax + 1;
  const std::uint8_t* centre = board + row * width + col;
  const bool up = row > 0;
  const bool down = row < boardMax;
  const bool left = col > 0;
  const bool right = col < boardMax;
  const auto own = [&](bool there, int offset, int bit) {
    return there && centre[offset] == player ? 1U << bit : 0U;
  };
  const unsigned mask = own(up && left, -width - 1, 0) | own(up, -width, 1) |
                        own(up && right, -width + 1, 2) | own(right, 1, 3) |
                        own(down && right, width + 1, 4) | own(down, width, 5) |
                        own(down && left, width - 1, 6) | own(left, -1, 7);
  return dots::RingCounts[mask];
}

// Small enough to be inlined into the reply scan, where a call costs as much as the work.
inline int OwnGroupsAround(const std::uint8_t* board, int boardMax, int row, int col,
                           std::uint8_t player) {
  if (row <= 0 || col <= 0 || row >= boardMax || col >= boardMax) {
    return OwnGroupsAtEdge(board, boardMax, row, col, player);
  }
  const int width = boardMax + 1;
  const std::uint8_t* centre = board + row * width + col;
  const std::uint8_t* up = centre - width;
  const std::uint8_t* down = centre + width;
  const auto own = [player](std::uint8_t byte, int bit) {
    return static_cast<unsigned>(byte == player) << bit;
  };
  const unsigned mask = own(up[-1], 0) | own(up[0], 1) | own(up[1], 2) | own(centre[1], 3) |
                        own(down[1], 4) | own(down[0], 5) | own(down[-1], 6) | own(centre[-1], 7);
  return dots::RingCounts[mask];
}

} // namespace computer
