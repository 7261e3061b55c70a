// Five-in-a-row: the row a new dot completes, and its segment on the board.

#include "game/GameEngine.h"

namespace {

struct LineDirection {
  std::int8_t DRow;
  std::int8_t DCol;
};

// The order decides which row is drawn when one dot completes several.
constexpr std::array<LineDirection, 4> LineDirections = {{
    {1, 0},  // vertical
    {0, 1},  // horizontal
    {1, 1},  // falling diagonal
    {-1, 1}, // rising diagonal
}};

} // namespace

std::uint8_t TGameEngine::CheckLine(std::int8_t row, std::int8_t col) {
  for (const LineDirection& d : LineDirections) {
    // Own dots directly behind and directly ahead; each run stops at the edge, a gap or
    // an enemy dot.
    int back = 1;
    while (true) {
      const auto r = static_cast<std::int8_t>(row - back * d.DRow);
      const auto c = static_cast<std::int8_t>(col - back * d.DCol);
      if (!OnBoard(r, c) || Board[CellIndex(r, c)] != Player) {
        break;
      }
      ++back;
    }
    int ahead = 1;
    while (true) {
      const auto r = static_cast<std::int8_t>(row + ahead * d.DRow);
      const auto c = static_cast<std::int8_t>(col + ahead * d.DCol);
      if (!OnBoard(r, c) || Board[CellIndex(r, c)] != Player) {
        break;
      }
      ++ahead;
    }
    if (back + ahead >= LineLength + 1) {
      MoveValue = DotValue;
      LineMade = true;
      // A trial move of the search only needs the value; its take-back clears LineMade.
      if (!Thinking) {
        DrawLine(static_cast<std::int8_t>(row - (back - 1) * d.DRow),
                 static_cast<std::int8_t>(col - (back - 1) * d.DCol),
                 static_cast<std::int8_t>(row + (ahead - 1) * d.DRow),
                 static_cast<std::int8_t>(col + (ahead - 1) * d.DCol));
        ++UserInfo.Score[Player];
      }
      return 1;
    }
  }
  return 0;
}

void TGameEngine::DrawLine(std::int8_t rowStart, std::int8_t colStart, std::int8_t rowEnd,
                           std::int8_t colEnd) {
  if (!Host) {
    return;
  }
  vcl::TCanvas& canvas = Host->BoardCanvas();
  canvas.Pen.Color = UserInfo.PlayerColor[Player];
  canvas.Pen.Width = 2;
  canvas.MoveTo(Margin + CellStep * colStart, Margin + CellStep * rowStart);
  canvas.LineTo(Margin + CellStep * colEnd, Margin + CellStep * rowEnd);
  canvas.Pen.Color = vcl::clBlack;
  canvas.Pen.Width = 1;
}
