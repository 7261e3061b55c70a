#pragma once
// A small search of captures for checking the tree's choice: the moves are those that
// close a loop around enemy dots, those that take the enemy's closing cell, and quiet
// moves near the last two dots that leave a closing cell of their own (a threat, which a
// ladder repeats); either side may pass instead, so a threat that a quiet move leaves
// standing is seen as carried out.

#include "strong/dots/Position.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace strong::dots {

class Tactics {
public:
  explicit Tactics(std::uint64_t nodeLimit) : Limit(nodeLimit) {}
  // The change of the score margin, in dots, for the side that plays cell, within depth
  // plies after it (the move itself included). Past the node limit the value means
  // nothing and Aborted is set.
  int MoveValue(const Position& position, int cell, int depth);
  std::uint64_t Nodes = 0;
  bool Aborted = false;

private:
  // before: the dot played before the position's last one; wide: threats anywhere.
  int Search(const Position& position, int depth, int alpha, int beta, int before, bool wide);
  // Whether player has a closing cell within two cells of the given one in after that
  // it had not in before.
  static bool Threatens(Position& after, Position& before, int player, int around);
  Position& Ply(int depth);
  std::uint64_t Limit;
  // A position for each ply, kept from one move to the next so that no node allocates.
  // Not a thread's own: the system may have no memory for such a thread's cleanup, and
  // would end the program.
  std::vector<std::unique_ptr<Position>> Plies;
};

} // namespace strong::dots
