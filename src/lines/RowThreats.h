#pragma once
// Five-in-a-row: the empty cells where one more dot of a player would complete a row.
//
// The search asks this of nearly every position it reaches two plies before its last,
// so it must cost a few steps, not a scan of the board. A row through an empty cell
// either was there at the root of the search, or runs through one of the dots placed
// since: then the cell lies just past an end of the run that dot belongs to. So the
// root's cells are found once, and after that only the runs of the few dots placed
// since are walked.

#include "game/GameTypes.h"
#include "game/SearchBookkeeping.h"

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

// Up to limit different playable empty cells where a dot of player completes a row,
// written to out; returns how many. moves[threats.RootMoves] to moves[movesPlayed - 1]
// are the dots placed on the root position since it was learnt, none taken away.
int FindRowThreats(const TRowThreats& threats, const TRowView& view, const MoveRecord* moves,
                   std::uint16_t movesPlayed, std::uint8_t player, int limit, std::uint16_t* out);

} // namespace lines
