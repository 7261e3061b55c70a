#pragma once
// A small search of captures for checking the tree's choice: the moves are those that
// close a loop around enemy dots, those that take the enemy's closing cell, and quiet
// moves near the last two dots that leave a closing cell of their own (a threat, which a
// ladder repeats); either side may pass instead, so a threat that a quiet move leaves
// standing is seen as carried out.

#include "strong/dots/Position.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

namespace strong::dots {

class Tactics {
public:
  explicit Tactics(std::uint64_t nodeLimit) : Limit(nodeLimit) {}
  // The change of the score margin, in dots, for the side that plays cell, within depth
  // plies after it (the move itself included); outside the window (alpha, beta) only a
  // bound on the side of the window. Past the node limit the value means nothing and
  // Aborted is set.
  int MoveValue(const Position& position, int cell, int depth, int alpha = -1000000,
                int beta = 1000000);
  // The enemy's threats in the position before the moves to be valued, and the cells
  // that could close a loop there: the enemy's first answer then looks for threats only
  // among them and near the move, and every node for closing cells only among those and
  // next to the dots played since, not over the whole board.
  void FindThreats(const Position& position);
  std::uint64_t Nodes = 0;
  bool Aborted = false;
  // With a deadline, a search still running then or when stop is set is aborted too,
  // with OutOfTime set; the caller clears both flags.
  void SetDeadline(std::chrono::steady_clock::time_point deadline, const std::atomic<bool>* stop) {
    Deadline = deadline;
    HasDeadline = true;
    Stop = stop;
  }
  void SetLimit(std::uint64_t nodeLimit) { Limit = nodeLimit; }
  bool OutOfTime = false;

private:
  // before: the dot played before the position's last one; wide: threats anywhere.
  int Search(const Position& position, int depth, int alpha, int beta, int before, bool wide);
  // Whether player has a closing cell within two cells of the given one in after that
  // it had not in before.
  static bool Threatens(Position& after, Position& before, int player, int around);
  Position& Ply(int depth);
  std::vector<std::uint16_t>& Closing(int ply);
  // A dot played on the line being searched; the cells next to it may now close.
  void Push(int cell);
  std::vector<int> Threats;
  bool ThreatsKnown = false;
  std::vector<int> Hot;
  bool HotKnown = false;
  std::vector<std::uint32_t> Seen;
  std::uint32_t Stamp = 0;
  std::array<int, 64> PathCells{};
  int PathLength = 0;
  // Each ply's closing cells, for the mover and for the enemy.
  std::vector<std::vector<std::uint16_t>> Lists;
  std::uint64_t Limit;
  std::chrono::steady_clock::time_point Deadline{};
  bool HasDeadline = false;
  const std::atomic<bool>* Stop = nullptr;
  // A position for each ply, kept from one move to the next so that no node allocates.
  // Not a thread's own: the system may have no memory for such a thread's cleanup, and
  // would end the program.
  std::vector<std::unique_ptr<Position>> Plies;
};

} // namespace strong::dots
