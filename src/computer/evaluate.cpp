// The static value of a root candidate: small enough never to outweigh a real gain, it
// only breaks ties between moves the search finds equal.

#include "game/GameEngine.h"
#include "text/Texts.h"

#include <array>
#include <cstdlib>

namespace {

// Indexed by a CountLinks result. A cell between many separate groups is crowded rather
// than useful, so the count is taxed from 4 groups on.
constexpr std::array<std::uint8_t, 9> LinkPenalty = {0, 0, 0, 0, 1, 2, 5, 20, 30};

} // namespace

std::int16_t TGameEngine::EvaluateMove(std::uint16_t cell) {
  switch (GameKind) {
  case KindLines:
    return static_cast<std::int16_t>(WideMap[cell] + NarrowMap[cell]);
  case KindDots:
    break;
  default:
    // The one place with an answer of its own to a kind it does not know, in every
    // build: the message, and a value no candidate can beat.
    Host.ShowMessage(txt::Tr(txt::FatalError13));
    return 32767;
  }

  std::int8_t row = 0;
  std::int8_t col = 0;
  CellOf(cell, row, col);
  const int ownLinks = CountLinks(row, col);
  Player = NextPlayer[Player];
  const int enemyLinks = CountLinks(row, col);
  Player = NextPlayer[Player];

  const int nearLast = MovesPlayed > 0 && IsAdjacent(Moves[MovesPlayed - 1].Index, cell) ? 1 : 0;
  const int q = BoardMax / 4;
  const int centreRow = q < row && row < BoardMax - q ? 1 : 0;
  const int centreCol = q < col && col < BoardMax - q ? 1 : 0;
  const int edge = OnEdge(row, col) ? 1 : 0;

  const int value =
      5 * nearLast + (5 - std::abs(ownLinks - enemyLinks)) * (3 * ownLinks + 2 * enemyLinks) -
      LinkPenalty[ownLinks] - LinkPenalty[enemyLinks] + centreRow + centreCol - 2 * edge;
  return static_cast<std::int16_t>(value);
}
