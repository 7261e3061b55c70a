#pragma once
// The game's vocabulary: the cell byte, players, kinds, cell stacks, boxes and the
// records of the move list.

#include "graphics/Graphics.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Cell byte: bits 0-1 the owner, the rest flags of the dots game.
constexpr std::uint8_t OwnerMask = 0x03;
constexpr std::uint8_t FlagEnclosed = 0x04;
constexpr std::uint8_t FlagOnPath = 0x08;
constexpr std::uint8_t FlagEverCaptured = 0x10;
constexpr std::uint8_t FlagFilled = 0x40;
constexpr std::uint8_t FlagBorder = 0x80;
// What a change log keeps of a byte: neither the unused bit 5 nor FlagFilled.
constexpr std::uint8_t LoggedBits = 0x9F;

constexpr std::uint16_t NoCell = 0xFFFF;

// Indexed by player 1..2; element 0 unused.
constexpr std::array<std::uint8_t, 3> NextPlayer = {0, 2, 1};
constexpr std::array<std::uint8_t, 3> PlayerButton = {0, 0, 1};

// The game kinds; what each supplies is its row of GameKinds (game/GameKind.h).
constexpr std::uint8_t KindDots = 0;
constexpr std::uint8_t KindLines = 1;
constexpr std::uint8_t KindCount = 2;

// A stack of cell indices whose element 0 holds the count. Sized once by its owner for
// the largest use it has; never bounds-checked.
using CellStack = std::vector<std::uint16_t>;
inline void StackPush(CellStack& stack, std::uint16_t cell) {
  ++stack[0];
  stack[stack[0]] = cell;
}
inline std::uint16_t StackPop(CellStack& stack) {
  const std::uint16_t cell = stack[stack[0]];
  --stack[0];
  return cell;
}
inline void StackClear(CellStack& stack) {
  stack[0] = 0;
}

// Top row, left column, bottom row, right column.
struct TBox {
  std::int8_t Top = 0;
  std::int8_t Left = 0;
  std::int8_t Bottom = 0;
  std::int8_t Right = 0;
};

struct CellChange {
  std::uint16_t Index = 0;
  std::uint8_t OldValue = 0;
};

struct MoveRecord {
  std::uint8_t Player = 0;
  std::uint16_t Index = 0;
  // DotCount[1], DotCount[2] and Score[1], Score[2] just before the move.
  std::array<std::uint16_t, 2> SavedDotCounts{};
  std::array<std::uint16_t, 2> SavedScores{};
  std::uint16_t ChangeCount = 0;
  // The change log of a trial move; it points into its own engine's ChangeLogs, null
  // otherwise.
  CellChange* Changes = nullptr;
};

struct TUserInfo {
  std::array<std::string, 3> PlayerName;
  std::array<vcl::TColor, 3> PlayerColor{};
  std::array<std::uint16_t, 3> DotCount{};
  std::array<std::uint16_t, 3> Score{};
  std::uint8_t DotRadius = 0;
};
