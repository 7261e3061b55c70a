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

// A run of the window program on the server.
class Program {
public:
  // Starts `gorvel args...` in folder with the server's environment plus extra (a
  // value of "" removes the variable) and waits for its main window.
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
  // A click at a point of the board, in the board's own pixels (scale 1).
  void ClickBoard(int x, int y, int button) const;
  void MoveOverBoard(int x, int y) const;

  // The main window as the X server shows it, and the board cut out of it.
  std::optional<QImage> Grab() const;
  std::optional<QImage> GrabBoard() const;
  // The window's size: width and height.
  std::optional<std::pair<int, int>> Size() const;

private:
  std::string Xdotool(const std::vector<std::string>& args) const;
  std::map<std::string, std::string> Env;
  pid_t Pid = -1;
  std::string MainWindow;
};

} // namespace desktop
