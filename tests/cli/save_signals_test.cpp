// The programs saving under the limits and signals of the system: a file-size limit,
// saves killed at random moments, the handlers of the window program.

#include "record/file_test_util.h"
#include "support/BoundedMemory.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

using filetest::CrLf;
using filetest::ReadBytes;
using filetest::TempDir;
using filetest::WriteBytes;

const std::string Program = GORVEL_BINARY_DIR "/gorvel-cli";
const std::string OldBytes = CrLf({"!Gorvel v0.1", "BoardSize=9", "#old - file", "1:1,1"});

// Starts gorvel-cli in a child with stdin from /dev/null, stdout and stderr into pipes
// (which no file-size limit touches), after setting up the child with prepare.
struct Child {
  pid_t Pid = -1;
  int Out = -1;
  int Err = -1;
};

Child Start(const std::vector<std::string>& arguments, const std::function<void()>& prepare) {
  std::vector<std::string> argv = {Program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  for (std::string& argument : argv) {
    pointers.push_back(argument.data());
  }
  pointers.push_back(nullptr);
  int out[2];
  int err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "no pipe";
    return {};
  }
  const pid_t pid = fork();
  if (pid == 0) {
    const int null = open("/dev/null", O_RDONLY);
    dup2(null, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    // Whatever the test runner does with these, the program starts with the defaults.
    for (const int signal : {SIGXFSZ, SIGTERM, SIGINT, SIGHUP}) {
      std::signal(signal, SIG_DFL);
    }
    prepare();
    execv(Program.c_str(), pointers.data());
    _exit(127);
  }
  close(out[1]);
  close(err[1]);
  return {pid, out[0], err[0]};
}

std::string Drain(int fd) {
  std::string text;
  char buffer[4096];
  ssize_t got = 0;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) {
    text.append(buffer, static_cast<std::size_t>(got));
  }
  close(fd);
  return text;
}

// A five-in-a-row game on the largest board, full of moves: its save takes a while.
std::string BigGame() {
  std::string text = CrLf({"!Gorvel v0.1", "Lines=6", "BoardSize=63", "#a - b"});
  for (int row = 0; row <= 63; ++row) {
    for (int col = 0; col <= 63; col += 2) {
      text += std::to_string(1 + (row + col / 2) % 2) + ":" + std::to_string(row) + "," +
              std::to_string((col + row % 2) % 64) + "\r\n";
    }
  }
  return text;
}

TEST(SaveUnderLimits, FileSizeLimitReportsTheWriteError) {
  TempDir inputs;
  const std::string input = inputs.Path("big.krn");
  WriteBytes(input, BigGame());
  struct Case {
    rlim_t Limit;
    bool Existing;
  };
  const Case cases[] = {{0, true}, {0, false}, {100, true}, {4096, false}, {16000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Limit) + (c.Existing ? " over a file" : " new"));
    TempDir dir;
    const std::string target = dir.Path("game.krn");
    if (c.Existing) {
      WriteBytes(target, OldBytes);
    }
    const Child child = Start({"state", input, "--save", target}, [&] {
      const rlimit limit{c.Limit, c.Limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    });
    ASSERT_GT(child.Pid, 0);
    const std::string out = Drain(child.Out);
    const std::string err = Drain(child.Err);
    int status = 0;
    ASSERT_EQ(waitpid(child.Pid, &status, 0), child.Pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(err, "Ошибка ввода-вывода при записи файла\n");
    EXPECT_NE(out.find("moves 2048\n"), std::string::npos) << "the game is still there";
    if (c.Existing) {
      EXPECT_EQ(ReadBytes(target), OldBytes);
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"game.krn"});
    } else {
      EXPECT_TRUE(dir.Names().empty());
    }
  }
}

TEST(SaveUnderLimits, ConvertOfHugeRecordsInBoundedMemory) {
  if (testmemory::AddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit "
                    "allows; the build without it runs this test";
  }
  // A gibibyte of comment in an SGF record and of a name in a position file (holes in
  // the files), converted in 256 MiB of address space: read as they come, they fit.
  TempDir dir;
  constexpr std::streamoff Huge = std::streamoff{1} << 30;
  const std::string sgf = dir.Path("huge.sgf");
  {
    std::ofstream out(sgf, std::ios::binary);
    out << "(;FF[4]GM[40]SZ[20]PB[Аня]PW[Боря]C[";
    out.seekp(Huge, std::ios::cur);
    out << "];B[ba];W[cb])";
    ASSERT_TRUE(out.good());
  }
  const std::string gvl = dir.Path("names.gvl");
  {
    std::ofstream out(gvl, std::ios::binary);
    out << "!Gorvel v0.1\r\nBoardSize=9\r\n#first";
    out.seekp(Huge, std::ios::cur);
    out << " - second\r\n1:1,1\r\n";
    ASSERT_TRUE(out.good());
  }
  struct Case {
    const char* Name;
    std::string In;
    std::string Out;
    std::string Want; // the end of the file written
  };
  const Case cases[] = {
      {"Sgf", sgf, dir.Path("out.gvl"),
       CrLf(
           {"!Gorvel v0.1", "BoardSize=19", "#\xc0\xed\xff - \xc1\xee\xf0\xff", "1:0,1", "2:1,2"})},
      // The name of the hole's bytes is cut at the longest a name is kept.
      {"NamesLine", gvl, dir.Path("out.sgf"),
       "]SZ[10]PB[first" + std::string(4096 - 5, '\0') + "]PW[second]\r\n;B[bb])\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Child child = Start({"convert", c.In, c.Out}, [] {
      const rlimit limit{256 << 20, 256 << 20};
      setrlimit(RLIMIT_AS, &limit);
    });
    ASSERT_GT(child.Pid, 0);
    Drain(child.Out);
    const std::string err = Drain(child.Err);
    int status = 0;
    ASSERT_EQ(waitpid(child.Pid, &status, 0), child.Pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << err;
    const std::string written = ReadBytes(c.Out);
    ASSERT_GE(written.size(), c.Want.size());
    EXPECT_EQ(written.substr(written.size() - c.Want.size()), c.Want);
  }
}

long EnvCount(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

long MicrosecondsSince(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - start.tv_sec) * 1000000L + (now.tv_nsec - start.tv_nsec) / 1000;
}

// True for the hidden name a save gives the new file beside target: ".target.N.tmp".
bool HiddenNameOf(const std::string& name, const std::string& target) {
  const std::string stem = "." + target + ".";
  const std::string tail = ".tmp";
  if (name.size() <= stem.size() + tail.size() || name.compare(0, stem.size(), stem) != 0 ||
      name.compare(name.size() - tail.size(), tail.size(), tail) != 0) {
    return false;
  }
  const std::string digits = name.substr(stem.size(), name.size() - stem.size() - tail.size());
  return digits.find_first_not_of("0123456789") == std::string::npos;
}

TEST(SaveUnderLimits, KilledAtRandomMomentsLeavesTheOldOrTheNewFile) {
  // gorvel-cli loads a big game and saves it over an old file; SIGKILL, SIGTERM, SIGINT
  // or SIGHUP comes at a random moment of its run. GORVEL_KILLED_SAVES sets how many
  // (README: a long run).
  const long runs = EnvCount("GORVEL_KILLED_SAVES", 60);
  TempDir inputs;
  const std::string input = inputs.Path("big.krn");
  WriteBytes(input, BigGame());
  TempDir dir;
  const std::string target = dir.Path("game.krn");
  const std::vector<std::string> arguments = {"state", input, "--save", target};

  // One whole run: the new bytes, and how long a run takes, to spread the signals over.
  long longest = 0;
  for (int i = 0; i < 3; ++i) {
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    const Child child = Start(arguments, [] {});
    Drain(child.Out);
    Drain(child.Err);
    int status = 0;
    waitpid(child.Pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    longest = std::max(longest, MicrosecondsSince(start));
  }
  const std::string newBytes = ReadBytes(target);
  ASSERT_NE(newBytes, OldBytes);

  std::mt19937 rng(13);
  int old = 0;
  int whole = 0;
  int killedBetween = 0;
  for (long run = 0; run < runs; ++run) {
    const int signal = std::array{SIGKILL, SIGTERM, SIGINT, SIGHUP}[run % 4];
    SCOPED_TRACE("run " + std::to_string(run) + ", signal " + std::to_string(signal));
    WriteBytes(target, OldBytes);
    const long delay =
        static_cast<long>(rng() % static_cast<unsigned long>(longest + longest / 4 + 1));
    const Child child = Start(arguments, [] {});
    usleep(static_cast<useconds_t>(delay));
    kill(child.Pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child.Pid, &status, 0), child.Pid);
    close(child.Out);
    close(child.Err);
    // Ended by the signal as it would have without a handler, or done before it came.
    if (WIFSIGNALED(status)) {
      EXPECT_EQ(WTERMSIG(status), signal);
    } else {
      EXPECT_EQ(WEXITSTATUS(status), 0);
    }
    const std::string bytes = ReadBytes(target);
    ASSERT_TRUE(bytes == OldBytes || bytes == newBytes) << "neither the old nor the new file";
    old += bytes == OldBytes;
    whole += bytes == newBytes;
    std::vector<std::string> names = dir.Names();
    // SIGKILL between linking the new file in under a hidden name and renaming it over
    // the target (two system calls, nothing between) cannot be cleaned up after: that
    // name, holding the whole new file, and nothing else may stay. No other signal
    // leaves anything.
    if (signal == SIGKILL && names.size() == 2 && names[1] == "game.krn" &&
        HiddenNameOf(names[0], "game.krn") && ReadBytes(dir.Path(names[0])) == newBytes) {
      ++killedBetween;
      unlink(dir.Path(names[0]).c_str());
      names.erase(names.begin());
    }
    ASSERT_EQ(names, std::vector<std::string>{"game.krn"}) << "a file left behind";
  }
  std::cout << "[ info ] " << runs << " runs killed within " << longest << " us: " << old
            << " kept the old file, " << whole << " had saved the new one, " << killedBetween
            << " killed between link and rename\n";
}

// The window program installs the same handlers: SIGXFSZ ignored, the fatal signals
// caught, and it still ends of SIGTERM as it would have.
TEST(WindowProgram, HandlesTheSignalsOfASave) {
  const std::string window = GORVEL_BINARY_DIR "/gorvel";
  if (access(window.c_str(), X_OK) != 0) {
    GTEST_SKIP() << "the window program is not built here (no Qt in this build)";
  }
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    for (const int signal : {SIGXFSZ, SIGTERM, SIGINT, SIGHUP}) {
      std::signal(signal, SIG_DFL);
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    execl(window.c_str(), window.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  // The masks of /proc, once the handlers are in (the program may take a moment).
  const auto mask = [&](const std::string& key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind(key + ":", 0) == 0) {
        return std::stoull(line.substr(key.size() + 1), nullptr, 16);
      }
    }
    return 0ull;
  };
  const auto bit = [](int signal) { return 1ull << (signal - 1); };
  const unsigned long long fatal = bit(SIGTERM) | bit(SIGINT) | bit(SIGHUP);
  for (int i = 0; i < 1000 && (mask("SigCgt") & fatal) != fatal; ++i) {
    usleep(10000);
  }
  EXPECT_EQ(mask("SigCgt") & fatal, fatal);
  EXPECT_NE(mask("SigIgn") & bit(SIGXFSZ), 0u);
  kill(pid, SIGTERM);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
}

} // namespace
