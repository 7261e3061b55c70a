#pragma once
// A TCanvas on a QImage. Antialiasing stays off for shapes so that every pixel lands on
// the game's own coordinates; only text is smoothed.
//
// On a dense screen the bitmap has the screen's pixels: Scale device pixels to the
// game's pixel. Coordinates are the game's; each is rounded to a whole device pixel and
// every pen gets a whole number of device pixels, the same for every line, so that the
// grid stays even at a ratio such as 1.5.

#include "ui/vcl/Graphics.h"

#include <QColor>
#include <QFont>
#include <QImage>

#include <functional>
#include <string>
#include <vector>

namespace qtui {

QColor ToQColor(vcl::TColor color);

class QtCanvas : public vcl::TCanvas {
public:
  // Blank is what a new or resized bitmap holds: white on the board, transparent on
  // the status bar's overlay.
  QtCanvas(int width, int height, QColor blank, const QFont& font, qreal scale = 1);

  void LineTo(int x, int y) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& utf8) override;
  int TextWidth(const std::string& utf8) const override;
  void Resize(int width, int height) override;
  int Width() const override { return LogicalWidth; }
  int Height() const override { return LogicalHeight; }

  // The bitmap in device pixels.
  const QImage& Image() const { return Bitmap; }
  qreal Scale() const { return DeviceScale; }
  // The device pixel where the game's pixel v begins.
  int Device(int v) const;
  const QFont& QtFont() const { return TextFont; }
  // Height of one line of text: what an opaque text covers below its top.
  int LineHeight() const;

  // Called after every drawing operation, so that the widget showing the bitmap can
  // schedule a repaint.
  std::function<void()> OnDrawn;

protected:
  void SetFont(const QFont& font) { TextFont = font; }
  // A device-sized bitmap filled with the blank colour.
  QImage BlankBitmap(int width, int height) const;
  QImage Bitmap;
  int LogicalWidth;
  int LogicalHeight;

private:
  void Drawn() const;
  // Pen width in device pixels.
  int DevicePen(int width) const;
  QColor Blank;
  QFont TextFont;
  qreal DeviceScale;
};

// The status bar's overlay. The bar is written left to right, from the middle on, so a
// new text also clears whatever lies to its right: a shorter turn line or score leaves
// no stale tail behind. The visible texts are kept as runs, for tests to read.
class QtOverlayCanvas : public QtCanvas {
public:
  // The font is narrowed where the bar is too short for the turn line right of its middle.
  QtOverlayCanvas(int width, int height, const QFont& font, qreal scale = 1);

  void TextOut(int x, int y, const std::string& utf8) override;
  void Resize(int width, int height) override;

  struct Run {
    int X = 0;
    int Width = 0;
    std::string Text;
    vcl::TColor Color = 0;
  };
  const std::vector<Run>& Runs() const { return TextRuns; }
  // The bar's font before any narrowing.
  const QFont& BarFont() const { return BaseFont; }
  // The visible texts left to right, a blank wherever a gap separates two of them, and
  // with leading and trailing blanks trimmed.
  std::string Text() const;

private:
  void FitFont();
  QFont BaseFont;
  std::vector<Run> TextRuns;
};

// The font, narrowed as far as needed (not below half its width) for the text to fit
// in width pixels.
QFont NarrowedToFit(const QFont& font, const QString& text, int width);

} // namespace qtui
