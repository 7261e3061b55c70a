// The move commands: back and forward by a move or a half-move, and the blink of the
// last move.

#include "ui/GamePoint.h"

void TForm1::N23Click() {
  StepBack();
  if (VsComputer) {
    StepBack();
  }
}

void TForm1::N24Click() {
  StepForward();
  if (VsComputer) {
    StepForward();
  }
}

void TForm1::N18Click() {
  StepBack();
}

void TForm1::N28Click() {
  StepForward();
}

void TForm1::N22Click() {
  if (MovesPlayed == 0) {
    return;
  }
  vcl::TCanvas& canvas = *image1.Canvas();
  const vcl::TColor savedBrush = canvas.Brush.Color;
  const MoveRecord& record = Moves[MovesPlayed - 1];
  std::int8_t row = 0;
  std::int8_t col = 0;
  CellOf(record.Index, row, col);
  const int x = col * CellStep + Margin;
  const int y = row * CellStep + Margin;
  const int r = UserInfo.DotRadius;
  const vcl::TColor colour = UserInfo.PlayerColor[record.Player];
  // Each step is shown at once and held, without handling input, so the blink is seen.
  for (int blink = 0; blink < 3; ++blink) {
    for (const vcl::TColor fill : {vcl::clYellow, colour}) {
      canvas.Brush.Color = fill;
      canvas.Ellipse(x - r, y - r, x + r, y + r);
      image1.Refresh();
      Host.Sleep(300);
    }
  }
  // The dot is drawn in the style of the player who is not to move: the one who made it.
  Player = NextPlayer[Player];
  DrawDot(row, col);
  Player = NextPlayer[Player];
  // A cross cannot paint over the filled blink; a replay redraws the board clean.
  if (Kind().Picture == TDotPicture::CrossesAndRings && Player == 2) {
    StepBack();
    StepForward();
  }
  if (Kind().Encloses && (Board[record.Index] & ~(Player | Opponent)) != 0) {
    canvas.Brush.Color = vcl::clWhite;
    const int h = UserInfo.DotRadius / 2;
    canvas.Ellipse(x - h, y - h, x + h, y + h);
    image1.Refresh();
  }
  canvas.Brush.Color = savedBrush;
}
