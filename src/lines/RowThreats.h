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

#include <array>
#include <cstdint>
#include <vector>

namespace lines {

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

class TRowThreats {
public:
  // Learns the cells of both players on the position as it stands: the root. Placed
  // dots are those of moves[rootMoves] on.
  void Prepare(const TRowView& view, std::uint16_t rootMoves);
  void Clear();
  bool Ready() const { return Prepared; }
  std::uint16_t RootMoves() const { return FirstPlaced; }

  // Up to limit different playable empty cells where a dot of player completes a row,
  // written to out; returns how many. moves[RootMoves()] to moves[movesPlayed - 1] are
  // the dots placed on the root position since Prepare, none taken away.
  int Find(const TRowView& view, const MoveRecord* moves, std::uint16_t movesPlayed,
           std::uint8_t player, int limit, std::uint16_t* out) const;

private:
  bool Prepared = false;
  std::uint16_t FirstPlaced = 0;
  // Per player (index 1 and 2), the root's cells in ascending order.
  std::array<std::vector<std::uint16_t>, 3> Root;
};

} // namespace lines
