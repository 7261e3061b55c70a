#pragma once
// Runs the built gorvel-cli as a program, for the end-to-end tests.

#include "record/file_test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace clitest {

// An argument list for exec and posix_spawn: the strings, and the pointers to them
// ending in a null one.
class ArgumentList {
public:
  ArgumentList(const std::string& program, const std::vector<std::string>& arguments)
      : Strings(1, program) {
    Strings.insert(Strings.end(), arguments.begin(), arguments.end());
    for (std::string& argument : Strings) {
      Pointers.push_back(argument.data());
    }
    Pointers.push_back(nullptr);
  }
  ArgumentList(const ArgumentList&) = delete;
  ArgumentList& operator=(const ArgumentList&) = delete;
  char* const* Data() { return Pointers.data(); }

private:
  std::vector<std::string> Strings;
  std::vector<char*> Pointers;
};

// A file of the repository's data folder.
inline std::string Data(const std::string& name) {
  return std::string(GORVEL_SOURCE_DIR) + "/data/" + name;
}

// The lines of a program's output, without their line ends.
inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    lines.push_back(line);
  }
  return lines;
}

struct Result {
  int Exit = -1;
  std::string Out;
  std::string Err;
};

// Starts gorvel-cli with an argument list, and after the delay sends it the interrupt of
// Ctrl-C (none when the delay is negative); waits for it and returns what it wrote.
inline Result RunCliInterrupted(const std::vector<std::string>& arguments,
                                std::chrono::milliseconds delay) {
  filetest::TempDir dir;
  const std::string program = GORVEL_BINARY_DIR "/gorvel-cli";
  ArgumentList args(program, arguments);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, dir.Path("out").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, dir.Path("err").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Whatever the test runner ignores (a shell ignores SIGINT for a job in the
  // background), the program starts with the default actions, as from a terminal.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ}) {
    sigaddset(&defaults, signal);
  }
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  pid_t child = 0;
  const int spawned =
      posix_spawn(&child, program.c_str(), &actions, &attributes, args.Data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  Result result;
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << program;
    return result;
  }
  if (delay.count() >= 0) {
    std::this_thread::sleep_for(delay);
    kill(child, SIGINT);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    ADD_FAILURE() << "gorvel-cli did not exit normally";
    return result;
  }
  result.Exit = WEXITSTATUS(status);
  result.Out = filetest::ReadBytes(dir.Path("out"));
  result.Err = filetest::ReadBytes(dir.Path("err"));
  return result;
}

// Starts gorvel-cli with an argument list, its output caught in files of a scratch
// folder, and waits for it.
inline Result RunCli(const std::vector<std::string>& arguments) {
  return RunCliInterrupted(arguments, std::chrono::milliseconds(-1));
}

} // namespace clitest
