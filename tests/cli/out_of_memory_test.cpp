// gorvel-cli with one allocation failing, for every allocation a command makes: the
// command ends in its normal output or in the message of a lack of memory with status
// 2, never in an abort, and a failed step leaves the game and the files as they were.

#include "cli/CliRunner.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace {

#ifdef GORVEL_FAILING_ALLOC

using filetest::ReadBytes;
using filetest::TempDir;
using filetest::WriteBytes;

const std::string Program = GORVEL_BINARY_DIR "/gorvel-cli";
const std::string Data = GORVEL_SOURCE_DIR "/data/";
const std::string OutOfMemory = "Недостаточно памяти\n";
const std::string OldBytes = "old bytes\r\n";

struct Started {
  pid_t Pid = -1;
  std::string Folder;
};

// The environment of a run: the shim preloaded and the given variable set.
class Environment {
public:
  explicit Environment(const std::string& variable)
      : Strings{"LD_PRELOAD=" GORVEL_FAILING_ALLOC, variable} {
    for (char** entry = environ; *entry != nullptr; ++entry) {
      const std::string text = *entry;
      if (text.rfind("LD_PRELOAD=", 0) != 0 && text.rfind("GORVEL_", 0) != 0) {
        Strings.push_back(text);
      }
    }
    for (std::string& entry : Strings) {
      Pointers.push_back(entry.data());
    }
    Pointers.push_back(nullptr);
  }
  char* const* Data() { return Pointers.data(); }

private:
  std::vector<std::string> Strings;
  std::vector<char*> Pointers;
};

// Starts gorvel-cli in folder with the shim preloaded and the given variable set;
// stdout and stderr go to files of that folder.
Started Start(const std::string& folder, const std::vector<std::string>& arguments,
              const std::string& variable) {
  clitest::ArgumentList args(Program, arguments);
  Environment env(variable);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder + "/stdout").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder + "/stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Started run;
  run.Folder = folder;
  if (posix_spawn(&run.Pid, Program.c_str(), &actions, nullptr, args.Data(), env.Data()) != 0) {
    run.Pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  return run;
}

// The text without its lines that differ from run to run: the time, and the nodes,
// which depend on how the workers were scheduled.
std::string Steady(const std::string& text) {
  std::istringstream in(text);
  std::string result;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("ms ", 0) != 0 && line.rfind("nodes ", 0) != 0) {
      result += line + "\n";
    }
  }
  return result;
}

struct Sweep {
  const char* Name;
  // The arguments; "@" stands for the run's folder.
  std::vector<std::string> Arguments;
  // The file the command writes, made beforehand with OldBytes; empty for none.
  std::string Output;
  // What stdout may hold after a failed step besides nothing: the state block of the
  // game before it, as the state command prints it.
  std::vector<std::string> StateBefore;
  // The search's move may differ from run to run (the strong engine on several
  // threads): a normal end needs a move, not the same one.
  bool Varies = false;
};

std::vector<std::string> InFolder(const std::vector<std::string>& arguments,
                                  const std::string& folder) {
  std::vector<std::string> result;
  for (const std::string& argument : arguments) {
    result.push_back(argument.size() > 0 && argument[0] == '@' ? folder + argument.substr(1)
                                                               : argument);
  }
  return result;
}

// At most this many allocation numbers per command (GORVEL_OOM_NUMBERS, 0 for all):
// the first ones all, as start-up and loading are dense with allocations, then evenly
// spread to the end.
std::uint64_t MostNumbers() {
  const char* text = std::getenv("GORVEL_OOM_NUMBERS");
  if (text == nullptr || *text == '\0') {
    return 1200;
  }
  const std::uint64_t value = std::strtoull(text, nullptr, 10);
  return value == 0 ? std::numeric_limits<std::uint64_t>::max() : value;
}

std::vector<std::uint64_t> Numbers(std::uint64_t total) {
  const std::uint64_t most = MostNumbers();
  std::vector<std::uint64_t> numbers;
  const std::uint64_t dense = std::min(total, most / 2);
  for (std::uint64_t n = 1; n <= dense; ++n) {
    numbers.push_back(n);
  }
  if (total > dense) {
    const std::uint64_t rest = std::min(total - dense, most - dense);
    for (std::uint64_t k = 1; k <= rest; ++k) {
      numbers.push_back(dense + (total - dense) * k / rest);
    }
  }
  return numbers;
}

void RunSweep(const Sweep& sweep) {
  TempDir dir;
  // 1. A run without a failure: the normal outcome, and the number of allocations.
  const std::string reference = dir.Path("reference");
  ASSERT_EQ(mkdir(reference.c_str(), 0755), 0);
  if (!sweep.Output.empty()) {
    WriteBytes(reference + "/" + sweep.Output, OldBytes);
  }
  const Started first = Start(reference, InFolder(sweep.Arguments, reference),
                              "GORVEL_COUNT_ALLOC=" + reference + "/count");
  ASSERT_GT(first.Pid, 0);
  int status = 0;
  ASSERT_EQ(waitpid(first.Pid, &status, 0), first.Pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ReadBytes(reference + "/stderr");
  const std::string normalOut = Steady(ReadBytes(reference + "/stdout"));
  const std::string normalFile =
      sweep.Output.empty() ? "" : ReadBytes(reference + "/" + sweep.Output);
  const std::uint64_t total = std::stoull(ReadBytes(reference + "/count"));
  ASSERT_GT(total, 10U);

  // 2. Each number in its own folder, a few runs at a time.
  const std::vector<std::uint64_t> numbers = Numbers(total);
  std::uint64_t failed = 0;
  constexpr std::size_t AtOnce = 4;
  for (std::size_t start = 0; start < numbers.size(); start += AtOnce) {
    std::vector<std::pair<std::uint64_t, Started>> runs;
    for (std::size_t i = start; i < std::min(numbers.size(), start + AtOnce); ++i) {
      const std::string folder = dir.Path(std::to_string(numbers[i]));
      EXPECT_EQ(mkdir(folder.c_str(), 0755), 0);
      if (!sweep.Output.empty()) {
        WriteBytes(folder + "/" + sweep.Output, OldBytes);
      }
      runs.push_back({numbers[i], Start(folder, InFolder(sweep.Arguments, folder),
                                        "GORVEL_FAIL_ALLOC=" + std::to_string(numbers[i]))});
    }
    for (const auto& [number, run] : runs) {
      SCOPED_TRACE("allocation " + std::to_string(number) + " fails");
      ASSERT_GT(run.Pid, 0);
      ASSERT_EQ(waitpid(run.Pid, &status, 0), run.Pid);
      ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n"
                                     << ReadBytes(run.Folder + "/stderr");
      const std::string out = Steady(ReadBytes(run.Folder + "/stdout"));
      const std::string err = ReadBytes(run.Folder + "/stderr");
      const std::string file =
          sweep.Output.empty() ? "" : ReadBytes(run.Folder + "/" + sweep.Output);
      std::vector<std::string> names = {"stderr", "stdout"};
      if (!sweep.Output.empty()) {
        names.push_back(sweep.Output);
      }
      std::sort(names.begin(), names.end());
      std::vector<std::string> left;
      for (const auto& entry : std::filesystem::directory_iterator(run.Folder)) {
        left.push_back(entry.path().filename().string());
      }
      std::sort(left.begin(), left.end());
      EXPECT_EQ(left, names) << "nothing but the output is left in the folder";
      if (WEXITSTATUS(status) == 0) {
        if (sweep.Varies) {
          EXPECT_EQ(out.rfind("move ", 0), 0U) << out;
        } else {
          EXPECT_EQ(out, normalOut);
        }
        EXPECT_EQ(file, normalFile);
        continue;
      }
      ++failed;
      ASSERT_EQ(WEXITSTATUS(status), 2) << err;
      EXPECT_NE(err.find(OutOfMemory), std::string::npos) << err;
      if (!sweep.Output.empty()) {
        EXPECT_EQ(file, OldBytes) << "the file as it was";
      }
      const bool allowed = out.empty() || out == normalOut ||
                           std::find(sweep.StateBefore.begin(), sweep.StateBefore.end(), out) !=
                               sweep.StateBefore.end();
      EXPECT_TRUE(allowed) << out;
    }
    std::error_code ignored;
    for (const auto& entry : runs) {
      std::filesystem::remove_all(entry.second.Folder, ignored);
    }
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
  }
  // The failures must have reached the command at all.
  EXPECT_GT(failed, numbers.size() / 4);
}

// What state prints for a file: the game before a search.
std::string StateOf(const std::string& file) {
  TempDir dir;
  const Started run = Start(dir.Folder(), {"state", file}, "GORVEL_FAIL_ALLOC=0");
  int status = 0;
  EXPECT_EQ(waitpid(run.Pid, &status, 0), run.Pid);
  return Steady(ReadBytes(dir.Path("stdout")));
}

class OutOfMemory : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // A five-in-a-row game in progress, and the records the conversions start from.
    WriteBytes(Records.Path("lines.krn"),
               filetest::CrLf({"!Gorvel v0.1", "Lines=5", "BoardSize=14", "#Крестики - Нолики",
                               "1:7,7", "2:7,8", "1:8,8", "2:6,6", "1:8,7"}));
    for (const auto& [from, to] : std::vector<std::pair<std::string, std::string>>{
             {Data + "example.gvl", "dots.sgf"}, {Data + "example.krn", "lines.psq"}}) {
      const Started run =
          Start(Records.Folder(), {"convert", from, Records.Path(to)}, "GORVEL_FAIL_ALLOC=0");
      int status = 0;
      ASSERT_EQ(waitpid(run.Pid, &status, 0), run.Pid);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
  }
  static TempDir Records;
};
TempDir OutOfMemory::Records;

TEST_F(OutOfMemory, SearchOnFourThreads) {
  const std::string dots = Data + "example.gvl";
  const std::string lines = Records.Path("lines.krn");
  for (const std::string& file : {dots, lines}) {
    SCOPED_TRACE(file);
    RunSweep({"move", {"move", file, "--threads", "4", "--seed", "5"}, "", {StateOf(file)}});
  }
}

TEST_F(OutOfMemory, StrongEngineOnFourThreads) {
  const std::string dots = Data + "example.gvl";
  const std::string lines = Records.Path("lines.krn");
  for (const std::string& file : {dots, lines}) {
    SCOPED_TRACE(file);
    RunSweep({"move --strong",
              {"move", file, "--strong", "--threads", "4", "--nodes", "2000"},
              "",
              {StateOf(file)},
              true});
  }
}

TEST_F(OutOfMemory, StateAndSave) {
  RunSweep({"dots", {"state", Data + "example.gvl", "--save", "@/out.gvl"}, "out.gvl", {}});
  RunSweep({"lines", {"state", Data + "example.krn", "--save", "@/out.krn"}, "out.krn", {}});
}

TEST_F(OutOfMemory, ConvertToRecords) {
  RunSweep({"sgf", {"convert", Data + "example.gvl", "@/out.sgf"}, "out.sgf", {}});
  RunSweep({"psq", {"convert", Data + "example.krn", "@/out.psq"}, "out.psq", {}});
}

TEST_F(OutOfMemory, ConvertFromRecords) {
  RunSweep({"sgf", {"convert", Records.Path("dots.sgf"), "@/out.gvl"}, "out.gvl", {}});
  RunSweep({"psq", {"convert", Records.Path("lines.psq"), "@/out.krn"}, "out.krn", {}});
}

// The brain session under a failed allocation. A manager talks to it on pipes, one
// command at a time, and keeps the board the session must hold: a command refused for
// want of memory changes nothing, any other answer is the one the board calls for. Or
// the brain ends, with the message and status 2; never by a signal, never hung.

const std::vector<std::string> Refusals = {"ERROR not enough memory",
                                           "ERROR cannot start a thread for the search"};

// Long enough for a move on a loaded machine; a brain that takes longer is hung.
constexpr int AnswerWaitMs = 60'000;

struct BrainRun {
  int Status = 0;
  bool Hung = false;
  bool Ended = false; // before its END
  int Refused = 0;
  std::vector<std::string> Faults;
  std::string Transcript;
  std::string Err;
};

// What the session must hold: the stones, 1 the brain's and 2 the manager's.
struct Board {
  bool Started = false;
  std::map<std::pair<int, int>, int> Stones;
  int Count(int who) const {
    return static_cast<int>(std::count_if(
        Stones.begin(), Stones.end(), [who](const auto& stone) { return stone.second == who; }));
  }
  // The brain moves first (as many stones each) or second.
  bool BrainToMove() const { return Count(1) == Count(2) || Count(1) + 1 == Count(2); }
  bool Free(std::pair<int, int> at) const {
    return at.first >= 0 && at.second >= 0 && at.first < 15 && at.second < 15 &&
           Stones.count(at) == 0;
  }
};

enum class Expect { Ok, Move, Error, About };

class Manager {
public:
  Manager(pid_t pid, int toBrain, int fromBrain, BrainRun& run)
      : Pid(pid), ToBrain(toBrain), FromBrain(fromBrain), Run(run) {}
  ~Manager() {
    if (ToBrain >= 0) {
      close(ToBrain);
    }
    close(FromBrain);
  }

  void Send(const std::string& line) {
    Run.Transcript += "> " + line + "\n";
    const std::string bytes = line + "\n";
    // A brain that has ended is found by the answer that does not come.
    [[maybe_unused]] const ssize_t wrote = write(ToBrain, bytes.data(), bytes.size());
  }

  // Sends a command and checks its answer against the board: when it is what expect
  // says, the board becomes next (with the brain's stone for a move); a refusal leaves
  // it. False when the brain has ended or hung.
  bool Ask(const std::string& command, Expect expect, Board& board, const Board& next) {
    Send(command);
    const std::optional<std::string> answer = Answer();
    if (!answer) {
      Run.Ended = !Run.Hung;
      return false;
    }
    if (std::find(Refusals.begin(), Refusals.end(), *answer) != Refusals.end()) {
      ++Run.Refused;
      return true;
    }
    const bool error = answer->rfind("ERROR ", 0) == 0 && answer->size() > 6;
    switch (expect) {
    case Expect::Ok:
      if (*answer == "OK") {
        board = next;
        return true;
      }
      break;
    case Expect::Error:
      if (error) {
        return true;
      }
      break;
    case Expect::About:
      if (answer->rfind("name=\"gorvel\"", 0) == 0) {
        return true;
      }
      break;
    case Expect::Move: {
      int x = -1;
      int y = -1;
      char end = 0;
      if (std::sscanf(answer->c_str(), "%d,%d%c", &x, &y, &end) == 2 &&
          answer->find_first_not_of("0123456789,") == std::string::npos && next.Free({x, y})) {
        board = next;
        board.Stones[{x, y}] = 1;
        LastMove = {x, y};
        return true;
      }
      break;
    }
    }
    Run.Faults.push_back("\"" + command + "\" answered \"" + *answer + "\"");
    return true;
  }

  // Ends the session and waits for the brain to exit.
  void End(bool sendEnd) {
    if (sendEnd) {
      Send("END");
    }
    close(ToBrain);
    ToBrain = -1;
    // What is left of the output, then the exit, within the wait.
    while (Answer()) {
    }
    for (int waited = 0;; waited += 10) {
      const pid_t done = waitpid(Pid, &Run.Status, WNOHANG);
      if (done == Pid) {
        return;
      }
      if (waited >= AnswerWaitMs) {
        Run.Hung = true;
        kill(Pid, SIGKILL);
        waitpid(Pid, &Run.Status, 0);
        return;
      }
      usleep(10'000);
    }
  }

  std::pair<int, int> LastMove{-1, -1};

private:
  // The next line that is no MESSAGE; nullopt at the end of the output or when none
  // comes within the wait.
  std::optional<std::string> Answer() {
    for (;;) {
      const std::size_t end = Pending.find('\n');
      if (end != std::string::npos) {
        std::string line = Pending.substr(0, end);
        Pending.erase(0, end + 1);
        Run.Transcript += "< " + line + "\n";
        if (line.rfind("MESSAGE ", 0) == 0) {
          continue;
        }
        return line;
      }
      pollfd ready{FromBrain, POLLIN, 0};
      const int got = poll(&ready, 1, AnswerWaitMs);
      if (got == 0) {
        Run.Hung = true;
        return std::nullopt;
      }
      char buffer[4096];
      const ssize_t size = got < 0 ? -1 : read(FromBrain, buffer, sizeof buffer);
      if (size < 0 && errno == EINTR) {
        continue;
      }
      if (size <= 0) {
        if (!Pending.empty()) {
          Run.Faults.push_back("an answer without its line end: \"" + Pending + "\"");
          Pending.clear();
        }
        return std::nullopt;
      }
      Pending.append(buffer, static_cast<std::size_t>(size));
    }
  }

  pid_t Pid;
  int ToBrain;
  int FromBrain;
  BrainRun& Run;
  std::string Pending;
};

// The first of the cells that is free on the board.
std::pair<int, int> FreeOf(const Board& board, const std::vector<std::pair<int, int>>& cells) {
  for (const auto& cell : cells) {
    if (board.Free(cell)) {
      return cell;
    }
  }
  return cells.front();
}

std::string Cell(std::pair<int, int> at) {
  return std::to_string(at.first) + "," + std::to_string(at.second);
}

// A game as a manager plays it: the board, the limits, a first move, a reply, a whole
// board, two stones taken back, another reply, and the brain's name.
void PlayGame(Manager& manager) {
  Board board;
  Board started;
  started.Started = true;
  if (!manager.Ask("START 15", Expect::Ok, board, started)) {
    return;
  }
  // A search of the strong engine on two threads, bounded so that a move comes soon.
  for (const char* info : {"INFO timeout_turn 2000", "INFO max_depth 3", "INFO thread_num 2"}) {
    manager.Send(info);
  }
  const auto turn = [&](std::pair<int, int> at) {
    Board next = board;
    next.Stones[at] = 2;
    const bool valid = board.Started && board.Free(at) && next.BrainToMove();
    return manager.Ask("TURN " + Cell(at), valid ? Expect::Move : Expect::Error, board, next);
  };
  const bool empty = board.Stones.empty();
  if (!manager.Ask("BEGIN", board.Started && empty ? Expect::Move : Expect::Error, board, board) ||
      !turn(FreeOf(board, {{6, 7}, {8, 6}, {5, 5}}))) {
    return;
  }
  Board given = board;
  given.Stones = {{{7, 7}, 1}, {{6, 7}, 2}, {{8, 8}, 1}, {{6, 6}, 2}};
  manager.Send("BOARD");
  for (const auto& [at, who] : given.Stones) {
    manager.Send(Cell(at) + "," + std::to_string(who));
  }
  if (!manager.Ask("DONE", board.Started ? Expect::Move : Expect::Error, board, given)) {
    return;
  }
  for (const auto& at : {manager.LastMove, std::pair<int, int>{6, 6}}) {
    Board next = board;
    const bool there = next.Stones.erase(at) == 1;
    if (!manager.Ask("TAKEBACK " + Cell(at), board.Started && there ? Expect::Ok : Expect::Error,
                     board, next)) {
      return;
    }
  }
  if (!turn(FreeOf(board, {{5, 5}, {9, 9}, {3, 3}}))) {
    return;
  }
  manager.Ask("ABOUT", Expect::About, board, board);
}

// Plays the game with gorvel-cli brain and the given arguments, the variable set.
BrainRun PlayBrain(const std::string& folder, const std::vector<std::string>& arguments,
                   const std::string& variable) {
  BrainRun run;
  int toBrain[2];
  int fromBrain[2];
  if (pipe2(toBrain, O_CLOEXEC) != 0 || pipe2(fromBrain, O_CLOEXEC) != 0) {
    run.Faults.push_back("no pipes");
    return run;
  }
  clitest::ArgumentList args(Program, arguments);
  Environment env(variable);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toBrain[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromBrain[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder + "/stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int spawned =
      posix_spawn(&pid, Program.c_str(), &actions, nullptr, args.Data(), env.Data());
  posix_spawn_file_actions_destroy(&actions);
  close(toBrain[0]);
  close(fromBrain[1]);
  if (spawned != 0) {
    close(toBrain[1]);
    close(fromBrain[0]);
    run.Faults.push_back("cannot start gorvel-cli");
    return run;
  }
  {
    Manager manager(pid, toBrain[1], fromBrain[0], run);
    PlayGame(manager);
    manager.End(!run.Hung);
  }
  run.Err = ReadBytes(folder + "/stderr");
  return run;
}

void SweepBrain(const std::vector<std::string>& arguments) {
  // A brain that has ended is written to without a reader.
  std::signal(SIGPIPE, SIG_IGN);
  TempDir dir;
  const std::string reference = dir.Path("reference");
  ASSERT_EQ(mkdir(reference.c_str(), 0755), 0);
  const BrainRun first =
      PlayBrain(reference, arguments, "GORVEL_COUNT_ALLOC=" + reference + "/count");
  ASSERT_TRUE(first.Faults.empty() && !first.Hung && !first.Ended && first.Refused == 0)
      << first.Transcript << first.Err;
  ASSERT_TRUE(WIFEXITED(first.Status) && WEXITSTATUS(first.Status) == 0) << first.Err;
  const std::uint64_t total = std::stoull(ReadBytes(reference + "/count"));
  ASSERT_GT(total, 10U);

  const std::vector<std::uint64_t> numbers = Numbers(total);
  std::uint64_t reached = 0;
  constexpr std::size_t AtOnce = 4;
  for (std::size_t start = 0; start < numbers.size(); start += AtOnce) {
    const std::size_t count = std::min(numbers.size() - start, AtOnce);
    std::vector<BrainRun> runs(count);
    std::vector<std::thread> managers;
    for (std::size_t i = 0; i < count; ++i) {
      const std::string folder = dir.Path(std::to_string(numbers[start + i]));
      ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
      managers.emplace_back([&runs, i, folder, &arguments, number = numbers[start + i]] {
        runs[i] = PlayBrain(folder, arguments, "GORVEL_FAIL_ALLOC=" + std::to_string(number));
      });
    }
    for (std::thread& manager : managers) {
      manager.join();
    }
    for (std::size_t i = 0; i < count; ++i) {
      const BrainRun& run = runs[i];
      SCOPED_TRACE("allocation " + std::to_string(numbers[start + i]) + " fails\n" +
                   run.Transcript + run.Err);
      ASSERT_FALSE(run.Hung);
      ASSERT_TRUE(WIFEXITED(run.Status)) << "killed by signal " << WTERMSIG(run.Status);
      EXPECT_TRUE(run.Faults.empty()) << run.Faults.front();
      // One allocation fails: one command at most is refused, and the rest go on.
      EXPECT_LE(run.Refused, 1);
      if (run.Ended || WEXITSTATUS(run.Status) != 0) {
        EXPECT_EQ(WEXITSTATUS(run.Status), 2);
        EXPECT_NE(run.Err.find(OutOfMemory), std::string::npos);
      }
      if (run.Refused > 0 || WEXITSTATUS(run.Status) != 0) {
        ++reached;
      }
    }
    if (::testing::Test::HasFatalFailure()) {
      return;
    }
  }
  EXPECT_GT(reached, numbers.size() / 4);
}

TEST(OutOfMemoryBrain, Levels) {
  SweepBrain({"brain", "--level", "3", "--threads", "4"});
}

TEST(OutOfMemoryBrain, StrongEngine) {
  SweepBrain({"brain"});
}

#endif

} // namespace
