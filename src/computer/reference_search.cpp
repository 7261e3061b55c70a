// The reference search: a depth-limited negamax over the candidate cells, exactly as the
// game defines it, played out on the live board and taken back move by move. Every root
// candidate is valued to the last ply; the bounded search is proved against it.

#include "computer/search_shared.h"
#include "game/GameEngine.h"

using computer::OwnGroupsAround;
using computer::PruneAbove;

std::int64_t TGameEngine::SearchMove(std::uint16_t cell) {
  // 1. A stop is taken in here, on every ply but the last.
  if (StopRequested) {
    return 0;
  }
  if (Depth != Level) {
    Host.PollMessages();
  }
  std::int8_t row = 0;
  std::int8_t col = 0;
  CellOf(cell, row, col);

  // 2. A dot touching fewer than two of its own groups cannot enclose anything, and on
  // the last ply nothing else could come of it.
  if (PrunedOnLastPly(row, col)) {
    return 0;
  }

  // 3. The trial move and what it gains its mover; in five-in-a-row an earlier line
  // weighs more, so that a win now beats a win later and a loss later beats one now.
  MakeMove(row, col, PlayerButton[Player]);
  ++Search.NodeCount;
  const std::int64_t gain = TrialGain();

  // 4. The replies, scanned from the last cell down, under thresholds that rise with
  // the ply so that deeper plies look at fewer cells. Outside ReplyBox every WideMap
  // count is 0, so the scan keeps to it; the new dot's marks widen it.
  ++Depth;
  const TBox outerBox = Search.ReplyBox;
  WidenReplyBox(row, col);
  std::int64_t bestReply = 0;
  bool replied = false;
  if (Depth <= Level && MovesPlayed != LastIndex + 1 && !LineMade) {
    const bool lines = Kind().Search == TSearchStyle::Rows;
    const int wideAbove = Radius + Depth / 2;
    const int narrowAtLeast = Depth / 2 + (Depth == 1 ? 1 : 0);
    const std::uint8_t* board = Board.data();
    const std::uint8_t* wide = WideMap.data();
    const std::uint8_t* narrow = NarrowMap.data();
    const int width = BoardMax + 1;
    // The reply's own pruning test, made here so that a pruned cell costs no call.
    const bool pruneReplies = !lines && Depth == Level && CandidateCount > PruneAbove;
    bool done = false;
    for (int r = Search.ReplyBox.Bottom; r >= Search.ReplyBox.Top && !done; --r) {
      for (int c = Search.ReplyBox.Right; c >= Search.ReplyBox.Left; --c) {
        const int j = r * width + c;
        if (board[j] != 0) {
          continue;
        }
        if (!(wide[j] > wideAbove || (lines && wide[j] != 0))) {
          continue;
        }
        if (!lines && narrow[j] < narrowAtLeast) {
          continue;
        }
        const std::int64_t reply =
            pruneReplies && OwnGroupsAround(board, BoardMax, r, c, Player) < 2
                ? 0
                : SearchMove(static_cast<std::uint16_t>(j));
        if (StopRequested) {
          done = true;
          break;
        }
        if (lines && reply > 0) {
          bestReply = reply;
          replied = true;
          done = true;
          break;
        }
        if (!replied || reply > bestReply) {
          bestReply = reply;
          replied = true;
        }
      }
    }
  }
  Search.ReplyBox = outerBox;
  --Depth;

  // 5. Negamax: the mover gains what it took, less the best the other side can do.
  TakeBack();
  if (StopRequested) {
    // Nobody uses this value; keep it clear of any arithmetic on a half-built reply.
    return 0;
  }
  return gain - bestReply;
}
