#pragma once
// The real program on a real X server: a private Xvfb, `gorvel` started on it as a user
// would start it, real key and mouse events through XTEST (xdotool), and screen grabs
// (ImageMagick's import). Nothing here fakes a Qt event.

#include <QImage>

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace desktop {

struct RunResult {
  int ExitCode = -1; // -1 when it could not start, was killed or timed out
  std::string Output;
};

// Runs a program (found on PATH) to its end, with its standard output captured.
RunResult Run(const std::vector<std::string>& argv,
              const std::map<std::string, std::string>& environment,
              std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Polls until the condition holds; false when the time runs out.
bool WaitFor(const std::function<bool()>& condition,
             std::chrono::milliseconds timeout = std::chrono::seconds(10));

// One Xvfb for the whole test program, on a display number it picks itself, so that
// parallel runs never meet.
class XServer {
public:
  // The running server, started on first use; nullptr with Error() set when it fails.
  static XServer* Get();
  static const std::string& Error();
  const std::string& Display() const { return DisplayName; }
  // The environment for every X client we run: this display and nothing else of ours.
  std::map<std::string, std::string> Environment() const;
  ~XServer();

private:
  XServer() = default;
  pid_t Pid = -1;
  std::string DisplayName;
};

// The board's geometry, in the game's pixels, for an image of the given side and 16
// lines.
struct Geometry {
  int Margin;
  int Step;
  explicit Geometry(int side) : Margin((side - 20) % 15 / 2 + 10), Step((side - 20) / 15) {}
  QPoint Centre(int row, int col) const { return {Margin + col * Step, Margin + row * Step}; }
};

// A run of the window program on the server.
class Program {
public:
  // Starts `gorvel args...` in folder with the server's environment plus extra (a
  // value of "" removes the variable) and waits for its main window. QT_SCALE_FACTOR
  // among the extras gives the screen's pixels per pixel of the game.
  Program(const std::filesystem::path& folder, const std::vector<std::string>& args = {},
          const std::map<std::string, std::string>& extra = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return !MainWindow.empty(); }
  const std::string& Window() const { return MainWindow; }
  // The program's visible windows, the main window among them.
  std::vector<std::string> VisibleWindows() const;
  std::string WindowName(const std::string& window) const;

  // Real input: key names as xdotool knows them ("KP_Add", "alt+Cyrillic_i").
  void Key(const std::string& keys) const;
  // Real typing of a text into the window with the input focus (a file dialog's name).
  void Type(const std::string& text) const;
  // Waits until the keys sent so far have been handled: the program handles its input
  // in order, so once a menu opened by a later key has shown and closed again, every
  // earlier key's effect is on the screen. False when the menu did not show or close.
  bool Settle() const;
  // A click at a point of the board, given in the game's pixels.
  void ClickBoard(QPoint p, int button) const;

  // The main window as the X server shows it, and the board cut out of it, in the
  // screen's pixels.
  std::optional<QImage> Grab() const;
  std::optional<QImage> GrabBoard() const;
  // The side of the board in the game's pixels.
  int BoardSide(const QImage& board) const;
  // Where the game's pixel p of the board lies on the screen: the middle of its block of
  // screen pixels, with the board's top left corner as the origin.
  QPoint Screen(QPoint p) const;
  double Scale() const { return ScreenScale; }
  // The window's size: width and height.
  std::optional<std::pair<int, int>> Size() const;
  // Has the X server destroy the main window, as another program may.
  void DestroyWindow() const;
  // Waits up to the given time for the program to end; its exit status, or nullopt
  // while it runs (or when it died of a signal: then -signal).
  std::optional<int> WaitForExit(std::chrono::milliseconds patience);

private:
  std::string Xdotool(const std::vector<std::string>& args) const;
  // The board's top edge in the window: the first row of the last vertical grid line,
  // which runs from the board's top edge to its bottom and meets no menu title.
  std::optional<int> BoardTop(const QImage& window) const;
  int Device(int v) const;
  std::map<std::string, std::string> Env;
  double ScreenScale = 1;
  mutable std::optional<int> Top;
  pid_t Pid = -1;
  std::string MainWindow;
};

} // namespace desktop
