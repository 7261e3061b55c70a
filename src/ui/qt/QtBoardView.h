#pragma once
// The widgets that show the board image and the status bar of the main window.

#include "ui/vcl/Controls.h"

#include <QWidget>

#include <vector>

class QPainter;

namespace qtui {

class QtCanvas;
class QtOverlayCanvas;

// Shows image1's bitmap 1:1 and hands mouse presses and moves to it.
class QtBoardWidget : public QWidget, public vcl::TView {
public:
  QtBoardWidget(vcl::TImage& image, QWidget* parent);
  ~QtBoardWidget() override;

  void Changed() override;
  // Set once the window has closed: the board is gone, so input must not reach it.
  void Detach() { Detached = true; }

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  const QtCanvas& Canvas() const;
  void PaintMarks(QPainter& painter) const;
  vcl::TImage& Image;
  int Refreshes = 0;
  std::vector<vcl::TBoardMark> Shown;
  bool Detached = false;
};

// The status bar: the one-line text at the left, and over it the overlay that the
// status canvas draws on (the score and the turn line).
class QtStatusWidget : public QWidget, public vcl::TView {
public:
  QtStatusWidget(vcl::TStatusBar& bar, QWidget* parent);
  ~QtStatusWidget() override;

  void Changed() override;
  QString SimpleText() const;
  // The one-line text as shown: in the room left of the score, narrowed where it is
  // long (the search's progress), cut short with an ellipsis only where even that is
  // not enough; then its tooltip holds the whole text.
  QString ShownText() const;
  QFont ShownFont() const;
  int TextRoom() const;
  // What the overlay shows, as text.
  std::string OverlayText() const;
  const QtOverlayCanvas& Overlay() const;

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void Refresh();
  vcl::TStatusBar& Bar;
};

} // namespace qtui
