// Saves that fail: too little room, a write that fails part way, a target that cannot
// be written. Each time the message is shown, an existing file keeps every byte and no
// temporary file is left.

#include "record/file_test_util.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include "record/text_file.h"
#include "system/termination.h"
#include "system/FileSystem.h"

#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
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

// Permission bits do not stop root, so as root each case runs as the user nobody in a
// child process; as another user the case that needs a second user is skipped.
TEST(Permissions, InPlaceWhereTheFolderTakesNoNewFile) {
  const bool root = geteuid() == 0;
  constexpr uid_t Nobody = 65534;
  enum Outcome { Saved = 0, Refused = 1, Full = 2, Failed = 4, Other = 3, Unreachable = 9 };
  struct Case {
    const char* Name;
    mode_t FolderMode; // the folder is root's unless FolderOfUser
    mode_t FileMode;   // 0: no file there
    bool FileOfRoot;   // owned by root rather than by the user who saves (root only)
    std::optional<std::uint64_t> Room; // what the probe answers; unset: the real volume
    rlim_t SizeLimit;                  // RLIMIT_FSIZE of the save, 0: none
    bool InPlace;                      // an existing file keeps its inode
    Outcome Expected;
    bool FolderOfUser = false;
  };
  const Case cases[] = {
      {"WritableFileInAFolderTakingNoNewFile", 0555, 0644, false, {}, 0, true, Saved},
      {"AnotherUsersFileInAStickyFolder", 01777, 0666, true, {}, 0, true, Saved},
      {"ReadOnlyFileInAFolderTakingNoNewFile", 0555, 0444, false, {}, 0, true, Refused},
      {"ReadOnlyFileInAWritableFolder", 0755, 0444, false, {}, 0, true, Refused},
      {"NewFileInAFolderTakingNoNewFile", 0555, 0, false, {}, 0, true, Refused},
      // In place there is no second try: room for all the lines is asked before the first.
      {"InPlaceWithoutRoomForAllTheLines", 0555, 0644, false, 61, 0, true, Full},
      {"InPlaceWithRoomForAllTheLines", 0555, 0644, false, 62, 0, true, Saved},
      // A limit between the old size (47) and the new (62) would cut the new content.
      {"InPlaceOverTheFileSizeLimit", 0555, 0644, false, {}, 50, true, Failed},
      {"InPlaceAtTheFileSizeLimit", 0555, 0644, false, {}, 62, true, Saved},
      // The user's own folder: the unnamed file linked in, a new inode, the mode kept.
      {"NewFileInTheUsersFolder", 0755, 0, false, {}, 0, false, Saved, true},
      {"OwnFileInTheUsersFolder", 0755, 0640, false, {}, 0, false, Saved, true},
      {"OwnFileInTheUsersFolderOverTheLimit", 0755, 0640, false, {}, 50, false, Failed, true},
  };
  fixture::Game writer;
  writer.Play({{1, 1, 1}, {2, 2, 2}});
  TempDir scratch;
  ASSERT_TRUE(writer.Form.SavePosition(scratch.Path("new.gvl")));
  const std::string newBytes = ReadBytes(scratch.Path("new.gvl"));
  ASSERT_EQ(newBytes.size(), 62u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.FileOfRoot && !root) {
      std::cout << "[ skip ] " << c.Name << ": needs a file of another user, so root\n";
      continue;
    }
    TempDir dir;
    ASSERT_EQ(chmod(dir.Folder().c_str(), 0755), 0);
    const std::string folder = dir.Path("f");
    ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
    const std::string path = folder + "/game.gvl";
    struct stat before {};
    if (c.FileMode != 0) {
      WriteBytes(path, OldBytes);
      ASSERT_EQ(chmod(path.c_str(), c.FileMode), 0);
      if (root && !c.FileOfRoot) {
        ASSERT_EQ(chown(path.c_str(), Nobody, Nobody), 0);
      }
      ASSERT_EQ(stat(path.c_str(), &before), 0);
    }
    if (root && c.FolderOfUser) {
      ASSERT_EQ(chown(folder.c_str(), Nobody, Nobody), 0);
    }
    ASSERT_EQ(chmod(folder.c_str(), c.FolderMode), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (root && (setgid(Nobody) != 0 || setuid(Nobody) != 0)) {
        _exit(Unreachable);
      }
      if (access(folder.c_str(), X_OK) != 0) {
        _exit(Unreachable);
      }
      fixture::Game g;
      g.Play({{1, 1, 1}, {2, 2, 2}});
      if (c.Room) {
        g.Host.FreeSpaceProbe = [&](const std::string&) { return c.Room; };
      }
      if (c.SizeLimit != 0) {
        // As the programs have it: a write past the limit fails rather than kills.
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{c.SizeLimit, c.SizeLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
          _exit(Other);
        }
      }
      const bool saved = g.Form.SavePosition(path);
      const std::vector<std::string> none;
      if (saved && g.Host.Messages == none) {
        _exit(Saved);
      }
      if (!saved && g.Host.Messages == std::vector<std::string>{CannotCreate}) {
        _exit(Refused);
      }
      if (!saved && g.Host.Messages == std::vector<std::string>{WriteError}) {
        _exit(Failed);
      }
      _exit(!saved && g.Host.Messages == std::vector<std::string>{DiskFull} ? Full : Other);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    chmod(folder.c_str(), 0755);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == Unreachable) {
      GTEST_SKIP() << "the scratch folder cannot be reached as the user nobody";
    }
    EXPECT_EQ(WEXITSTATUS(status), c.Expected);
    if (c.FileMode == 0 && c.Expected != Saved) {
      EXPECT_TRUE(dir.Names() == std::vector<std::string>{"f"} &&
                  std::filesystem::is_empty(folder));
      continue;
    }
    EXPECT_EQ(ReadBytes(path), c.Expected == Saved ? newBytes : OldBytes);
    struct stat after {};
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    if (c.FileMode != 0) {
      const bool sameInode = after.st_ino == before.st_ino;
      EXPECT_EQ(sameInode, c.InPlace || c.Expected != Saved)
          << "written in place, replaced, or not at all";
      EXPECT_EQ(after.st_uid, before.st_uid);
      EXPECT_EQ(after.st_mode & 07777, c.FileMode);
    } else {
      EXPECT_EQ(after.st_uid, root ? Nobody : geteuid());
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing left beside it";
  }
}

} // namespace

namespace {

// ---- Odd targets ---------------------------------------------------------------------

TEST(OddTarget, CreatedOrRefusedAsAWriteThroughItWould) {
  struct Case {
    const char* Name;
    std::function<void(const TempDir&)> Setup;
    std::string Target;    // the name saved to, in the folder
    std::string Message;   // empty: saved
    std::string WrittenTo; // the file that holds the game afterwards
  };
  const std::string longest(255, 'n');
  const Case cases[] = {
      {"LinkLoop",
       [](const TempDir& d) {
         ASSERT_EQ(symlink("b.gvl", d.Path("a.gvl").c_str()), 0);
         ASSERT_EQ(symlink("a.gvl", d.Path("b.gvl").c_str()), 0);
       },
       "a.gvl", CannotCreate, ""},
      {"LinkToItself",
       [](const TempDir& d) { ASSERT_EQ(symlink("a.gvl", d.Path("a.gvl").c_str()), 0); }, "a.gvl",
       CannotCreate, ""},
      {"LoopInAFolderOfThePath",
       [](const TempDir& d) { ASSERT_EQ(symlink("loop", d.Path("loop").c_str()), 0); },
       "loop/a.gvl", CannotCreate, ""},
      {"NameOneByteTooLong", [](const TempDir&) {}, longest + "x", CannotCreate, ""},
      {"LongestName", [](const TempDir&) {}, longest, "", longest},
      {"DanglingLink",
       [](const TempDir& d) { ASSERT_EQ(symlink("real.gvl", d.Path("a.gvl").c_str()), 0); },
       "a.gvl", "", "real.gvl"},
      {"DanglingLinkThroughALink",
       [](const TempDir& d) {
         ASSERT_EQ(symlink("b.gvl", d.Path("a.gvl").c_str()), 0);
         ASSERT_EQ(symlink("sub/real.gvl", d.Path("b.gvl").c_str()), 0);
         ASSERT_EQ(mkdir(d.Path("sub").c_str(), 0755), 0);
       },
       "a.gvl", "", "sub/real.gvl"},
      {"DanglingLinkWithAnAbsoluteTarget",
       [](const TempDir& d) {
         ASSERT_EQ(symlink(d.Path("real.gvl").c_str(), d.Path("a.gvl").c_str()), 0);
       },
       "a.gvl", "", "real.gvl"},
      {"DanglingLinkIntoAMissingFolder",
       [](const TempDir& d) { ASSERT_EQ(symlink("gone/real.gvl", d.Path("a.gvl").c_str()), 0); },
       "a.gvl", CannotCreate, ""},
      {"LinkToAFolder",
       [](const TempDir& d) {
         ASSERT_EQ(mkdir(d.Path("sub").c_str(), 0755), 0);
         ASSERT_EQ(symlink("sub", d.Path("a.gvl").c_str()), 0);
       },
       "a.gvl", CannotCreate, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    c.Setup(dir);
    const auto before = dir.Names();
    fixture::Game g;
    g.Play({{1, 1, 1}});
    int questions = 0;
    g.Host.FreeSpaceProbe = [&](const std::string& path) {
      ++questions;
      return sys::VolumeFreeSpace(path);
    };
    const bool saved = g.Form.SavePosition(dir.Path(c.Target));
    EXPECT_EQ(saved, c.Message.empty());
    EXPECT_EQ(g.Host.Messages,
              c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message});
    if (c.Message.empty()) {
      EXPECT_EQ(filetest::SplitCrLf(ReadBytes(dir.Path(c.WrittenTo))).size(), 4u);
      struct stat info {};
      ASSERT_EQ(lstat(dir.Path(c.Target).c_str(), &info), 0);
      EXPECT_EQ(S_ISLNK(info.st_mode), c.WrittenTo != c.Target) << "a link stays a link";
    } else {
      EXPECT_EQ(questions, 0) << "a file that cannot be made is no full disk";
      EXPECT_EQ(dir.Names(), before) << "nothing made";
    }
  }
}

TEST(OddTarget, SetuidAndSetgidBitsAreDropped) {
  struct Case {
    mode_t Before;
    mode_t After;
  };
  const Case cases[] = {
      {06755, 0755}, {04640, 0640}, {02664, 0664}, {0600, 0600}, {0444 | 0200, 0644}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Before);
    TempDir dir;
    const std::string path = dir.Path("a.gvl");
    WriteBytes(path, OldBytes);
    ASSERT_EQ(chmod(path.c_str(), c.Before), 0);
    fixture::Game g;
    ASSERT_TRUE(g.Form.SavePosition(path));
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.After);
    EXPECT_NE(ReadBytes(path), OldBytes);
  }
}

// ---- The named temporary file, where unnamed ones cannot be made ----------------------

class NamedTemporary : public FailedSave {
protected:
  void SetUp() override {
    FailedSave::SetUp();
    record::SafeFileWriter::UseUnnamedFiles(false);
  }
  void TearDown() override { record::SafeFileWriter::UseUnnamedFiles(true); }
};

TEST_F(NamedTemporary, SavesAndLeavesNothingBehind) {
  for (const std::string& name : {std::string("game.gvl"), std::string(255, 'n')}) {
    SCOPED_TRACE(name.size());
    EXPECT_TRUE(g.Form.SavePosition(Dir.Path(name)));
    EXPECT_TRUE(g.Host.Messages.empty());
    EXPECT_EQ(filetest::SplitCrLf(ReadBytes(Dir.Path(name))).size(), 43u);
    std::filesystem::remove(Dir.Path(name));
  }
  EXPECT_TRUE(Dir.Names().empty());
}

TEST_F(NamedTemporary, FailuresLeaveNothingBehind) {
  g.Host.FreeSpaceProbe = [n = 0](const std::string&) mutable { return ++n < 5 ? 1000 : 0; };
  EXPECT_FALSE(g.Form.SavePosition(Target));
  EXPECT_EQ(g.Host.Messages, std::vector<std::string>{DiskFull});
  ExpectOldFileUntouched();
}

// ---- Saves killed at random moments ---------------------------------------------------

// A save of this many moves takes long enough that the signals fall in all its steps.
std::vector<fixture::Move> ManyMoves() {
  std::vector<fixture::Move> moves;
  for (int row = 0; row <= 63; ++row) {
    for (int col = 0; col <= 63; col += 2) {
      moves.push_back({row, (col + row % 2) % 64, 1 + (row + col / 2) % 2});
    }
  }
  return moves;
}

long EnvCount(const char* name, long fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::strtol(text, nullptr, 10) : fallback;
}

TEST(KilledSave, NamedTemporaryIsRemovedBySignals) {
  // The path for file systems without unnamed files, which leaves a named file while
  // the save runs: SIGTERM, SIGINT and SIGHUP must take it away. GORVEL_KILLED_SAVES
  // sets how many saves are killed (README: a long run).
  const long runs = EnvCount("GORVEL_KILLED_SAVES", 60);
  TempDir dir;
  const std::string target = dir.Path("game.krn");
  fixture::Game g(KindLines, 63, 6);
  g.Play(ManyMoves());
  ASSERT_TRUE(g.Form.SavePosition(target));
  const std::string newBytes = ReadBytes(target);
  const auto runChild = [&](int signal, long delayUs, int& status) {
    WriteBytes(target, OldBytes);
    const pid_t child = fork();
    if (child == 0) {
      term::InstallHandlers();
      record::SafeFileWriter::UseUnnamedFiles(false);
      for (;;) {
        // Saved again and again until the signal comes; each save is whole.
        if (!g.Form.SavePosition(target)) {
          _exit(3);
        }
      }
    }
    usleep(static_cast<useconds_t>(delayUs));
    kill(child, signal);
    waitpid(child, &status, 0);
  };
  std::mt19937 rng(13);
  int sawOld = 0;
  for (long run = 0; run < runs; ++run) {
    const int signal = std::array{SIGTERM, SIGINT, SIGHUP}[run % 3];
    int status = 0;
    runChild(signal, static_cast<long>(rng() % 20000), status);
    SCOPED_TRACE("run " + std::to_string(run) + ", signal " + std::to_string(signal));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
        << "the child ends of the signal as it would have without the handler";
    const std::string bytes = ReadBytes(target);
    ASSERT_TRUE(bytes == OldBytes || bytes == newBytes) << "neither the old nor the new file";
    sawOld += bytes == OldBytes;
    ASSERT_EQ(dir.Names(), std::vector<std::string>{"game.krn"}) << "a file left behind";
  }
  std::cout << "[ info ] " << runs << " saves killed, " << sawOld
            << " before the first one ended\n";
}

} // namespace

namespace {

// ---- The signal handlers themselves ---------------------------------------------------

volatile std::sig_atomic_t Interrupted = 0;

TEST(Termination, SignalsEndTheProgramAsTheyWouldHaveAfterCleaningUp) {
  struct Case {
    const char* Name;
    int Signal;
    bool IgnoredAtStart;      // as nohup leaves SIGHUP
    term::InterruptHook Hook; // set before the signal
    bool Dies;                // of that signal; otherwise the child carries on
    bool HookRuns;
  };
  const term::InterruptHook takes = []() noexcept {
    Interrupted = 1;
    return true;
  };
  const term::InterruptHook declines = []() noexcept {
    Interrupted = 1;
    return false;
  };
  const Case cases[] = {
      {"Terminate", SIGTERM, false, nullptr, true, false},
      {"HangUp", SIGHUP, false, nullptr, true, false},
      {"HangUpIgnoredByTheParent", SIGHUP, true, nullptr, false, false},
      {"Interrupt", SIGINT, false, nullptr, true, false},
      {"InterruptTakenByTheHook", SIGINT, false, takes, false, true},
      {"InterruptDeclinedByTheHook", SIGINT, false, declines, true, true},
      {"TheHookIsForInterruptsOnly", SIGTERM, false, takes, true, false},
      {"FileSizeLimit", SIGXFSZ, false, nullptr, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    WriteBytes(dir.Path("unfinished"), "half a save");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      std::signal(c.Signal, c.IgnoredAtStart ? SIG_IGN : SIG_DFL);
      term::InstallHandlers();
      term::SetInterruptHook(c.Hook);
      const int folder = open(dir.Folder().c_str(), O_PATH | O_DIRECTORY);
      term::ArmCleanup(folder, "unfinished");
      kill(getpid(), c.Signal);
      // Still here: the signal was taken; the file stays until the save ends.
      _exit(Interrupted == (c.HookRuns ? 1 : 0) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (c.Dies) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.Signal);
      EXPECT_TRUE(dir.Names().empty()) << "the unfinished file is removed";
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"unfinished"});
    }
  }
}

TEST(Termination, SignalTakenByAnotherThreadWaitsForTheHeldStep) {
  // The window program has threads of its own: a signal sent to the process while the
  // saving thread holds the signals is taken by one of them.
  TempDir dir;
  WriteBytes(dir.Path("hidden"), "the new content");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    term::InstallHandlers();
    std::thread other([] {
      for (;;) {
        pause();
      }
    });
    other.detach();
    const int folder = open(dir.Folder().c_str(), O_PATH | O_DIRECTORY);
    term::ArmCleanup(folder, "hidden");
    {
      const term::HoldSignals held;
      kill(getpid(), SIGTERM);
      // Time for the other thread to take it; the step then ends as a save's does.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (renameat(folder, "hidden", folder, "target") == 0) {
        term::DisarmCleanup();
      }
    }
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM)
      << "the signal is handled when the step ends";
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"target"}) << "the step was not cut";
}

} // namespace
