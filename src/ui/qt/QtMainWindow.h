#pragma once
// The main window: a Qt mirror of TForm1's components. The menu bar follows MainMenu1,
// the client area holds the board and the status bar, and a timer drives Timer1.

#include <QMainWindow>
#include <QTimer>

#include <memory>
#include <vector>

class TForm1;
class QAction;
class QMenu;

namespace vcl {
class TMenuItem;
}

namespace qtui {

class QtBoardWidget;
class QtPlatform;
class QtReviewWindow;
class QtStatusWidget;

// Caption of the main window.
inline constexpr const char* MainWindowCaption = "Gorvel v. 0.35";

class QtMainWindow : public QMainWindow {
public:
  QtMainWindow(TForm1& form, QtPlatform& host);
  ~QtMainWindow() override;

  // The client area: the board image above the status bar. The menu bar is outside.
  QWidget* ClientArea() const { return Client; }
  QtBoardWidget* BoardWidget() const { return Board; }
  QtStatusWidget* StatusWidget() const { return Status; }
  QtReviewWindow* ReviewWindow() const { return Review.get(); }
  void SetClientSize(int width, int height);

  // The action that mirrors a menu item (for a top-level menu, its menu action).
  QAction* ActionOf(const vcl::TMenuItem& item) const;
  QMenu* MenuOf(const vcl::TMenuItem& item) const;
  const QTimer& FitTimer() const { return Timer; }

  // The X server destroyed the window (another program had it destroyed): whatever
  // runs is stopped and the program ends as after a close.
  void WindowDestroyed();

protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // The numeric keypad's shortcuts, which no QAction can be given.
  void keyPressEvent(QKeyEvent* event) override;

private:
  class ItemView;
  class TimerView;
  void BuildMenu();
  void AddItems(vcl::TMenuItem& parent, QMenu& menu);
  ItemView& Bind(vcl::TMenuItem& item, QAction* action, QMenu* menu);

  TForm1& Form;
  QtPlatform& Host;
  QWidget* Client = nullptr;
  QtBoardWidget* Board = nullptr;
  QtStatusWidget* Status = nullptr;
  QTimer Timer;
  std::vector<std::unique_ptr<ItemView>> Items;
  std::unique_ptr<TimerView> TimerMirror;
  std::unique_ptr<QtReviewWindow> Review;
  bool TimerStarted = false;
  bool Closed = false;
  bool Gone = false;
  // Ends the program as a close does, once no search or load is running.
  void EndWhenIdle();
  class GoneWatch;
  std::unique_ptr<GoneWatch> Watch;
};

} // namespace qtui
