#pragma once
// A small search of captures for checking the tree's choice: the moves are only those
// that close a loop around enemy dots or take the enemy's closing cell, and either side
// may pass instead, so a threat that a quiet move leaves standing is seen as carried out.
// The enemy's first answer may also be any free cell near the move or near the enemy's
// dot before it, which finds the quiet move that makes two threats at once.

#include "strong/dots/Position.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace strong::dots {

class Tactics {
public:
  explicit Tactics(std::uint64_t nodeLimit) : Limit(nodeLimit) {}
  // The change of the score margin, in dots, for the side that plays cell, within depth
  // plies after it (the move itself included).
  int MoveValue(const Position& position, int cell, int depth);
  std::uint64_t Nodes = 0;

private:
  int Search(const Position& position, int depth, int alpha, int beta, int nearA, int nearB);
  Position& Ply(int depth);
  std::uint64_t Limit;
  // A position for each ply, kept from one move to the next so that no node allocates.
  // Not a thread's own: the system may have no memory for such a thread's cleanup, and
  // would end the program.
  std::vector<std::unique_ptr<Position>> Plies;
};

} // namespace strong::dots
