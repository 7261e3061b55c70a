#pragma once
// Model objects of the window's components. Each holds its state and tells an attached
// view (the Qt backend's widget) when it changes; without a view it is a plain record,
// which is all the headless backend and the tests need.

#include "ui/vcl/Graphics.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vcl {

// A view that mirrors one model object; Changed() is called after every change.
class TView {
public:
  virtual ~TView() = default;
  virtual void Changed() = 0;
};

class TControl {
public:
  virtual ~TControl() = default;
  void SetView(TView* view) { View = view; }
  TView* GetView() const { return View; }

protected:
  void NotifyChanged() const {
    if (View != nullptr) {
      View->Changed();
    }
  }

private:
  TView* View = nullptr;
};

// A text the window draws around or over the board image, centred on (X, Y) in the
// coordinates of the image with its band, Size pixels high.
struct TImageText {
  int X = 0;
  int Y = 0;
  std::string Text;
  TColor Color = 0;
  int Size = 0;
};

// A mark shown over the board picture but not part of it: the picture stays the game's
// own drawing, and a mark comes and goes without a redraw by replay.
struct TBoardMark {
  int X = 0; // centre, in the picture's pixels
  int Y = 0;
  int Half = 0; // half the side of its square
  bool Filled = false;
  TColor Fill = clWhite;
  int FrameWidth = 0; // no frame at 0
  TColor Frame = clBlack;
  // Shown in the square where it fits there.
  std::string Text;
  TColor TextColor = clBlack;
  bool operator==(const TBoardMark&) const = default;
};

// The board image: a bitmap canvas shown 1:1, with a cursor and mouse events.
class TImage : public TControl {
public:
  explicit TImage(std::unique_ptr<TCanvas> canvas);

  TCanvas* Canvas() const { return CanvasPtr.get(); }
  int Width() const { return CanvasPtr->Width(); }
  int Height() const { return CanvasPtr->Height(); }
  // The control and its bitmap are resized together.
  void SetSize(int width, int height);
  void SetWidth(int width) { SetSize(width, Height()); }
  void SetHeight(int height) { SetSize(Width(), height); }

  bool Visible() const { return IsVisible; }
  void SetVisible(bool visible);
  TCursor Cursor() const { return CursorCode; }
  void SetCursor(TCursor cursor);
  // Room on each side of the image for texts around it; mouse positions stay those of
  // the image.
  int Band() const { return BandWidth; }
  void SetBand(int band);
  // What to draw around and over the image, asked for at every repaint.
  std::function<std::vector<TImageText>()> Texts;
  // Shows what was drawn at once, also in the middle of a computation.
  void Refresh();
  int RefreshCount() const { return Refreshes; }
  // The marks over the picture, drawn in order.
  const std::vector<TBoardMark>& Marks() const { return MarkList; }
  void SetMarks(std::vector<TBoardMark> marks);

  std::function<void(int button, int x, int y)> OnMouseDown;
  std::function<void(int x, int y)> OnMouseMove;

private:
  std::unique_ptr<TCanvas> CanvasPtr;
  bool IsVisible = true;
  TCursor CursorCode = crArrow;
  int Refreshes = 0;
  int BandWidth = 0;
  std::vector<TBoardMark> MarkList;
};

// Status bar: a one-line text at its left and a canvas drawn over it for the score.
class TStatusBar : public TControl {
public:
  TStatusBar(std::unique_ptr<TCanvas> canvas, int height);

  const std::string& SimpleText() const { return Text; }
  void SetSimpleText(const std::string& text);
  TCanvas* Canvas() const { return CanvasPtr.get(); }
  int Width() const { return CanvasPtr->Width(); }
  int Height() const { return BarHeight; }
  void SetWidth(int width);

private:
  std::unique_ptr<TCanvas> CanvasPtr;
  std::string Text;
  int BarHeight;
};

// Shortcut codes: a virtual-key code plus modifier bits.
using TShortCut = int;
constexpr TShortCut scShift = 0x2000;
constexpr TShortCut scCtrl = 0x4000;
constexpr TShortCut scAlt = 0x8000;
constexpr int vkBack = 0x08;
constexpr int vkReturn = 0x0D;
constexpr int vkEscape = 0x1B;
constexpr int vkSpace = 0x20;
constexpr int vkInsert = 0x2D;
constexpr int vkAdd = 107;      // numeric keypad +
constexpr int vkSubtract = 109; // numeric keypad -
constexpr int vkF1 = 0x70;
constexpr int vkOem2 = 0xBF; // slash / question mark
constexpr int VkF(int n) {
  return vkF1 + n - 1;
}

class TMenuItem : public TControl {
public:
  TMenuItem() = default;
  TMenuItem(const TMenuItem&) = delete;
  TMenuItem& operator=(const TMenuItem&) = delete;

  const std::string& Caption() const { return CaptionText; }
  void SetCaption(const std::string& caption);
  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool enabled);
  bool Checked() const { return IsChecked; }
  void SetChecked(bool checked);
  TShortCut ShortCut() const { return Key; }
  void SetShortCut(TShortCut key);
  bool IsSeparator() const { return CaptionText == "-"; }
  // Whether the item shows a check mark at all (set once, when the menu is built).
  bool Checkable() const { return CanCheck; }
  void SetCheckable(bool checkable) { CanCheck = checkable; }

  void Add(TMenuItem& child);
  const std::vector<TMenuItem*>& Items() const { return Children; }
  TMenuItem* Parent() const { return ParentItem; }

  // True when this item and every item above it are enabled.
  bool Reachable() const;
  // Runs OnClick when Reachable(): a disabled menu blocks its commands however invoked.
  void Click();

  std::function<void()> OnClick;

private:
  std::string CaptionText;
  bool IsEnabled = true;
  bool IsChecked = false;
  bool CanCheck = false;
  TShortCut Key = 0;
  TMenuItem* ParentItem = nullptr;
  std::vector<TMenuItem*> Children;
};

class TTimer : public TControl {
public:
  int Interval() const { return IntervalMs; }
  void SetInterval(int ms);
  bool Enabled() const { return IsEnabled; }
  void SetEnabled(bool enabled);
  // The backend calls this when the interval has passed.
  void Tick() {
    if (IsEnabled && OnTimer) {
      OnTimer();
    }
  }

  std::function<void()> OnTimer;

private:
  int IntervalMs = 1000;
  bool IsEnabled = true;
};

// File dialogs are plain settings; the platform shows them.
struct TFileDialog {
  std::string Title;
  std::string Filter; // "text|pattern|text|pattern..."
  std::string DefaultExt;
  std::string FileName;
  bool OverwritePrompt = false;
  bool FileMustExist = false;
};

} // namespace vcl
