/*
 * Copies the comparable part of a game's state and tells in words how two such copies differ. A
 * test can take one copy before an action and one after it, then compare them. Each copy owns its
 * cells, so later moves in the game do not alter it.
 */
#include "support/Position.h"

#include <sstream>

namespace fixture {

Position TakePosition(const TGameEngine& f) {
  // LastIndex is itself a cell, hence the plus one; board storage past it is not compared.
  const auto cells = static_cast<std::size_t>(f.LastIndex) + 1;
  return {std::vector<std::uint8_t>(f.Board.begin(), f.Board.begin() + cells),
          f.UserInfo.DotCount,
          f.UserInfo.Score,
          f.Player,
          f.Opponent,
          f.LineMade,
          f.MovesPlayed};
}

std::string Diff(const Position& want, const Position& got) {
  std::ostringstream out;
  if (want.Board.size() != got.Board.size()) {
    out << "board of " << want.Board.size() << " cells -> " << got.Board.size() << "; ";
  }
  // Stops at the first differing cell to keep the message short; the double bound covers boards of
  // unequal size.
  for (std::size_t i = 0; i < want.Board.size() && i < got.Board.size(); ++i) {
    if (want.Board[i] != got.Board[i]) {
      out << "cell " << i << ": " << int(want.Board[i]) << " -> " << int(got.Board[i]) << "; ";
      break;
    }
  }
  if (want.DotCount != got.DotCount) {
    out << "dot counts " << want.DotCount[1] << ":" << want.DotCount[2] << " -> " << got.DotCount[1]
        << ":" << got.DotCount[2] << "; ";
  }
  if (want.Score != got.Score) {
    out << "scores " << want.Score[1] << ":" << want.Score[2] << " -> " << got.Score[1] << ":"
        << got.Score[2] << "; ";
  }
  if (want.Player != got.Player || want.Opponent != got.Opponent) {
    out << "players " << int(want.Player) << "/" << int(want.Opponent) << " -> " << int(got.Player)
        << "/" << int(got.Opponent) << "; ";
  }
  if (want.LineMade != got.LineMade) {
    out << "LineMade " << want.LineMade << " -> " << got.LineMade << "; ";
  }
  if (want.MovesPlayed != got.MovesPlayed) {
    out << "MovesPlayed " << want.MovesPlayed << " -> " << got.MovesPlayed << "; ";
  }
  return out.str();
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in Position's namespace.
void PrintTo(const Position& p, std::ostream* out) {
  *out << "position after " << p.MovesPlayed << " moves, player " << int(p.Player)
       << " to move, score " << p.Score[1] << ":" << p.Score[2];
}

} // namespace fixture
