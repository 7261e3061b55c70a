// Five-in-a-row: the last two plies of the bounded search, read off the rows the trial
// dots leave open instead of played out.
//
// Replies on the ply before the last are worth their gain less the best answer on the
// last ply, which is the gain of a row or nothing. With R the gain of a row on the last
// ply, the side to reply worth w * R for a row of its own (w the square of the plies left
// plus one, as for every gain), and its opponent's cells where a dot completes a row:
// - a reply that completes a row is the only kind worth more than 0, and the scan ends
//   at the first one, so any such cell makes the replies worth w * R;
// - otherwise a reply is worth -R when the opponent still has a cell left to complete a
//   row after it, and 0 when not: with two or more such cells every reply leaves one,
//   with one the reply on it leaves none, so the best is -R or 0.
// None of this depends on the order of the scan, so no reply needs a trial move, and the
// dot they answer needs none either: it only has to stand on the board while its rows
// are looked at.

#include "computer/search_shared.h"
#include "game/GameEngine.h"

#include <array>

lines::TRowView TGameEngine::RowView() const {
  return {Board.data(), WideMap.data(), BoardMax + 1, LineLength};
}

void TGameEngine::PrepareRowThreats() {
  lines::ClearRowThreats(Search.RowThreats);
  if (Kind().Search == TSearchStyle::Rows) {
    lines::PrepareRowThreats(RowView(), MovesPlayed, Search.RowThreats);
  }
}

std::int64_t TGameEngine::RepliesBeforeTheLastPly(std::size_t placed, std::uint8_t replier,
                                                  std::uint8_t mover, int replyPly) const {
  const std::int64_t lastPlyRow = std::int64_t{DotValue} << computer::GainShift;
  const std::int64_t weight = Level - replyPly + 1;
  std::array<std::uint16_t, 2> cells{};
  const lines::TRowView view = RowView();
  if (lines::FindRowThreats(Search.RowThreats, view, placed, replier, 1, cells.data()) > 0) {
    return weight * weight * lastPlyRow;
  }
  if (lines::FindRowThreats(Search.RowThreats, view, placed, mover, 2, cells.data()) >= 2) {
    return -lastPlyRow;
  }
  return 0;
}

std::int64_t TGameEngine::SearchTwoPliesBeforeTheLast(std::uint16_t cell) {
  // What SearchBounded would do from its trial move on, the move itself as a byte.
  ++Search.NodeCount;
  const std::uint8_t mover = Player;
  const int width = BoardMax + 1;
  const std::int64_t weight = Level - Depth + 1;
  if (lines::CompletesRow(RowView(), cell / width, cell % width, mover)) {
    // The row ends the branch.
    return weight * weight * (std::int64_t{DotValue} << computer::GainShift);
  }
  if (MovesPlayed + 1 == LastIndex + 1) {
    return 0;
  }
  Board[cell] = mover;
  const std::size_t placed = MovesPlayed + 1 - Search.RowThreats.RootMoves;
  lines::NoteDot(Search.RowThreats, RowView(), cell, mover, placed);
  const std::int64_t bestReply =
      RepliesBeforeTheLastPly(placed, NextPlayer[mover], mover, Depth + 1);
  Board[cell] = 0;
  return -bestReply;
}
