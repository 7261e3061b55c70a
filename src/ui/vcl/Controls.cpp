/*
 * Setters store the new value before telling the view, so a view that reads the model inside
 * Changed() sees the new state. Only the band and the marks are compared first; the other setters
 * notify even when the value is the same. Menu items form a tree of plain pointers, which a click
 * climbs.
 */
#include "ui/vcl/Controls.h"

namespace vcl {

TImage::TImage(std::unique_ptr<TCanvas> canvas) : CanvasPtr(std::move(canvas)) {}

void TImage::SetSize(int width, int height) {
  CanvasPtr->Resize(width, height);
  NotifyChanged();
}

void TImage::SetVisible(bool visible) {
  IsVisible = visible;
  NotifyChanged();
}

void TImage::SetBand(int band) {
  if (band != BandWidth) {
    BandWidth = band;
    NotifyChanged();
  }
}

void TImage::SetCursor(TCursor cursor) {
  CursorCode = cursor;
  NotifyChanged();
}

// The count rises before the view is told, so comparing RefreshCount() tells a repaint request
// from other changes.
void TImage::Refresh() {
  ++Refreshes;
  NotifyChanged();
}

void TImage::SetMarks(std::vector<TBoardMark> marks) {
  if (marks != MarkList) {
    MarkList = std::move(marks);
    NotifyChanged();
  }
}

TStatusBar::TStatusBar(std::unique_ptr<TCanvas> canvas, int height)
    : CanvasPtr(std::move(canvas)), BarHeight(height) {}

void TStatusBar::SetSimpleText(const std::string& text) {
  Text = text;
  NotifyChanged();
}

void TStatusBar::SetWidth(int width) {
  CanvasPtr->Resize(width, BarHeight);
  NotifyChanged();
}

void TMenuItem::SetCaption(const std::string& caption) {
  CaptionText = caption;
  NotifyChanged();
}

void TMenuItem::SetEnabled(bool enabled) {
  IsEnabled = enabled;
  NotifyChanged();
}

void TMenuItem::SetChecked(bool checked) {
  IsChecked = checked;
  NotifyChanged();
}

void TMenuItem::SetShortCut(TShortCut key) {
  Key = key;
  NotifyChanged();
}

// Only addresses are kept, so child must outlive this item. No view is told.
void TMenuItem::Add(TMenuItem& child) {
  child.ParentItem = this;
  Children.push_back(&child);
}

bool TMenuItem::Reachable() const {
  for (const TMenuItem* item = this; item != nullptr; item = item->ParentItem) {
    if (!item->IsEnabled) {
      return false;
    }
  }
  return true;
}

// An empty std::function throws when called, so an item without a handler does nothing.
void TMenuItem::Click() {
  if (Reachable() && OnClick) {
    OnClick();
  }
}

void TTimer::SetInterval(int ms) {
  IntervalMs = ms;
  NotifyChanged();
}

void TTimer::SetEnabled(bool enabled) {
  IsEnabled = enabled;
  NotifyChanged();
}

} // namespace vcl
