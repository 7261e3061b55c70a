// The two neighbourhood maps that pick the cells the computer considers.

#include "game/GameEngine.h"

#include <algorithm>

namespace {

// Adds delta to every cell of map inside the box; an empty range adds nothing. The box
// comes by value and the cells by pointer, as the byte stores could otherwise change them
// and both would be loaded again for every cell.
void AddBox(std::uint8_t* map, const TBox box, int width, std::uint8_t delta) {
  for (int row = box.Top; row <= box.Bottom; ++row) {
    std::uint8_t* cell = map + row * width;
    for (int col = box.Left; col <= box.Right; ++col) {
      cell[col] = static_cast<std::uint8_t>(cell[col] + delta);
    }
  }
}

} // namespace

void TGameEngine::MarkNeighbourhood(std::int8_t row, std::int8_t col) {
  const int width = BoardMax + 1;
  const auto delta = static_cast<std::uint8_t>(MapDelta);
  const auto wide = static_cast<std::int8_t>(Radius);
  const auto narrow = static_cast<std::int8_t>(Radius - 1);

  ContourBox.Top = MaxOf(0, static_cast<std::int8_t>(row - wide));
  ContourBox.Left = MaxOf(0, static_cast<std::int8_t>(col - wide));
  ContourBox.Bottom = MinOf(BoardMax, static_cast<std::int8_t>(row + wide));
  ContourBox.Right = MinOf(BoardMax, static_cast<std::int8_t>(col + wide));
  AddBox(WideMap.data(), ContourBox, width, delta);

  ContourBox.Top = MaxOf(0, static_cast<std::int8_t>(row - narrow));
  ContourBox.Left = MaxOf(0, static_cast<std::int8_t>(col - narrow));
  ContourBox.Bottom = MinOf(BoardMax, static_cast<std::int8_t>(row + narrow));
  ContourBox.Right = MinOf(BoardMax, static_cast<std::int8_t>(col + narrow));
  AddBox(NarrowMap.data(), ContourBox, width, delta);
}

bool TGameEngine::IsRootCandidate(std::uint16_t cell) const {
  if (Board[cell] != 0) {
    return false;
  }
  if (WideMap[cell] > Radius && NarrowMap[cell] + 1 >= Radius) {
    return true;
  }
  return Kind().Search == TSearchStyle::Rows && WideMap[cell] != 0;
}

void TGameEngine::BuildCandidateMaps() {
  const std::size_t cells = static_cast<std::size_t>(LastIndex) + 1;
  if (MovesPlayed == cells) {
    return;
  }
  std::fill(WideMap.begin(), WideMap.begin() + static_cast<std::ptrdiff_t>(cells), 0);
  std::fill(NarrowMap.begin(), NarrowMap.begin() + static_cast<std::ptrdiff_t>(cells), 0);
  CandidateCount = 0;

  // Each extra pass lays another layer of marks, in effect lowering the thresholds; by
  // Radius + 1 layers any empty cell next to a plain dot qualifies, so a board that still
  // offers nothing after that never will.
  for (int pass = 0; pass <= Radius && CandidateCount == 0; ++pass) {
    for (std::int8_t row = 0; row <= BoardMax; ++row) {
      for (std::int8_t col = 0; col <= BoardMax; ++col) {
        const std::uint8_t cellByte = Board[CellIndex(row, col)];
        if (cellByte == Player || cellByte == Opponent) {
          MarkNeighbourhood(row, col);
        }
      }
    }
    for (std::uint16_t cell = 0; cell < cells; ++cell) {
      if (IsRootCandidate(cell)) {
        ++CandidateCount;
      }
    }
  }

  // Empty (top below bottom) when no cell has a mark.
  Search.ReplyBox = {BoardMax, BoardMax, 0, -1};
  for (std::int8_t row = 0; row <= BoardMax; ++row) {
    for (std::int8_t col = 0; col <= BoardMax; ++col) {
      if (WideMap[CellIndex(row, col)] != 0) {
        Search.ReplyBox.Top = MinOf(Search.ReplyBox.Top, row);
        Search.ReplyBox.Left = MinOf(Search.ReplyBox.Left, col);
        Search.ReplyBox.Bottom = MaxOf(Search.ReplyBox.Bottom, row);
        Search.ReplyBox.Right = MaxOf(Search.ReplyBox.Right, col);
      }
    }
  }
}
