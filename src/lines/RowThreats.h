#pragma once
// Five-in-a-row: the empty cells where one more dot of a player would complete a row.
//
// The search asks this of nearly every position it reaches two plies before its last,
// so it must cost a few steps, not a scan of the board. A row through an empty cell
// either was there at the root of the search, or runs through dots placed since: then
// the cell lies just past an end of the run of the last of them, and was found when that
// dot was placed, by walking its four lines. So the root's cells are found once, each
// placed dot's when it is placed, and a question only looks at those.

#include "game/GameTypes.h"
#include "game/SearchBookkeeping.h"

#include <cstddef>
#include <cstdint>

namespace lines {

using TRowThreats = TSearchBookkeeping::TRowThreats;

// The board as the row test reads it.
struct TRowView {
  const std::uint8_t* Board = nullptr;
  // Nonzero where a dot may be placed at all (a cell outside it never counts).
  const std::uint8_t* Playable = nullptr;
  int Width = 0;
  int LineLength = 0;
};

// Whether a dot of player on the empty cell (row, col) would make a row of at least
// LineLength of player's dots in one of the four directions.
bool CompletesRow(const TRowView& view, int row, int col, std::uint8_t player);

// Learns the cells of both players on the position as it stands, the root, where
// rootMoves moves have been played.
void PrepareRowThreats(const TRowView& view, std::uint16_t rootMoves, TRowThreats& threats);
void ClearRowThreats(TRowThreats& threats);

// After a dot of player has gone on cell, the placed-th dot since the root (from 1 on):
// keeps the cells where a dot of player now completes a row through it.
void NoteDot(TRowThreats& threats, const TRowView& view, std::uint16_t cell, std::uint8_t player,
             std::size_t placed);

// Up to limit different playable empty cells where a dot of player completes a row,
// written to out; returns how many. The first placed dots since the root have been
// noted, in order, none taken away.
int FindRowThreats(const TRowThreats& threats, const TRowView& view, std::size_t placed,
                   std::uint8_t player, int limit, std::uint16_t* out);

} // namespace lines
