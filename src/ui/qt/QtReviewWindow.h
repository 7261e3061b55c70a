#pragma once
// The review of the game in a window of its own beside the main window: the progress
// and its cancel button while the positions are valued, then the graph of the
// evaluation along the game, the moves that lost the most, and the save button.

#include "ui/ReviewPanel.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

namespace qtui {

class QtReviewWindow : public QWidget, public vcl::TView {
public:
  QtReviewWindow(TReviewPanel& panel, QWidget* mainWindow);
  ~QtReviewWindow() override;

  void Changed() override;
  QWidget* Graph() const;
  // The graph's pixel of a position's point, for tests and for the marks.
  QPoint PointOf(int position) const;
  QPushButton* CancelButton() const { return Cancel; }
  QPushButton* SaveButton() const { return Save; }
  QProgressBar* ProgressBar() const { return Progress; }
  QString Summary() const;

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  class GraphWidget;
  TReviewPanel& Panel;
  QWidget* Main;
  GraphWidget* Plot = nullptr;
  QProgressBar* Progress = nullptr;
  QPushButton* Cancel = nullptr;
  QPushButton* Save = nullptr;
  QLabel* Worst = nullptr;
  bool Placed = false;
};

} // namespace qtui
