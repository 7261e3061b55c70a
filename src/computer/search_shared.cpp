// What both searches do with a trial move: the gain it brings, the last-ply pruning and
// the box the replies are looked for in.

#include "computer/search_shared.h"
#include "game/GameEngine.h"

using computer::GainShift;
using computer::OwnGroupsAround;
using computer::PruneAbove;

std::uint8_t TGameEngine::OwnGroups(std::int8_t row, std::int8_t col) const {
  return static_cast<std::uint8_t>(OwnGroupsAround(Board.data(), BoardMax, row, col, Player));
}

// The box only ever grows here, so it covers the surroundings of each cell passed in since it was
// last reset. With Radius 3, row 1 asks for rows -2 to 4, and the top is clamped to 0.
void TGameEngine::WidenReplyBox(std::int8_t row, std::int8_t col) {
  if (Kind().Search != TSearchStyle::Captures) {
    return;
  }
  const auto reach = static_cast<std::int8_t>(Radius);
  Search.ReplyBox.Top = MinOf(Search.ReplyBox.Top, MaxOf(0, static_cast<std::int8_t>(row - reach)));
  Search.ReplyBox.Left =
      MinOf(Search.ReplyBox.Left, MaxOf(0, static_cast<std::int8_t>(col - reach)));
  Search.ReplyBox.Bottom =
      MaxOf(Search.ReplyBox.Bottom, MinOf(BoardMax, static_cast<std::int8_t>(row + reach)));
  Search.ReplyBox.Right =
      MaxOf(Search.ReplyBox.Right, MinOf(BoardMax, static_cast<std::int8_t>(col + reach)));
}

// The neighbour lookup stands last, so it runs only once the cheaper tests hold; with exactly 15
// candidates nothing is pruned.
bool TGameEngine::PrunedOnLastPly(std::int8_t row, std::int8_t col) const {
  return Kind().Search == TSearchStyle::Captures && Depth == Level && CandidateCount > PruneAbove &&
         OwnGroups(row, col) < 2;
}

std::int64_t TGameEngine::TrialGain() const {
  // Multiplied rather than shifted, since MoveValue can be negative.
  std::int64_t gain = static_cast<std::int64_t>(MoveValue) * (std::int64_t{1} << GainShift);
  if (Kind().Search == TSearchStyle::Rows) {
    // Earlier gains outweigh later ones: with Level 4, the factor is 16 at Depth 1 and 1 at Depth
    // 4.
    const std::int64_t weight = Level - Depth + 1;
    gain *= weight * weight;
  }
  return gain;
}
