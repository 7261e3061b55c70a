#pragma once
// A TCanvas on a QImage. Antialiasing stays off for shapes so that every pixel lands on
// the game's own coordinates; only text is smoothed.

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
  QtCanvas(int width, int height, QColor blank, const QFont& font);

  void LineTo(int x, int y) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void TextOut(int x, int y, const std::string& utf8) override;
  int TextWidth(const std::string& utf8) const override;
  void Resize(int width, int height) override;
  int Width() const override { return Bitmap.width(); }
  int Height() const override { return Bitmap.height(); }

  const QImage& Image() const { return Bitmap; }
  const QFont& QtFont() const { return TextFont; }
  // Height of one line of text: what an opaque text covers below its top.
  int LineHeight() const;

  // Called after every drawing operation, so that the widget showing the bitmap can
  // schedule a repaint.
  std::function<void()> OnDrawn;

protected:
  QImage Bitmap;

private:
  void Drawn() const;
  QColor Blank;
  QFont TextFont;
};

// The status bar's overlay. The bar is written left to right, from the middle on, so a
// new text also clears whatever lies to its right: a shorter turn line or score leaves
// no stale tail behind. The visible texts are kept as runs, for tests to read.
class QtOverlayCanvas : public QtCanvas {
public:
  QtOverlayCanvas(int width, int height, const QFont& font);

  void TextOut(int x, int y, const std::string& utf8) override;
  void Resize(int width, int height) override;

  struct Run {
    int X = 0;
    int Width = 0;
    std::string Text;
    vcl::TColor Color = 0;
  };
  const std::vector<Run>& Runs() const { return TextRuns; }
  // The visible texts left to right, a blank wherever a gap separates two of them, and
  // with leading and trailing blanks trimmed.
  std::string Text() const;

private:
  std::vector<Run> TextRuns;
};

} // namespace qtui
