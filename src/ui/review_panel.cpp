/*
 * Keeps the state of a review run and does the arithmetic of its graph. Start, SetProgress and
 * Finish carry one run, each notifying after its fields are set, while XOf, PositionAt and YOf
 * convert between positions or values and pixels.
 */
#include "ui/ReviewPanel.h"

#include <algorithm>
#include <cmath>

void TReviewPanel::SetVisible(bool visible) {
  if (IsVisible != visible) {
    IsVisible = visible;
    NotifyChanged();
  }
}

void TReviewPanel::Start(int total) {
  IsRunning = true;
  DoneCount = 0;
  TotalCount = total;
  TheReview.reset();
  IsVisible = true;
  NotifyChanged();
}

void TReviewPanel::SetProgress(int done) {
  // A count that arrives after Finish is dropped, and a repeated one causes no redraw.
  if (IsRunning && done != DoneCount) {
    DoneCount = done;
    NotifyChanged();
  }
}

void TReviewPanel::Finish(std::optional<analysis::Review> review) {
  IsRunning = false;
  TheReview = std::move(review);
  NotifyChanged();
}

void TReviewPanel::SetCurrent(int position) {
  if (CurrentPosition != position) {
    CurrentPosition = position;
    NotifyChanged();
  }
}

int TReviewGraph::XOf(int position) const {
  const int span = std::max(1, Width - 2 * Border);
  if (Positions <= 1) {
    return Border;
  }
  return Border + static_cast<int>(static_cast<long long>(position) * span / (Positions - 1));
}

// Reverses XOf, rounding to the nearest position and holding to the ends. With Width 220, Border
// 10 and 11 positions, position 3 lies at x = 70, and x = 74 gives 3.2, so 3 again.
int TReviewGraph::PositionAt(int x) const {
  if (Positions <= 0) {
    return -1;
  }
  if (Positions == 1) {
    return 0;
  }
  const int span = std::max(1, Width - 2 * Border);
  const double exact = static_cast<double>(x - Border) * (Positions - 1) / span;
  return std::clamp(static_cast<int>(std::lround(exact)), 0, Positions - 1);
}

// Positive values lie above the middle, and those beyond the range stop at the border. With Height
// 100, Border 10 and range 100, a value of 50 gives 50 - 20 = 30.
int TReviewGraph::YOf(double v, double range) const {
  const int middle = Height / 2;
  const int reach = std::max(1, middle - Border);
  if (range <= 0) {
    return middle;
  }
  const double t = std::clamp(v / range, -1.0, 1.0);
  return middle - static_cast<int>(std::lround(t * reach));
}
