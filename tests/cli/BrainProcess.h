#pragma once
// gorvel-cli brain as a manager sees it: a child process spoken to through pipes, its
// answers read line by line with a time limit.

#include "cli/CliRunner.h"
#include "protocol/Text.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace clitest {

class BrainProcess {
public:
  // program: the executable; arguments after its name.
  explicit BrainProcess(const std::vector<std::string>& arguments,
                        const std::string& program = GORVEL_BINARY_DIR "/gorvel-cli") {
    int toChild[2] = {-1, -1};
    int fromChild[2] = {-1, -1};
    if (::pipe2(toChild, O_CLOEXEC) != 0 || ::pipe2(fromChild, O_CLOEXEC) != 0) {
      ADD_FAILURE() << "no pipes";
      return;
    }
    ArgumentList args(program, arguments);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], STDOUT_FILENO);
    const int spawned =
        posix_spawn(&Child, program.c_str(), &actions, nullptr, args.Data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(toChild[0]);
    ::close(fromChild[1]);
    In = toChild[1];
    Out = fromChild[0];
    if (spawned != 0) {
      ADD_FAILURE() << "cannot start " << program;
      Child = -1;
    }
    // A brain that died must fail the test, not kill it with SIGPIPE.
    signal(SIGPIPE, SIG_IGN);
  }
  ~BrainProcess() {
    if (In >= 0) {
      ::close(In);
    }
    if (Child > 0 && !Exited) {
      kill(Child, SIGKILL);
      int status = 0;
      waitpid(Child, &status, 0);
    }
    if (Out >= 0) {
      ::close(Out);
    }
  }
  BrainProcess(const BrainProcess&) = delete;
  BrainProcess& operator=(const BrainProcess&) = delete;

  // Bytes as they are, line ends included.
  bool SendRaw(const std::string& bytes) {
    return ::write(In, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  }
  bool Send(const std::string& line) { return SendRaw(line + "\r\n"); }
  void CloseInput() {
    ::close(In);
    In = -1;
  }

  // The next line within the time, or nullopt.
  std::optional<std::string> Line(std::chrono::milliseconds within = std::chrono::seconds(60)) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    for (;;) {
      std::string line;
      if (Lines.Next(line)) {
        return line;
      }
      if (EndOfOutput) {
        return std::nullopt;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd ready{Out, POLLIN, 0};
      if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
        return std::nullopt;
      }
      char buffer[4096];
      const ssize_t got = ::read(Out, buffer, sizeof buffer);
      if (got <= 0) {
        EndOfOutput = true;
        Lines.Feed("\n");
      } else {
        Lines.Feed(std::string_view(buffer, static_cast<std::size_t>(got)));
      }
    }
  }
  // The next line that is not a MESSAGE or DEBUG.
  std::optional<std::string> Answer(std::chrono::milliseconds within = std::chrono::seconds(60)) {
    for (;;) {
      auto line = Line(within);
      if (!line || (line->rfind("MESSAGE", 0) != 0 && line->rfind("DEBUG", 0) != 0)) {
        return line;
      }
    }
  }
  // Waits for the process to end; its exit status, or nullopt when it did not end in time
  // or ended by a signal.
  std::optional<int> Exit(std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      const pid_t done = waitpid(Child, &status, WNOHANG);
      if (done == Child) {
        Exited = true;
        return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
      }
      ::usleep(1000);
    }
    return std::nullopt;
  }

private:
  pid_t Child = -1;
  int In = -1;
  int Out = -1;
  bool Exited = false;
  bool EndOfOutput = false;
  protocol::LineSplitter Lines;
};

} // namespace clitest
