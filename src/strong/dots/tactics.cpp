#include "strong/dots/Tactics.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

namespace strong::dots {

namespace {

int Margin(const Position& position, int player) {
  return position.Score(player) - position.Score(Other(player));
}

} // namespace

Position& Tactics::Ply(int depth) {
  while (static_cast<int>(Plies.size()) <= depth) {
    Plies.push_back(std::make_unique<Position>());
  }
  return *Plies[static_cast<std::size_t>(depth)];
}

int Tactics::MoveValue(const Position& position, int cell, int depth) {
  Position& next = Ply(2 * depth + 1);
  next.CopyFrom(position);
  const int mover = position.ToMoveNow();
  next.Play(mover, cell);
  const int gain = Margin(next, mover) - Margin(position, mover);
  return gain - Search(next, depth - 1, -1000000, 1000000, cell, position.LastCell());
}

int Tactics::Search(const Position& position, int depth, int alpha, int beta, int nearA,
                    int nearB) {
  ++Nodes;
  if (depth <= 0 || position.Over() || Nodes > Limit) {
    return 0;
  }
  const int mover = position.ToMoveNow();
  const int other = Other(mover);
  // Ply 2d probes, ply 2d + 1 holds the position after the move tried.
  Position& work = Ply(2 * depth);
  work.CopyFrom(position);
  Position& next = Ply(2 * depth + 1);
  // Passing: what the other side's threats then bring.
  next.CopyFrom(position);
  next.SetToMove(other);
  int best = -Search(next, depth - 1, -beta, -alpha, -1, -1);
  if (best >= beta) {
    return best;
  }
  alpha = std::max(alpha, best);
  // Plays the cell for the mover and searches on; true on a cut-off.
  const auto tryMove = [&](int cell) {
    next.CopyFrom(position);
    next.Play(mover, cell);
    const int gain = Margin(next, mover) - Margin(position, mover);
    const int value = gain - Search(next, depth - 1, -beta, -alpha, -1, -1);
    if (value > best) {
      best = value;
      alpha = std::max(alpha, best);
    }
    return best >= beta;
  };
  // Closing a loop comes first, then taking the enemy's closing cell.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < position.FreeCells(); ++i) {
      const int cell = position.FreeCell(i);
      const int player = pass == 0 ? mover : other;
      if (work.Links(cell, player) < 2 || !work.Captures(player, cell)) {
        continue;
      }
      // A cell that closes for both sides is tried once, with the captures.
      if (pass == 1 && work.Links(cell, mover) >= 2 && work.Captures(mover, cell)) {
        continue;
      }
      if (tryMove(cell)) {
        return best;
      }
    }
  }
  // Quiet answers near the two given dots; the captures and blocks among them were tried.
  const int s = position.Stride();
  for (const int centre : {nearA, nearB}) {
    if (centre < 0) {
      continue;
    }
    for (int dr = -2; dr <= 2; ++dr) {
      for (int dc = -2; dc <= 2; ++dc) {
        const int cell = centre + dr * s + dc;
        if (cell < 0 || cell >= s * s || !position.IsFree(cell)) {
          continue;
        }
        // Around the second centre, the cells the first one covered were tried.
        if (centre == nearB && nearA >= 0 && std::abs(cell / s - nearA / s) <= 2 &&
            std::abs(cell % s - nearA % s) <= 2) {
          continue;
        }
        if ((work.Links(cell, mover) >= 2 && work.Captures(mover, cell)) ||
            (work.Links(cell, other) >= 2 && work.Captures(other, cell))) {
          continue;
        }
        if (tryMove(cell)) {
          return best;
        }
      }
    }
  }
  return best;
}

} // namespace strong::dots
