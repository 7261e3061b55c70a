#pragma once
// The part of the game state that a take-back, a search or a redraw must give back as it
// found it, with the first difference told in words for a failing test.

#include "game/GameEngine.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace fixture {

struct Position {
  std::vector<std::uint8_t> Board; // cells 0..LastIndex
  std::array<std::uint16_t, 3> DotCount{};
  std::array<std::uint16_t, 3> Score{};
  std::uint8_t Player = 0;
  std::uint8_t Opponent = 0;
  bool LineMade = false;
  std::uint16_t MovesPlayed = 0;

  bool operator==(const Position&) const = default;
};

Position TakePosition(const TGameEngine& f);
// Empty when equal.
std::string Diff(const Position& want, const Position& got);
void PrintTo(const Position& p, std::ostream* out);

} // namespace fixture
