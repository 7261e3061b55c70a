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

int Tactics::MoveValue(const Position& position, int cell, int depth, int alpha, int beta) {
  Position& next = Ply(2 * depth + 1);
  next.CopyFrom(position);
  const int mover = position.ToMoveNow();
  next.Play(mover, cell);
  const int gain = Margin(next, mover) - Margin(position, mover);
  PathLength = 0;
  Push(cell);
  const int value =
      gain - Search(next, depth - 1, gain - beta, gain - alpha, position.LastCell(), true);
  PathLength = 0;
  return value;
}

std::vector<std::uint16_t>& Tactics::Closing(int ply) {
  while (static_cast<int>(Lists.size()) <= ply) {
    Lists.emplace_back();
    Lists.back().reserve(MostLines * MostLines);
  }
  return Lists[static_cast<std::size_t>(ply)];
}

void Tactics::Push(int cell) {
  if (PathLength < static_cast<int>(PathCells.size())) {
    PathCells[static_cast<std::size_t>(PathLength)] = cell;
  }
  ++PathLength;
}

void Tactics::FindThreats(const Position& position) {
  Threats.clear();
  ThreatsKnown = true;
  Hot.clear();
  HotKnown = true;
  Seen.assign(MostCells, 0);
  for (int i = 0; i < position.FreeCells(); ++i) {
    const int cell = position.FreeCell(i);
    if (position.Links(cell, 1) >= 2 || position.Links(cell, 2) >= 2) {
      Hot.push_back(cell);
    }
  }
  const int enemy = Other(position.ToMoveNow());
  Position& before = Ply(0);
  before.CopyFrom(position);
  Position& after = Ply(1);
  for (int i = 0; i < position.FreeCells(); ++i) {
    const int cell = position.FreeCell(i);
    if (position.Links(cell, enemy) == 0 || !Touches(position, cell, Other(enemy)) ||
        Closes(before, enemy, cell) || Closes(before, Other(enemy), cell)) {
      continue;
    }
    after.CopyFrom(position);
    after.Play(enemy, cell);
    if (Threatens(after, before, enemy, cell)) {
      Threats.push_back(cell);
    }
  }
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
  if ((Nodes & 255) == 1 && HasDeadline &&
      (std::chrono::steady_clock::now() >= Deadline ||
       (Stop != nullptr && Stop->load(std::memory_order_relaxed)))) {
    Aborted = true;
    OutOfTime = true;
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
  // Searches on from next, where the mover has just played the cell; true on a cut-off.
  const auto searchPlayed = [&](int cell) {
    const int gain = Margin(next, mover) - Margin(position, mover);
    Push(cell);
    const int value = gain - Search(next, depth - 1, -beta, -alpha, position.LastCell(), false);
    --PathLength;
    if (value > best) {
      best = value;
      alpha = std::max(alpha, best);
    }
    return best >= beta || Aborted;
  };
  // Plays the cell for the mover and searches on; true on a cut-off.
  const auto tryMove = [&](int cell) {
    next.CopyFrom(position);
    next.Play(mover, cell);
    return searchPlayed(cell);
  };
  // Closing a loop comes first, then taking the enemy's closing cell. With the cells
  // that could close known at the root, only they and the cells next to the dots played
  // since are tried: elsewhere no dot has come to touch two groups.
  std::vector<std::uint16_t>& mine = Closing(2 * depth);
  std::vector<std::uint16_t>& theirs = Closing(2 * depth + 1);
  mine.clear();
  theirs.clear();
  const auto sort = [&](int cell) {
    if (Closes(work, mover, cell)) {
      mine.push_back(static_cast<std::uint16_t>(cell));
    } else if (Closes(work, other, cell)) {
      theirs.push_back(static_cast<std::uint16_t>(cell));
    }
  };
  if (HotKnown) {
    ++Stamp;
    const int s = position.Stride();
    const auto visit = [&](int cell) {
      if (position.IsFree(cell) && Seen[static_cast<std::size_t>(cell)] != Stamp) {
        Seen[static_cast<std::size_t>(cell)] = Stamp;
        sort(cell);
      }
    };
    for (const int cell : Hot) {
      visit(cell);
    }
    for (int k = 0; k < PathLength; ++k) {
      const int at = PathCells[static_cast<std::size_t>(k)];
      for (const int d : {-s - 1, -s, -s + 1, -1, 1, s - 1, s, s + 1}) {
        visit(at + d);
      }
    }
  } else {
    for (int i = 0; i < position.FreeCells(); ++i) {
      sort(position.FreeCell(i));
    }
  }
  for (const auto* list : {&mine, &theirs}) {
    for (const int cell : *list) {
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
    return searchPlayed(cell);
  };
  const int s = position.Stride();
  if (wide && !ThreatsKnown) {
    for (int i = 0; i < position.FreeCells(); ++i) {
      if (tryThreat(position.FreeCell(i))) {
        return best;
      }
    }
    return best;
  }
  if (wide) {
    // The threats found before the move, but those near the two dots, which the loop
    // below tries.
    const auto far = [s](int from, int cell) {
      return from < 0 || std::abs(cell / s - from / s) > 2 || std::abs(cell % s - from % s) > 2;
    };
    for (const int cell : Threats) {
      if (position.IsFree(cell) && far(before, cell) && far(position.LastCell(), cell)) {
        if (tryThreat(cell)) {
          return best;
        }
      }
    }
  }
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
