// The outline of a captured area and the white mark on each captured dot.

#include "game/GameEngine.h"

std::uint16_t TGameEngine::NextBorderCell(std::uint16_t cell) const {
  std::int8_t r = 0;
  std::int8_t c = 0;
  CellOf(cell, r, c);
  const int width = BoardMax + 1;
  const bool up = r != 0;
  const bool down = r < BoardMax;
  const bool left = c > 0;
  const bool right = c < BoardMax;
  const auto marked = [&](int index) { return (Board[index] & FlagBorder) != 0; };
  // The same order as the enclosure walk, so the outline follows the wall the same way.
  if (up && marked(cell - width)) {
    return static_cast<std::uint16_t>(cell - width);
  }
  if (up && left && marked(cell - width - 1)) {
    return static_cast<std::uint16_t>(cell - width - 1);
  }
  if (up && right && marked(cell - width + 1)) {
    return static_cast<std::uint16_t>(cell - width + 1);
  }
  if (down && marked(cell + width)) {
    return static_cast<std::uint16_t>(cell + width);
  }
  if (down && left && marked(cell + width - 1)) {
    return static_cast<std::uint16_t>(cell + width - 1);
  }
  if (down && right && marked(cell + width + 1)) {
    return static_cast<std::uint16_t>(cell + width + 1);
  }
  if (left && marked(cell - 1)) {
    return static_cast<std::uint16_t>(cell - 1);
  }
  if (right && marked(cell + 1)) {
    return static_cast<std::uint16_t>(cell + 1);
  }
  return NoCell;
}

void TGameEngine::BorderTrace(std::int8_t row, std::int8_t col) {
  // 1. Border is sized by CreateBoard; every marked cell enters it at most once.
  const std::uint16_t start = CellIndex(row, col);
  std::uint16_t current = start;
  BorderLen = 1;
  Border[0] = start;
  // 2. Depth first over the marks; cells backed away from drop out of the chain.
  while (BorderLen > 0) {
    Board[current] = static_cast<std::uint8_t>(Board[current] & ~FlagBorder);
    current = NextBorderCell(Border[BorderLen - 1]);
    if (current == NoCell) {
      if (BorderLen >= 4 && IsAdjacent(Border[BorderLen - 1], start)) {
        return;
      }
      --BorderLen;
      if (BorderLen > 0) {
        current = Border[BorderLen - 1];
      }
    } else {
      ++BorderLen;
      Border[BorderLen - 1] = current;
    }
  }
}

void TGameEngine::DrawEnclosure() {
  if (!Host) {
    FreeBorder();
    return;
  }
  vcl::TCanvas& canvas = Host->BoardCanvas();
  const auto centre = [&](std::uint16_t cell, int& x, int& y) {
    std::int8_t r = 0;
    std::int8_t c = 0;
    CellOf(cell, r, c);
    x = c * CellStep + Margin;
    y = r * CellStep + Margin;
  };
  canvas.Pen.Color = UserInfo.PlayerColor[Player];
  canvas.Pen.Width = 2;
  int x = 0;
  int y = 0;
  centre(Border[0], x, y);
  canvas.MoveTo(x, y);
  for (int i = 1; i < BorderLen; ++i) {
    int xi = 0;
    int yi = 0;
    centre(Border[i], xi, yi);
    canvas.LineTo(xi, yi);
  }
  canvas.LineTo(x, y);
  canvas.Pen.Color = vcl::clBlack;
  canvas.Pen.Width = 1;
  FreeBorder();
}

void TGameEngine::FreeBorder() {
  // The array stays for the next outline; only its contents are given up.
  BorderLen = 0;
}

void TGameEngine::MarkCaptured(std::uint16_t cell) {
  if (!Host) {
    return;
  }
  vcl::TCanvas& canvas = Host->BoardCanvas();
  const vcl::TColor brush = canvas.Brush.Color;
  canvas.Brush.Color = vcl::clWhite;
  std::int8_t r = 0;
  std::int8_t c = 0;
  CellOf(cell, r, c);
  const int x = c * CellStep + Margin;
  const int y = r * CellStep + Margin;
  const int h = UserInfo.DotRadius / 2;
  canvas.Ellipse(x - h, y - h, x + h, y + h);
  canvas.Brush.Color = brush;
}
