// Saves that fail: too little room, a write that fails part way, a target that cannot
// be written. Each time the message is shown, an existing file keeps every byte and no
// temporary file is left.

#include "record/file_test_util.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using filetest::ReadBytes;
using filetest::TempDir;
using filetest::WriteBytes;

const std::string DiskFull = " Не хватает места на диске.\r\nЗапись прервана";
const std::string WriteError = "Ошибка ввода-вывода при записи файла";
const std::string CannotCreate = "Ошибка создания файла";
const std::string OldBytes = "!Gorvel v0.1\r\nBoardSize=9\r\n#old - file\r\n1:1,1\r\n";

class FailedSave : public ::testing::Test {
protected:
  void SetUp() override {
    WriteBytes(Target, OldBytes);
    // Enough moves that the file is well past any small limit.
    std::vector<fixture::Move> moves;
    for (int i = 0; i < 40; ++i) {
      moves.push_back({i / 8 + 1, (i % 8) * 2, i % 2 + 1});
    }
    g.Play(moves);
  }

  void ExpectOldFileUntouched() {
    EXPECT_EQ(ReadBytes(Target), OldBytes);
    EXPECT_EQ(Dir.Names(), std::vector<std::string>{"game.gvl"}) << "no temporary file left";
  }

  TempDir Dir;
  std::string Target = Dir.Path("game.gvl");
  fixture::Game g;
};

TEST_F(FailedSave, TooLittleFreeSpace) {
  struct Case {
    const char* Name;
    // The answer to the n-th question, counted from 1.
    std::function<std::optional<std::uint64_t>(int)> Space;
    int Questions; // asked before the save stops
  };
  const Case cases[] = {
      {"Unknown", [](int) { return std::nullopt; }, 1},
      {"None", [](int) { return 0; }, 1},
      // "!Gorvel v0.1" needs 12 bytes and its CR LF.
      {"OneByteShortOfTheMagic", [](int) { return 13; }, 1},
      // Enough for the magic and "BoardSize=15", not for the 18 bytes of the names.
      {"ExactlyEnoughForShortLines", [](int) { return 14; }, 3},
      {"RunsOutAmongTheMoves", [](int n) { return n <= 10 ? 1000 : 6; }, 11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    g.Host.Messages.clear();
    int questions = 0;
    std::vector<std::string> paths;
    g.Host.FreeSpaceProbe = [&](const std::string& path) -> std::optional<std::uint64_t> {
      paths.push_back(path);
      return c.Space(++questions);
    };
    EXPECT_FALSE(g.Form.SavePosition(Target));
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{DiskFull});
    EXPECT_EQ(questions, c.Questions);
    // The volume is looked up by the file's full path.
    EXPECT_EQ(paths.front(), Target);
    ExpectOldFileUntouched();
  }
}

TEST_F(FailedSave, JustEnoughFreeSpaceSaves) {
  g.Host.FreeSpaceProbe = [](const std::string&) { return 20; };
  EXPECT_TRUE(g.Form.SavePosition(Target));
  EXPECT_TRUE(g.Host.Messages.empty());
  EXPECT_NE(ReadBytes(Target), OldBytes);
  EXPECT_EQ(Dir.Names(), std::vector<std::string>{"game.gvl"});
}

TEST_F(FailedSave, NewFileIsNotLeftHalfWritten) {
  g.Host.FreeSpaceProbe = [n = 0](const std::string&) mutable { return ++n < 5 ? 1000 : 0; };
  EXPECT_FALSE(g.Form.SavePosition(Dir.Path("new.gvl")));
  EXPECT_EQ(g.Host.Messages, std::vector<std::string>{DiskFull});
  ExpectOldFileUntouched();
}

TEST_F(FailedSave, WriteFailsPartWay) {
  // The limit on file size makes a write past 100 bytes fail with EFBIG; the signal it
  // would raise is ignored. Both stay inside a child process.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
      _exit(10);
    }
    if (g.Form.SavePosition(Target)) {
      _exit(11);
    }
    _exit(g.Host.Messages == std::vector<std::string>{WriteError} ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "10: no limit could be set, 11: the save reported success, 12: wrong message";
  ExpectOldFileUntouched();
}

TEST_F(FailedSave, TargetThatCannotBeWritten) {
  ASSERT_EQ(mkdir(Dir.Path("folder.gvl").c_str(), 0755), 0);
  WriteBytes(Dir.Path("folder.gvl") + "/inside", "kept");
  const std::string cases[] = {
      Dir.Path("folder.gvl"),
      Dir.Path("missing/game.gvl"),
      Dir.Path("folder.gvl") + "/",
      "",
  };
  for (const std::string& path : cases) {
    SCOPED_TRACE(path);
    g.Host.Messages.clear();
    EXPECT_FALSE(g.Form.SavePosition(path));
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{CannotCreate});
    EXPECT_EQ(ReadBytes(Target), OldBytes);
    EXPECT_EQ(Dir.Names(), (std::vector<std::string>{"folder.gvl", "game.gvl"}));
    EXPECT_EQ(ReadBytes(Dir.Path("folder.gvl") + "/inside"), "kept");
  }
}

TEST_F(FailedSave, TargetWithoutWritePermission) {
  if (geteuid() == 0) {
    GTEST_SKIP() << "permission bits do not stop root; the cases that hold for root are in "
                    "TargetThatCannotBeWritten";
  }
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "read-only folder" : "read-only file");
    g.Host.Messages.clear();
    const std::string locked = folder ? Dir.Folder() : Target;
    ASSERT_EQ(chmod(locked.c_str(), folder ? 0555 : 0444), 0);
    EXPECT_FALSE(g.Form.SavePosition(Target));
    ASSERT_EQ(chmod(locked.c_str(), folder ? 0755 : 0644), 0);
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{CannotCreate});
    ExpectOldFileUntouched();
  }
}

} // namespace
