#include "strong/dots/Tactics.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

namespace strong::dots {

namespace {

int Margin(const Position& position, int player) {
  return position.Score(player) - position.Score(Other(player));
}

bool Closes(Position& position, int player, int cell) {
  return position.Links(cell, player) >= 2 && position.Captures(player, cell);
}

// Whether a plain dot of player is among the cell's eight neighbours.
bool Touches(const Position& position, int cell, int player) {
  const int s = position.Stride();
  for (const int d : {-s - 1, -s, -s + 1, -1, 1, s - 1, s, s + 1}) {
    if (position.At(cell + d) == player) {
      return true;
    }
  }
  return false;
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
  return gain - Search(next, depth - 1, -1000000, 1000000, position.LastCell(), true);
}

bool Tactics::Threatens(Position& after, Position& before, int player, int around) {
  const int s = after.Stride();
  for (int dr = -2; dr <= 2; ++dr) {
    for (int dc = -2; dc <= 2; ++dc) {
      const int cell = around + dr * s + dc;
      if (cell >= 0 && cell < s * s && after.IsFree(cell) && Closes(after, player, cell) &&
          !Closes(before, player, cell)) {
        return true;
      }
    }
  }
  return false;
}

int Tactics::Search(const Position& position, int depth, int alpha, int beta, int before,
                    bool wide) {
  ++Nodes;
  if (Nodes > Limit) {
    Aborted = true;
    return 0;
  }
  if (depth <= 0 || position.Over()) {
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
  int best = -Search(next, depth - 1, -beta, -alpha, before, false);
  if (best >= beta || Aborted) {
    return best;
  }
  alpha = std::max(alpha, best);
  // Plays the cell for the mover and searches on; true on a cut-off.
  const auto tryMove = [&](int cell) {
    next.CopyFrom(position);
    next.Play(mover, cell);
    const int gain = Margin(next, mover) - Margin(position, mover);
    const int value = gain - Search(next, depth - 1, -beta, -alpha, position.LastCell(), false);
    if (value > best) {
      best = value;
      alpha = std::max(alpha, best);
    }
    return best >= beta || Aborted;
  };
  // Closing a loop comes first, then taking the enemy's closing cell.
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = 0; i < position.FreeCells(); ++i) {
      const int cell = position.FreeCell(i);
      const int player = pass == 0 ? mover : other;
      if (!Closes(work, player, cell)) {
        continue;
      }
      // A cell that closes for both sides is tried once, with the captures.
      if (pass == 1 && Closes(work, mover, cell)) {
        continue;
      }
      if (tryMove(cell)) {
        return best;
      }
    }
  }
  // Threats: a quiet move that leaves a closing cell, worth trying only when a ply is
  // left to close it; anywhere for the enemy's first answer, so that a move far away does
  // not hide the enemy's threats from the search, and near the last two dots after it.
  if (depth < 3) {
    return best;
  }
  // true on a cut-off.
  const auto tryThreat = [&](int cell) {
    // A threat joins an own dot and touches an enemy one.
    if (position.Links(cell, mover) == 0 || !Touches(position, cell, other) ||
        Closes(work, mover, cell) || Closes(work, other, cell)) {
      return false;
    }
    next.CopyFrom(position);
    next.Play(mover, cell);
    if (!Threatens(next, work, mover, cell)) {
      return false;
    }
    const int gain = Margin(next, mover) - Margin(position, mover);
    const int value = gain - Search(next, depth - 1, -beta, -alpha, position.LastCell(), false);
    if (value > best) {
      best = value;
      alpha = std::max(alpha, best);
    }
    return best >= beta || Aborted;
  };
  if (wide) {
    for (int i = 0; i < position.FreeCells(); ++i) {
      if (tryThreat(position.FreeCell(i))) {
        return best;
      }
    }
    return best;
  }
  const int s = position.Stride();
  const std::array<int, 2> centres = {position.LastCell(), before};
  std::array<int, 50> tried{};
  int triedCount = 0;
  for (const int centre : centres) {
    if (centre < 0) {
      continue;
    }
    for (int dr = -2; dr <= 2; ++dr) {
      for (int dc = -2; dc <= 2; ++dc) {
        const int cell = centre + dr * s + dc;
        if (cell < 0 || cell >= s * s || !position.IsFree(cell) ||
            std::find(tried.begin(), tried.begin() + triedCount, cell) !=
                tried.begin() + triedCount) {
          continue;
        }
        tried[static_cast<std::size_t>(triedCount++)] = cell;
        if (tryThreat(cell)) {
          return best;
        }
      }
    }
  }
  return best;
}

} // namespace strong::dots
