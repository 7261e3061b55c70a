// The bounded search: the value of SearchMove, but proved only as far as the caller can
// use it. The root loop needs a candidate's value exactly from the best so far on, and
// below it only the fact; so every node gets a window (alpha, beta) and a reply that
// already settles the node ends its scan.
//
// Contract (fail-soft): with v the value SearchMove would return,
//   alpha < v < beta  ->  the result is v;
//   v <= alpha        ->  v <= result <= alpha;
//   v >= beta         ->  beta <= result <= v.
//
// Why the cut-offs are exact:
// - Dots game: a node is worth gain - (the largest reply), whatever order the replies
//   come in. A reply of gain - alpha or more puts the node at alpha or below, so the
//   rest need not be seen; replies below the largest so far cannot change it.
// - Five-in-a-row: the reply scan keeps its cell order and ends at the first positive
//   reply, whose value is then the node's; with none, the largest reply counts. Either
//   way the reply that counts is at least every non-positive reply before it, so a reply
//   of -alpha or more (positive or not) still puts the node at alpha or below. A reply's
//   window never reaches above 0 on its lower side: "at most the lower edge" must still
//   say "not positive", or the scan could not tell whether to go on.

#include "computer/search_shared.h"
#include "computer/work_sharing.h"
#include "game/GameEngine.h"

#include <algorithm>

using computer::GainShift;
using computer::Mix;
using computer::OwnGroupsAround;
using computer::PruneAbove;
using computer::ReplyLow;
using computer::SettlesNode;
using computer::Unbounded;

TGameEngine::TTrialDot TGameEngine::PlaceTrialDot(std::uint16_t cell) {
  std::int8_t row = 0;
  std::int8_t col = 0;
  CellOf(cell, row, col);
  MakeMove(row, col, PlayerButton[Player]);
  ++Search.NodeCount;
  if (Search.RowThreats.Ready) {
    lines::NoteDot(Search.RowThreats, RowView(), cell, Opponent,
                   MovesPlayed - Search.RowThreats.RootMoves);
  }
  TTrialDot dot;
  // Opponent is now the mover.
  dot.Placed = Mix(std::uint64_t{cell} * 3 + Opponent);
  Search.TrialKey ^= dot.Placed;
  dot.Gain = TrialGain();
  ++Depth;
  dot.OuterBox = Search.ReplyBox;
  WidenReplyBox(row, col);
  return dot;
}

void TGameEngine::LiftTrialDot(const TTrialDot& dot) {
  Search.ReplyBox = dot.OuterBox;
  --Depth;
  Search.TrialKey ^= dot.Placed;
  TakeBack();
}

std::int64_t TGameEngine::SearchBounded(std::uint16_t cell, std::int64_t alpha, std::int64_t beta) {
  // 1.-2. As in SearchMove: the stop, the messages, the last-ply pruning; a worker also
  // takes in the stop of the whole search here.
  if (StopRequested) {
    return 0;
  }
  if (Depth != Level) {
    Host.PollMessages();
    if ((Search.SharedStop != nullptr && Search.SharedStop->load(std::memory_order_relaxed)) ||
        (Search.TaskStop != nullptr && Search.TaskStop->load(std::memory_order_relaxed))) {
      StopRequested = true;
      return 0;
    }
  }
  std::int8_t row = 0;
  std::int8_t col = 0;
  CellOf(cell, row, col);
  if (PrunedOnLastPly(row, col)) {
    return 0;
  }
  if (Kind().Search == TSearchStyle::Rows && Depth + 2 == Level && Search.RowThreats.Ready) {
    // The replies and theirs follow from the rows the trial dots leave open.
    return SearchTwoPliesBeforeTheLast(cell);
  }

  // 3. The trial move and its gain.
  const TTrialDot dot = PlaceTrialDot(cell);
  const std::int64_t gain = dot.Gain;

  // 4. The replies, under the thresholds of SearchMove; in its order but for the one
  // tried first in the dots game.
  std::int64_t bestReply = 0;
  if (Depth <= Level && MovesPlayed != LastIndex + 1 && !LineMade) {
    const bool lines = Kind().Search == TSearchStyle::Rows;
    // The replies' window: the node is in (alpha, beta) exactly when the reply that
    // counts is in (gain - beta, gain - alpha).
    const std::int64_t replyBeta = gain - alpha;
    const std::int64_t replyAlpha = gain - beta;
    // In five-in-a-row no dot is ever captured, so the board is the root's plus the trial
    // dots in whatever order they came, and the maps do not change: what the replies are
    // worth depends on the set of trial dots and the ply alone. A set reached before by
    // another order may already tell enough.
    TSearchBookkeeping::TTransposition* memory = nullptr;
    std::uint64_t key = 0;
    if (lines && Depth >= computer::FirstPlyWithTranspositions && !Search.Transpositions.empty()) {
      key = Mix(Search.TrialKey ^ Depth);
      memory = &Search.Transpositions[key & (Search.Transpositions.size() - 1)];
      if (memory->Key == key && (memory->Lower >= replyBeta || memory->Upper <= replyAlpha ||
                                 memory->Lower == memory->Upper)) {
        bestReply = memory->Lower >= replyBeta ? memory->Lower : memory->Upper;
        LiftTrialDot(dot);
        return gain - bestReply;
      }
    }
    const computer::TReplyFilter filter(Radius, Depth, lines);
    const std::uint8_t* board = Board.data();
    const std::uint8_t* wide = WideMap.data();
    const std::uint8_t* narrow = NarrowMap.data();
    const int width = BoardMax + 1;
    const bool pruneReplies = !lines && Depth == Level && CandidateCount > PruneAbove;
    // Five-in-a-row on the last ply. Where the rows were learnt at the root, the two
    // plies before the last read them off instead and this is not reached.
    const bool leafLines = lines && Depth == Level;
    const lines::TRowView rows = RowView();
    const std::int64_t lastPlyRow = std::int64_t{DotValue} << GainShift;
    // Dots: the largest reply so far. Five-in-a-row: the largest non-positive one.
    std::int64_t largest = -Unbounded;
    bool replied = false;
    bool settled = false;
    const auto qualifies = [&](int j) { return filter.Passes(board[j], wide[j], narrow[j]); };
    // Searches one reply; true when it settles the node.
    const auto tryReply = [&](int j) {
      std::int64_t reply = 0;
      if (leafLines) {
        // A reply on the last ply is worth the gain of a row there if it completes one,
        // and 0 otherwise; that needs no trial move.
        reply = lines::CompletesRow(rows, j / width, j % width, Player) ? lastPlyRow : 0;
      } else if (!pruneReplies ||
                 OwnGroupsAround(board, BoardMax, j / width, j % width, Player) >= 2) {
        reply = SearchBounded(static_cast<std::uint16_t>(j), ReplyLow(replyAlpha, largest, lines),
                              replyBeta);
      }
      if (StopRequested) {
        return true;
      }
      replied = true;
      if (SettlesNode(reply, replyBeta, lines)) {
        largest = reply;
        return true;
      }
      largest = std::max(largest, reply);
      return false;
    };
    // In the dots game the order of the replies cannot change the node's value, so the
    // reply that settled a node of this ply last time goes first: it often settles this
    // one too. Five-in-a-row keeps the scan's order, on which its value depends.
    const std::uint16_t killer = lines ? NoCell : Search.Killers[Depth];
    const bool killerFirst = killer != NoCell && killer <= LastIndex && qualifies(killer);
    if (Depth == 1 && Depth < Level && Search.Sharing != nullptr && Search.OwnReplies != nullptr) {
      // A root candidate of the parallel search: its replies go to idle workers too.
      std::vector<std::uint16_t>& order = Search.OwnReplies->Cells;
      order.clear();
      if (killerFirst) {
        order.push_back(killer);
      }
      for (int r = Search.ReplyBox.Bottom; r >= Search.ReplyBox.Top; --r) {
        for (int c = Search.ReplyBox.Right; c >= Search.ReplyBox.Left; --c) {
          const int j = r * width + c;
          if (j != killer && qualifies(j)) {
            order.push_back(static_cast<std::uint16_t>(j));
          }
        }
      }
      ShareReplies(cell, replyAlpha, replyBeta, largest, replied);
      // Every reply that counts is taken in.
      settled = true;
    } else if (killerFirst) {
      settled = tryReply(killer);
    }
    for (int r = Search.ReplyBox.Bottom; r >= Search.ReplyBox.Top && !settled; --r) {
      for (int c = Search.ReplyBox.Right; c >= Search.ReplyBox.Left; --c) {
        const int j = r * width + c;
        if (j == killer || !qualifies(j)) {
          continue;
        }
        if (tryReply(j)) {
          settled = true;
          if (!lines && !StopRequested) {
            Search.Killers[Depth] = static_cast<std::uint16_t>(j);
          }
          break;
        }
      }
    }
    if (replied) {
      bestReply = largest;
    }
    if (memory != nullptr && !StopRequested) {
      // What the scan proved, as the bounds its window allows.
      *memory = {key, bestReply > replyAlpha ? bestReply : -Unbounded,
                 bestReply < replyBeta ? bestReply : Unbounded};
    }
  }
  // 5. Negamax, and the position as it was.
  LiftTrialDot(dot);
  if (StopRequested) {
    return 0;
  }
  return gain - bestReply;
}
