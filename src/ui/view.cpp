// The mouse on the board picture: hit-testing, presses and the position shown.

#include "text/Texts.h"
#include "ui/GamePoint.h"

#include <cstdlib>

bool TForm1::HitAxis(int pixel, int& line) const {
  // Guards the divisions by CellStep below; line stays unset.
  if (CellStep <= 0) {
    return false;
  }
  const int d = pixel - Margin;
  // Nearest line, rounding towards minus infinity on halves; halves never pass anyway.
  const int twice = 2 * d + CellStep;
  // Division truncates towards zero, so negatives are rounded by hand: with CellStep 20 and d -25,
  // twice is -30 and k is -1, not 0.
  const int k =
      twice >= 0 ? twice / (2 * CellStep) : -((-twice + 2 * CellStep - 1) / (2 * CellStep));
  // Set even on a miss, and may lie off the board (-1 above), so callers check the range.
  line = k;
  return std::abs(d - k * CellStep) <= HitRadius;
}

void TForm1::image1MouseDown(int button, int x, int y) {
  // Window events still run while a move is thought out, so a press can arrive then.
  if (Thinking || Loading) {
    return;
  }
  int col = 0;
  int row = 0;
  if (!HitAxis(x, col) || !HitAxis(y, row)) {
    StatusBar1.SetSimpleText(txt::Tr(txt::StatusMissed));
    return;
  }
  // Must precede the casts below: a line number beyond 127 would not survive std::int8_t.
  if (col < 0 || row < 0 || col > MaxCol || row > MaxRow) {
    StatusBar1.SetSimpleText(txt::Tr(txt::StatusOut));
    return;
  }
  BoardClick(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col),
             static_cast<std::uint8_t>(button));
}

void TForm1::image1MouseMove(int x, int y) {
  if (Thinking || Loading) {
    return;
  }
  int col = 0;
  int row = 0;
  if (!HitAxis(x, col) || !HitAxis(y, row)) {
    StatusBar1.SetSimpleText(txt::Tr(txt::StatusOff));
    image1.SetCursor(vcl::crArrow);
  } else {
    image1.SetCursor(vcl::crHandPoint);
    StatusBar1.SetSimpleText(
        txt::Format(txt::StatusPosition, {std::to_string(row), std::to_string(col)}));
  }
  ShowScore();
  ShowTurn();
}
