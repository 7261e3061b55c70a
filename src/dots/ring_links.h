#pragma once
// How many separate groups of own dots stand around a cell, for every one of the 256
// ways the eight neighbours can hold own dots. Bit d - 1 of a mask is the own dot in
// ring direction d: up-left, up, up-right, right, down-right, down, down-left, left.

#include <array>
#include <cstdint>

namespace dots {

// Indexed by 2 * (own dot left) + (own dot upper-left).
inline constexpr std::array<std::uint8_t, 4> LinkStartTable = {0, 1, 1, 1};

// Indexed by 4 * (direction mod 2) + 2 * state + (own dot there): an orthogonal
// neighbour alone decides the new state, a diagonal one only extends a running group.
inline constexpr std::array<std::uint8_t, 8> LinkStepTable = {0, 1, 0, 1, 0, 1, 1, 1};

// The ring walk of CountLinks done at compile time for every neighbourhood: bit d - 1 is
// the own dot in ring direction d. The walk over a mask reads the tables above exactly as
// the walk over the board does, so the counts are the same.
constexpr std::array<std::uint8_t, 256> MakeRingCounts() {
  std::array<std::uint8_t, 256> table{};
  for (int mask = 0; mask < 256; ++mask) {
    const auto own = [mask](int direction) { return (mask >> ((direction - 1) % 8)) & 1; };
    int state = LinkStartTable[static_cast<std::size_t>(2 * own(8) + own(1))];
    int count = 0;
    for (int d = 2; d <= 9; ++d) {
      const int a = own(d);
      if (state == 0 && a == 1) {
        ++count;
      }
      state = LinkStepTable[static_cast<std::size_t>(4 * (d % 2) + 2 * state + a)];
    }
    table[static_cast<std::size_t>(mask)] = static_cast<std::uint8_t>(count);
  }
  return table;
}
inline constexpr std::array<std::uint8_t, 256> RingCounts = MakeRingCounts();

} // namespace dots
