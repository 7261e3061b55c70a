// The board picture and the status-bar score and turn line, drawn through the host;
// an engine without one draws nothing.

#include "game/GameEngine.h"
#include "text/Texts.h"

void TGameEngine::DrawGrid() {
  // Without a picture there is nothing to measure the grid by: it keeps its size.
  if (!Host) {
    return;
  }
  const int width = Host->BoardWidth();
  const int height = Host->BoardHeight();
  const int pitch = (height - 20) / MaxRow;
  GridPitch = static_cast<std::uint16_t>(pitch > 0 ? pitch : 0);
  Margin = static_cast<std::uint16_t>((height - 20) % MaxRow / 2 + 10);
  if (!Thinking) {
    vcl::TCanvas& canvas = Host->BoardCanvas();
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

void TGameEngine::DrawDot(std::int8_t row, std::int8_t col) {
  if (!Host) {
    return;
  }
  vcl::TCanvas& canvas = Host->BoardCanvas();
  const int x = Margin + col * CellStep;
  const int y = Margin + row * CellStep;
  const int r = UserInfo.DotRadius;
  switch (Kind().Picture) {
  case TDotPicture::Discs:
    canvas.Ellipse(x - r, y - r, x + r, y + r);
    break;
  case TDotPicture::CrossesAndRings: {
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
    break;
  }
  case TDotPicture::None:
    break;
  }
}

void TGameEngine::ShowScore() {
  if (Thinking || !Host) {
    return;
  }
  vcl::TCanvas& canvas = Host->StatusCanvas();
  const int x = Host->StatusWidth() / 2;
  canvas.Font.Color = UserInfo.PlayerColor[1];
  canvas.TextOut(x, 2, "                         ");
  canvas.TextOut(x, 2, std::to_string(UserInfo.Score[1]));
  canvas.Font.Color = vcl::clBlack;
  canvas.TextOut(canvas.PenPos.X, canvas.PenPos.Y, ":");
  canvas.Font.Color = UserInfo.PlayerColor[2];
  canvas.TextOut(canvas.PenPos.X, canvas.PenPos.Y, std::to_string(UserInfo.Score[2]));
  canvas.Font.Color = vcl::clBlack;
}

void TGameEngine::ShowTurn() {
  if (Thinking || !Host) {
    return;
  }
  vcl::TCanvas& canvas = Host->StatusCanvas();
  if (!EditMode) {
    canvas.Font.Color = UserInfo.PlayerColor[Player];
    canvas.TextOut(canvas.PenPos.X + 6, canvas.PenPos.Y,
                   txt::Format(txt::StatusTurn, {UserInfo.PlayerName[Player]}));
    canvas.Font.Color = vcl::clBlack;
  } else {
    canvas.Font.Color = vcl::clBlack;
    canvas.TextOut(canvas.PenPos.X + 6, canvas.PenPos.Y, txt::Tr(txt::StatusEditTurn));
  }
}
