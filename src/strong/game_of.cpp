/*
 * Copies a TGameEngine's rules, side to move and played moves, in order, into a Game, turning each
 * cell index into a row and column.
 */
#include "strong/GameOf.h"

namespace strong {

Game GameOf(const TGameEngine& engine) {
  Game game;
  game.Kind = engine.GameKind;
  // A BoardMax of 14 gives 15 lines.
  game.Lines = engine.BoardMax + 1;
  game.LineLength = engine.LineLength;
  game.ToMove = engine.Player;
  game.Moves.reserve(engine.MovesPlayed);
  for (int i = 0; i < engine.MovesPlayed; ++i) {
    const MoveRecord& record = engine.Moves[static_cast<std::size_t>(i)];
    std::int8_t row = 0;
    std::int8_t col = 0;
    engine.CellOf(record.Index, row, col);
    game.Moves.push_back({record.Player, row, col});
  }
  return game;
}

} // namespace strong
