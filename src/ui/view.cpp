// The board picture, the status-bar score and turn line, and the mouse.

#include "ui/GamePoint.h"

#include <cstdlib>

void TForm1::DrawGrid() {
  const int width = image1.Width();
  const int height = image1.Height();
  const int pitch = (height - 20) / MaxRow;
  GridPitch = static_cast<std::uint16_t>(pitch > 0 ? pitch : 0);
  Margin = static_cast<std::uint16_t>((height - 20) % MaxRow / 2 + 10);
  if (!Thinking) {
    vcl::TCanvas& canvas = *image1.Canvas();
    // Both directions take their bound from the height, as the image is square. A
    // pitch of 0 (a large board on a tiny image) draws the first line only.
    for (int y = Margin; y <= height - Margin; y += GridPitch) {
      canvas.MoveTo(0, y);
      canvas.LineTo(width, y);
      if (GridPitch == 0) {
        break;
      }
    }
    for (int x = Margin; x <= height - Margin; x += GridPitch) {
      canvas.MoveTo(x, 0);
      canvas.LineTo(x, height);
      if (GridPitch == 0) {
        break;
      }
    }
  }
  CellStep = static_cast<std::int16_t>(GridPitch);
}

void TForm1::DrawDot(std::int8_t row, std::int8_t col) {
  vcl::TCanvas& canvas = *image1.Canvas();
  const int x = Margin + col * CellStep;
  const int y = Margin + row * CellStep;
  const int r = UserInfo.DotRadius;
  if (GameKind == KindDots) {
    canvas.Ellipse(x - r, y - r, x + r, y + r);
  } else if (GameKind == KindLines) {
    canvas.Pen.Width = 2;
    const vcl::TColor brush = canvas.Brush.Color;
    const vcl::TColor pen = canvas.Pen.Color;
    canvas.Pen.Color = UserInfo.PlayerColor[Player];
    if (Player == 1) {
      canvas.MoveTo(x - r, y - r);
      canvas.LineTo(x + r, y + r);
      canvas.MoveTo(x - r, y + r);
      canvas.LineTo(x + r, y - r);
    } else if (Player == 2) {
      canvas.Brush.Color = vcl::clWhite;
      canvas.Ellipse(x - r, y - r, x + r, y + r);
    }
    canvas.Brush.Color = brush;
    canvas.Pen.Color = pen;
    canvas.Pen.Width = 1;
  }
}

void TForm1::ShowScore() {
  if (Thinking) {
    return;
  }
  vcl::TCanvas& canvas = *StatusBar1.Canvas();
  const int x = StatusBar1.Width() / 2;
  canvas.Font.Color = UserInfo.PlayerColor[1];
  canvas.TextOut(x, 2, "                         ");
  canvas.TextOut(x, 2, std::to_string(UserInfo.Score[1]));
  canvas.Font.Color = vcl::clBlack;
  canvas.TextOut(canvas.PenPos.X, canvas.PenPos.Y, ":");
  canvas.Font.Color = UserInfo.PlayerColor[2];
  canvas.TextOut(canvas.PenPos.X, canvas.PenPos.Y, std::to_string(UserInfo.Score[2]));
  canvas.Font.Color = vcl::clBlack;
}

void TForm1::ShowTurn() {
  if (Thinking) {
    return;
  }
  vcl::TCanvas& canvas = *StatusBar1.Canvas();
  if (!EditMode) {
    canvas.Font.Color = UserInfo.PlayerColor[Player];
    canvas.TextOut(canvas.PenPos.X + 6, canvas.PenPos.Y,
                   "Должен ходить " + UserInfo.PlayerName[Player]);
    canvas.Font.Color = vcl::clBlack;
  } else {
    canvas.Font.Color = vcl::clBlack;
    canvas.TextOut(canvas.PenPos.X + 6, canvas.PenPos.Y, "Редак.-ходит любой");
  }
}

bool TForm1::HitAxis(int pixel, int& line) const {
  if (CellStep <= 0) {
    return false;
  }
  const int d = pixel - Margin;
  // Nearest line, rounding towards minus infinity on halves; halves never pass anyway.
  const int twice = 2 * d + CellStep;
  const int k =
      twice >= 0 ? twice / (2 * CellStep) : -((-twice + 2 * CellStep - 1) / (2 * CellStep));
  line = k;
  return std::abs(d - k * CellStep) <= HitRadius;
}

void TForm1::image1MouseDown(int button, int x, int y) {
  if (Thinking) {
    return;
  }
  int col = 0;
  int row = 0;
  if (!HitAxis(x, col) || !HitAxis(y, row)) {
    StatusBar1.SetSimpleText("Промазал!");
    return;
  }
  if (col < 0 || row < 0 || col > MaxCol || row > MaxRow) {
    StatusBar1.SetSimpleText("Аут!");
    return;
  }
  BoardClick(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col),
             static_cast<std::uint8_t>(button));
}

void TForm1::image1MouseMove(int x, int y) {
  if (Thinking) {
    return;
  }
  int col = 0;
  int row = 0;
  if (!HitAxis(x, col) || !HitAxis(y, row)) {
    StatusBar1.SetSimpleText("Мимо");
    image1.SetCursor(vcl::crArrow);
  } else {
    image1.SetCursor(vcl::crHandPoint);
    StatusBar1.SetSimpleText("Позиция: " + std::to_string(row) + "," + std::to_string(col));
  }
  ShowScore();
  ShowTurn();
}
