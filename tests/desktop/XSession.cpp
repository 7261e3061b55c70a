/*
 * Starts child processes with a controlled environment and uses them to drive and observe a GUI
 * program on a private X server. Every child goes through Spawn; Run adds captured output and a
 * deadline, and the window queries, input and screen grabs are single Run calls of xdotool or
 * import. The server is created once and shared, and a Program takes its environment from it
 * before starting its own process. The constructor finds the main window, on which sizes, grabs
 * and clicks depend. Because the program reacts in its own time, callers poll with WaitFor instead
 * of expecting an effect right after an input.
 */
#include "XSession.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

#ifndef GORVEL_PROGRAM
#error "GORVEL_PROGRAM names the window program under test"
#endif

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

// Our own environment with changes; "" removes a variable.
std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& changes) {
  std::vector<std::string> result;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    // Every changed name is left out here, so the second loop can add its new value without a
    // duplicate entry, and a name with an empty value simply stays out.
    if (changes.count(name) == 0) {
      result.push_back(text);
    }
  }
  for (const auto& [name, value] : changes) {
    if (!value.empty()) {
      result.push_back(name + "=" + value);
    }
  }
  return result;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn
// call is done. The closing null ends the list, as argv and envp require.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) {
    pointers.push_back(s.data());
  }
  pointers.push_back(nullptr);
  return pointers;
}

// Starts argv[0] (searched on PATH) with the environment, standard input from
// /dev/null, standard output into outFd (or /dev/null when -1), standard error kept
// unless quiet (Xvfb reports every display number it finds taken).
pid_t Spawn(std::vector<std::string> argv, const std::map<std::string, std::string>& changes,
            int outFd, const std::string& folder = {}, int keepFd = -1, bool quiet = false) {
  std::vector<std::string> env = MergedEnvironment(changes);
  std::vector<char*> argp = Pointers(argv);
  std::vector<char*> envp = Pointers(env);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (outFd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  if (keepFd >= 0) {
    // Onto itself clears close-on-exec, which is how Xvfb gets its -displayfd.
    posix_spawn_file_actions_adddup2(&actions, keepFd, 3);
  }
  if (!folder.empty()) {
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  }
  pid_t pid = -1;
  const int error = posix_spawnp(&pid, argp[0], &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error instead of setting errno, and pid has no dependable value after
  // a failure, hence the explicit -1.
  return error == 0 ? pid : -1;
}

// Asks with SIGTERM, polls for about two seconds (100 times 20 ms), then kills. Both ways reap the
// child, so no zombie is left. The guard matters because kill with 0 or -1 would signal a whole
// group of processes or every process it may reach.
void Stop(pid_t pid) {
  if (pid <= 0) {
    return;
  }
  kill(pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::string ErrorText;

} // namespace

RunResult Run(const std::vector<std::string>& argv,
              const std::map<std::string, std::string>& environment,
              std::chrono::milliseconds timeout) {
  int pipeFds[2];
  // Close-on-exec keeps the child from inheriting the pipe's own descriptors; the copy that Spawn
  // makes as descriptor 1 stays open.
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    return {};
  }
  const pid_t pid = Spawn(argv, environment, pipeFds[1]);
  // Our copy of the write end has to go, or read would never report the end of the output.
  close(pipeFds[1]);
  RunResult result;
  if (pid < 0) {
    close(pipeFds[0]);
    result.Output = "cannot start " + argv[0];
    return result;
  }
  const auto deadline = Clock::now() + timeout;
  bool timedOut = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // Stopping at zero also keeps a negative timeout from poll, which would wait without limit.
    // The time left is worked out anew on each pass, so neither a signal nor a trickle of output
    // extends the deadline.
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{pipeFds[0], POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) {
      continue;
    }
    if (ready <= 0) {
      timedOut = ready == 0;
      break;
    }
    char buffer[65536];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) {
      break;
    }
    result.Output.append(buffer, static_cast<std::size_t>(n));
  }
  close(pipeFds[0]);
  if (timedOut) {
    // ExitCode keeps its -1 here, while Output holds whatever had arrived before the time ran out.
    Stop(pid);
    return result;
  }
  int status = 0;
  waitpid(pid, &status, 0);
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
  const auto deadline = Clock::now() + timeout;
  for (;;) {
    // The condition is tested before the clock, so it runs at least once even with a timeout of
    // zero.
    if (condition()) {
      return true;
    }
    if (Clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  }
}

XServer* XServer::Get() {
  // The initialiser runs once, so a failure is remembered too: later calls return the same nullptr
  // and ErrorText keeps the reason.
  static XServer* server = []() -> XServer* {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
      ErrorText = "no pipe for Xvfb";
      return nullptr;
    }
    // A screen larger than the window at every zoom step and scale the tests take.
    const pid_t pid = Spawn(
        {"Xvfb", "-displayfd", "3", "-screen", "0", "1600x1200x24", "-nolisten", "tcp", "-noreset"},
        {}, -1, {}, fds[1], true);
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      ErrorText = "Xvfb cannot be started (is the xvfb package installed?)";
      return nullptr;
    }
    // Xvfb writes its display number once it accepts clients.
    std::string number;
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    // The number may arrive in pieces, so only the newline marks it as complete. Polling in slices
    // of 200 ms lets the loop notice the deadline, and an end of file, as when Xvfb dies, leaves
    // it early.
    while (number.find('\n') == std::string::npos && Clock::now() < deadline) {
      pollfd p{fds[0], POLLIN, 0};
      if (poll(&p, 1, 200) > 0) {
        char buffer[32];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n <= 0) {
          break;
        }
        number.append(buffer, static_cast<std::size_t>(n));
      }
    }
    close(fds[0]);
    if (number.find('\n') == std::string::npos) {
      Stop(pid);
      ErrorText = "Xvfb started but named no display";
      return nullptr;
    }
    auto* started = new XServer;
    started->Pid = pid;
    // The text "99\n" becomes the display name ":99".
    started->DisplayName = ":" + number.substr(0, number.find('\n'));
    // Stopped when the test program ends.
    std::atexit([] { delete Get(); });
    return started;
  }();
  return server;
}

const std::string& XServer::Error() {
  return ErrorText;
}

XServer::~XServer() {
  Stop(Pid);
}

std::map<std::string, std::string> XServer::Environment() const {
  return {
      {"DISPLAY", DisplayName},
      // The tests' own runner sets the offscreen platform for the other gui tests.
      {"QT_QPA_PLATFORM", "xcb"},
      {"QT_SCALE_FACTOR", ""},
      {"QT_SCREEN_SCALE_FACTORS", ""},
      {"QT_AUTO_SCREEN_SCALE_FACTOR", ""},
      {"QT_QPA_PLATFORMTHEME", ""},
      {"WAYLAND_DISPLAY", ""},
  };
}

Program::Program(const std::filesystem::path& folder, const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& extra) {
  XServer* server = XServer::Get();
  if (server == nullptr) {
    return;
  }
  Env = server->Environment();
  // Env stays as the server gave it and serves xdotool and import; the extras go only into this
  // copy for the program. A test can thus replace the program's PATH without changing the
  // environment of its own tools.
  std::map<std::string, std::string> env = Env;
  // Qt wants a runtime folder of the user's alone.
  const std::filesystem::path runtime = folder / "runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  env["XDG_RUNTIME_DIR"] = runtime.string();
  // Settings of the test's own, and the program's own language, whatever the machine's.
  env["XDG_CONFIG_HOME"] = (folder / "config").string();
  env["LC_ALL"] = "C.UTF-8";
  // The extras come last so that they win over the defaults above, and an empty value among them
  // still removes the variable.
  for (const auto& [name, value] : extra) {
    env[name] = value;
  }
  if (const auto scale = extra.find("QT_SCALE_FACTOR"); scale != extra.end()) {
    ScreenScale = std::atof(scale->second.c_str());
  }
  std::vector<std::string> argv = {GORVEL_PROGRAM};
  argv.insert(argv.end(), args.begin(), args.end());
  Pid = Spawn(argv, env, -1, folder.string());
  if (Pid < 0) {
    return;
  }
  // The result is not checked here: if no window gets this exact title in time, MainWindow stays
  // empty and Started() returns false.
  WaitFor([this] {
    for (const std::string& window : VisibleWindows()) {
      if (WindowName(window) == "Gorvel v. 0.35") {
        MainWindow = window;
        return true;
      }
    }
    return false;
  });
  // The first tick of the fit timer gives the window its final size.
  WaitFor([this] {
    const auto size = Size();
    // A window of 450 by 488 passes, as 38 is below 60; at scale 2 the limit is 120 screen pixels.
    return size && size->second - size->first < 60 * ScreenScale;
  });
}

Program::~Program() {
  Stop(Pid);
}

void Program::DestroyWindow() const {
  Xdotool({"windowclose", MainWindow});
}

std::optional<int> Program::WaitForExit(std::chrono::milliseconds patience) {
  const auto until = std::chrono::steady_clock::now() + patience;
  while (Pid > 0) {
    int status = 0;
    if (waitpid(Pid, &status, WNOHANG) == Pid) {
      // Clearing Pid keeps the destructor from signalling a number the system may have given to
      // another process. It also makes a later call return nullopt at once.
      Pid = -1;
      return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    }
    // The child is checked before the clock, so a patience of zero asks just once whether it still
    // runs.
    if (std::chrono::steady_clock::now() > until) {
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return std::nullopt;
}

std::string Program::Xdotool(const std::vector<std::string>& args) const {
  std::vector<std::string> argv = {"xdotool"};
  argv.insert(argv.end(), args.begin(), args.end());
  return Run(argv, Env).Output;
}

std::vector<std::string> Program::VisibleWindows() const {
  std::vector<std::string> windows;
  std::istringstream lines(
      Xdotool({"search", "--onlyvisible", "--pid", std::to_string(Pid), "--name", ""}));
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty()) {
      windows.push_back(line);
    }
  }
  return windows;
}

std::string Program::WindowName(const std::string& window) const {
  std::string name = Xdotool({"getwindowname", window});
  while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
    name.pop_back();
  }
  return name;
}

void Program::Key(const std::string& keys) const {
  // Through XTEST to the window with the input focus, as a keyboard would.
  Xdotool({"key", "--delay", "30", keys});
}

void Program::Type(const std::string& text) const {
  Xdotool({"type", "--delay", "20", text});
}

bool Program::Settle() const {
  const std::vector<std::string> before = VisibleWindows();
  Key("alt+Cyrillic_i");
  // Only the number of windows is compared, so no other window of the program may open or close
  // meanwhile.
  if (!WaitFor([&] { return VisibleWindows().size() > before.size(); })) {
    return false;
  }
  Key("Escape");
  Key("Escape");
  return WaitFor([&] { return VisibleWindows().size() == before.size(); });
}

int Program::Device(int v) const {
  return static_cast<int>(std::floor(v * ScreenScale + 0.5));
}

QPoint Program::Screen(QPoint p) const {
  // One game pixel covers a block of pen screen pixels, and half of it leads to the middle. At
  // scale 1.5, x = 100 starts at 150, pen is 2, and the result is 151.
  const int pen = std::max(1, Device(1));
  return {Device(p.x()) + pen / 2, Device(p.y()) + pen / 2};
}

int Program::BoardSide(const QImage& board) const {
  return static_cast<int>(std::lround(board.width() / ScreenScale));
}

std::optional<int> Program::BoardTop(const QImage& window) const {
  const int side = static_cast<int>(std::lround(window.width() / ScreenScale));
  const Geometry g(side);
  // For a side of 450 the margin is 15 and the step 28, so the last vertical line lies at 15 + 15
  // * 28 = 435. The scan goes down that column to the first pure black pixel; the mask drops the
  // alpha byte.
  const int x = Screen({g.Margin + 15 * g.Step, 0}).x();
  for (int y = 0; y < window.height(); ++y) {
    if ((window.pixel(x, y) & 0xFFFFFF) == 0) {
      return y;
    }
  }
  return std::nullopt;
}

void Program::ClickBoard(QPoint p, int button) const {
  // The menu bar above the board keeps its height, so one grab finds the board's top.
  if (!Top) {
    const auto window = Grab();
    // A failed search leaves Top empty, so this click is dropped and the next one searches again.
    Top = window ? BoardTop(*window) : std::nullopt;
    if (!Top) {
      return;
    }
  }
  const QPoint at = Screen(p) + QPoint(0, *Top);
  Xdotool({"mousemove", "--window", MainWindow, std::to_string(at.x()), std::to_string(at.y())});
  Xdotool({"click", std::to_string(button)});
}

std::optional<std::pair<int, int>> Program::Size() const {
  if (MainWindow.empty()) {
    return std::nullopt;
  }
  // "WIDTH=450" and "HEIGHT=488" among the shell-style lines.
  std::istringstream lines(Xdotool({"getwindowgeometry", "--shell", MainWindow}));
  int width = -1;
  int height = -1;
  for (std::string line; std::getline(lines, line);) {
    // rfind from position 0 tests for a prefix; 6 and 7 below are the lengths of the prefixes. A
    // missing line leaves -1 and so gives nullopt.
    if (line.rfind("WIDTH=", 0) == 0) {
      width = std::atoi(line.c_str() + 6);
    } else if (line.rfind("HEIGHT=", 0) == 0) {
      height = std::atoi(line.c_str() + 7);
    }
  }
  if (width <= 0 || height <= 0) {
    return std::nullopt;
  }
  return std::make_pair(width, height);
}

std::optional<QImage> Program::Grab() const {
  if (MainWindow.empty()) {
    return std::nullopt;
  }
  const RunResult png = Run({"import", "-window", MainWindow, "png:-"}, Env);
  QImage image;
  if (png.ExitCode != 0 || !image.loadFromData(reinterpret_cast<const uchar*>(png.Output.data()),
                                               static_cast<int>(png.Output.size()), "PNG")) {
    return std::nullopt;
  }
  // One fixed pixel format lets callers compare whole images and mask pixels alike, whatever
  // format the PNG was decoded to.
  return image.convertToFormat(QImage::Format_RGB32);
}

std::optional<QImage> Program::GrabBoard() const {
  const auto image = Grab();
  if (!image) {
    return std::nullopt;
  }
  // The board is square and as wide as the window.
  const auto top = BoardTop(*image);
  // The whole square must fit: in a window of 450 by 488 the top may be at most 38. A grab that
  // fails this gives nullopt, and polling callers try again.
  if (!top || *top + image->width() > image->height()) {
    return std::nullopt;
  }
  return image->copy(0, *top, image->width(), image->width());
}

} // namespace desktop
