#pragma once
// The review of the game as the window shows it beside the board: the progress of the
// valuing with a way to cancel it, then the graph of the evaluation along the game with
// the moves that lost the most, a click on it going to that move, and a save as text.
// A model like the window's other components; the Qt backend shows it in a window of
// its own.

#include "analysis/Review.h"
#include "ui/vcl/Controls.h"

#include <functional>
#include <optional>

class TReviewPanel : public vcl::TControl {
public:
  bool Visible() const { return IsVisible; }
  void SetVisible(bool visible);

  // While the positions are being valued: done of total.
  bool Running() const { return IsRunning; }
  int Done() const { return DoneCount; }
  int Total() const { return TotalCount; }
  void Start(int total);
  void SetProgress(int done);
  // Ends the valuing: with its review, or none when it was cancelled.
  void Finish(std::optional<analysis::Review> review);

  const std::optional<analysis::Review>& Result() const { return TheReview; }
  // The position on the board (moves played), marked on the graph.
  int Current() const { return CurrentPosition; }
  void SetCurrent(int position);

  // The language changed: the view words its texts anew.
  void Reword() const { NotifyChanged(); }

  // The user's requests; the window handles them.
  std::function<void()> OnCancel;
  std::function<void()> OnSave;
  std::function<void(int position)> OnPick;

private:
  bool IsVisible = false;
  bool IsRunning = false;
  int DoneCount = 0;
  int TotalCount = 0;
  int CurrentPosition = 0;
  std::optional<analysis::Review> TheReview;
};

// Where the graph puts its points: position k of positions at x, and back.
struct TReviewGraph {
  int Width = 0;
  int Height = 0;
  int Positions = 1; // points: the moves and one more
  static constexpr int Border = 22;
  int XOf(int position) const;
  // The nearest point to x; -1 when there are none.
  int PositionAt(int x) const;
  // The value v on a scale from -range to +range, +range at the top.
  int YOf(double v, double range) const;
};
