// gorvel-cli with one allocation failing, for every allocation a command makes: the
// command ends in its normal output or in the message of a lack of memory with status
// 2, never in an abort, and a failed step leaves the game and the files as they were.

#include "cli/CliRunner.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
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

// Starts gorvel-cli in folder with the shim preloaded and the given variable set;
// stdout and stderr go to files of that folder.
Started Start(const std::string& folder, const std::vector<std::string>& arguments,
              const std::string& variable) {
  clitest::ArgumentList args(Program, arguments);
  std::vector<std::string> env = {"LD_PRELOAD=" GORVEL_FAILING_ALLOC, variable};
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    if (text.rfind("LD_PRELOAD=", 0) != 0 && text.rfind("GORVEL_", 0) != 0) {
      env.push_back(text);
    }
  }
  std::vector<char*> envp;
  for (std::string& entry : env) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, (folder + "/stdout").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder + "/stderr").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  Started run;
  run.Folder = folder;
  if (posix_spawn(&run.Pid, Program.c_str(), &actions, nullptr, args.Data(), envp.data()) != 0) {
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
        EXPECT_EQ(out, normalOut);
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

#endif

} // namespace
