#pragma once
// Drawing surface of the platform layer, kept apart from the window so that the game
// engine can draw without knowing one. The game draws with a current pen, brush and
// pen position, exactly as it would on a toolkit canvas; backends supply the pixels.

#include <cstdint>
#include <string>

namespace vcl {

// 0xRRGGBB.
using TColor = std::uint32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0x0000FF;
constexpr TColor clRed = 0xFF0000;
constexpr TColor clYellow = 0xFFFF00;

constexpr int RedOf(TColor c) {
  return static_cast<int>((c >> 16) & 0xFF);
}
constexpr int GreenOf(TColor c) {
  return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int BlueOf(TColor c) {
  return static_cast<int>(c & 0xFF);
}

// Cursor codes the game uses.
using TCursor = int;
constexpr TCursor crArrow = -2;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crHandPoint = -21;

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
};

struct TBrush {
  TColor Color = clWhite;
};

struct TFont {
  TColor Color = clBlack;
};

class TCanvas {
public:
  virtual ~TCanvas() = default;

  TPen Pen;
  TBrush Brush;
  TFont Font;
  TPoint PenPos;

  virtual void MoveTo(int x, int y) { PenPos = {x, y}; }
  // Draws from PenPos to (x, y), leaving out the last pixel; PenPos moves to (x, y).
  virtual void LineTo(int x, int y) = 0;
  // Outline with the pen, inside filled with the brush, in the box (x1, y1)-(x2, y2).
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  // Fills (x1, y1)-(x2, y2), right and bottom edges excluded, with the brush.
  virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
  // Opaque text in the font colour on the brush colour; y is the top of the text.
  // PenPos moves to the right end of the text.
  virtual void TextOut(int x, int y, const std::string& utf8) = 0;
  virtual int TextWidth(const std::string& utf8) const = 0;
  // The bitmap behind the canvas takes a new size; new pixels are white.
  virtual void Resize(int width, int height) = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
};

} // namespace vcl
