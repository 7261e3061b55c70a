// gorvel-cli run as a program: its state blocks, messages and exit codes.

#include "cli/CliRunner.h"
#include "record/cp1251.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using filetest::CrLf;
using filetest::ReadBytes;
using filetest::TempDir;
using filetest::WriteBytes;

using clitest::Data;
using clitest::Result;
using clitest::RunCli;

// Expected state block for example.gvl. The board has 16 rows and columns because boardmax 15 is
// the highest index. Cells 01 and 02 are free dots of the two players, 15 and 16 the captured
// ones: seven cells hold 16 and five hold 15, which is the score 7 5. The literal ends without a
// newline, so each comparison adds one.
const char* const ExampleGvlState = R"(kind 0
boardmax 15
linelength 5
level 3
player 1
score 7 5
dots 50 50
moves 100
recorded 100
linemade 0
board
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 00 01 02 00 00 00 00 00 00
00 00 00 00 00 00 00 00 02 01 01 01 00 00 00 00
00 00 00 00 00 00 00 00 02 01 02 02 02 00 00 00
00 00 00 00 00 00 00 00 02 01 02 01 01 02 00 00
00 00 00 00 00 00 00 01 02 02 01 01 01 01 01 00
00 00 00 00 01 00 01 02 02 01 02 02 02 02 00 00
00 00 00 02 02 01 01 02 02 01 01 01 00 00 00 00
00 00 00 01 01 16 16 01 01 01 01 02 02 00 00 00
00 00 00 00 02 01 16 01 16 16 16 01 00 00 00 00
00 00 00 00 02 01 04 01 16 01 01 01 00 00 00 00
00 00 00 00 02 01 04 04 01 02 02 02 02 00 00 00
00 00 00 00 02 01 04 04 01 02 15 15 15 02 00 00
00 00 00 00 02 01 01 01 01 02 15 02 02 00 00 00
00 00 00 00 01 02 02 02 02 15 02 00 00 00 00 00
00 00 00 00 00 00 00 00 00 02 00 00 00 00 00 00)";

// A finished five-in-a-row game: the five 01 cells at the start of row 0 give linemade 1 and score
// 1 0. The dots 23 and 22 add up to the 45 moves.
const char* const ExampleKrnState = R"(kind 1
boardmax 15
linelength 5
level 3
player 2
score 1 0
dots 23 22
moves 45
recorded 45
linemade 1
board
01 01 01 01 01 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 02 02 02 01 00 00 00 00 00
00 00 00 00 00 00 02 01 02 02 02 02 01 00 00 00
00 00 00 00 00 00 02 02 01 02 02 02 00 00 00 00
00 00 00 00 00 00 01 02 01 01 02 01 00 00 00 00
00 00 00 00 00 00 02 01 01 01 02 01 00 00 00 00
00 00 00 00 00 00 00 02 01 02 01 00 00 00 00 00
00 00 00 00 00 00 00 02 02 01 00 00 00 00 00 00
00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 00
00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00
00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00)";

// The default game of a run whose file could not be loaded.
std::string DefaultState() {
  // The header has to agree with the grid built below: boardmax 15 stands for 16 rows of 16 cells.
  std::string text = "kind 0\nboardmax 15\nlinelength 5\nlevel 3\nplayer 1\nscore 0 0\n"
                     "dots 0 0\nmoves 0\nrecorded 0\nlinemade 0\nboard\n";
  for (int row = 0; row < 16; ++row) {
    for (int col = 0; col < 16; ++col) {
      // The space goes before every cell but the first, so a row has no trailing blank; the
      // comparison is exact and would fail on one.
      text += col == 0 ? "00" : " 00";
    }
    text += "\n";
  }
  return text;
}

// Compares the whole of stdout, so a change to any field, its order or the spacing of the block
// shows up here.
TEST(CliState, ExampleFiles) {
  struct Case {
    const char* File;
    const char* State;
  };
  const Case cases[] = {{"example.gvl", ExampleGvlState}, {"example.krn", ExampleKrnState}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const Result r = RunCli({"state", Data(c.File)});
    EXPECT_EQ(r.Exit, 0);
    EXPECT_EQ(r.Out, std::string(c.State) + "\n");
    EXPECT_EQ(r.Err, "");
  }
}

// A failed load still prints a state block on stdout. Errors before any move leave the default
// game, while a bad move line keeps what was read up to it.
TEST(CliState, MessagesGoToStandardErrorWithExitTwo) {
  TempDir dir;
  WriteBytes(dir.Path("bad.gvl"), CrLf({"!Gorvel v0.1", "BoardSize=99"}));
  // A named pipe exists but is no regular file. Nothing ever writes to it, and a plain blocking
  // open for reading would wait forever, so the program has to report it without waiting.
  ASSERT_EQ(mkfifo(dir.Path("pipe.gvl").c_str(), 0644), 0);
  // The fifth line repeats the cell of the fourth, so the load stops there with one move made.
  WriteBytes(dir.Path("badmove.gvl"),
             CrLf({"!Gorvel v0.1", "BoardSize=7", "#a - b", "1:0,0", "2:0,0"}));
  struct Case {
    const char* Name;
    std::string File;
    std::string Err;
    // A negative count means the default game is expected; otherwise it is the number of moves
    // kept from the file.
    int Moves;
  };
  // In the name that is no UTF-8, FF, the lone D0 and both bytes of the cut-off E2 82 each become
  // one U+FFFD, four in all. /proc/self/mem can be opened on Linux, but reading it from offset 0
  // fails as nothing is mapped there, which separates the read error from the open error.
  const Case cases[] = {
      {"BadBoardSize", dir.Path("bad.gvl"), "Недопустимый размер доски(Строка:2)\n", -1},
      {"Missing", dir.Path("none.gvl"), "Файл " + dir.Path("none.gvl") + " не найден\n", -1},
      // Bytes of the name that are no UTF-8 come out as the window shows them.
      {"MissingNameNotUtf8", dir.Path("n\xFF\xD0o\xE2\x82.gvl"),
       "Файл " + dir.Path("n\uFFFD\uFFFDo\uFFFD\uFFFD.gvl") + " не найден\n", -1},
      {"CannotOpen", dir.Path("pipe.gvl"), "Ошибка открытия файла\n", -1},
      {"ReadFails", "/proc/self/mem", "Ошибка ввода-вывода при чтении файла\n", -1},
      // The message's own line breaks come out as newlines.
      {"BadMoveLine", dir.Path("badmove.gvl"), "Ошибка в файле\nСтрока:5\nЗагрузка прекращена\n",
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Result r = RunCli({"state", c.File});
    EXPECT_EQ(r.Exit, 2);
    EXPECT_EQ(r.Err, c.Err);
    if (c.Moves < 0) {
      EXPECT_EQ(r.Out, DefaultState()) << "the default game stays";
    } else {
      // The size shows that the header of the bad file took effect, and the move count that the
      // good move before the bad line stayed.
      EXPECT_NE(r.Out.find("boardmax 7\n"), std::string::npos);
      EXPECT_NE(r.Out.find("moves " + std::to_string(c.Moves) + "\n"), std::string::npos);
    }
  }
}

// Checks the saved file by comparing it line by line with the source, then saves a second game
// over it and tries a path that cannot be created.
TEST(CliState, SaveWritesTheGameToTheNameAsGiven) {
  TempDir dir;
  const std::string out = dir.Path("copy");
  const Result r = RunCli({"state", Data("example.gvl"), "--save", out});
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Out, std::string(ExampleGvlState) + "\n");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"copy"}) << "no extension added";
  auto original = filetest::SplitCrLf(ReadBytes(Data("example.gvl")));
  auto saved = filetest::SplitCrLf(ReadBytes(out));
  ASSERT_EQ(saved.size(), original.size());
  // The names line is checked alone and erased from both sides, because the save writes the
  // default names; all other lines must equal the source.
  EXPECT_EQ(saved[2], "#\xC8\xE3\xF0\xEE\xEA 1 - \xC8\xE3\xF0\xEE\xEA 2");
  saved.erase(saved.begin() + 2);
  original.erase(original.begin() + 2);
  EXPECT_EQ(saved, original);

  // An existing file is replaced without a question; one that cannot be made is reported.
  const Result again = RunCli({"state", "--save", out, Data("example.krn")});
  // The options stand before the file name here, so their order is free. The second line of the
  // file now comes from the .krn game, so the earlier content is gone.
  EXPECT_EQ(again.Exit, 0);
  EXPECT_EQ(filetest::SplitCrLf(ReadBytes(out))[1], "Lines=5");
  // The folder "no" does not exist, so the file cannot be created. The state is still printed on
  // stdout, though the exit code is 2.
  const Result failed = RunCli({"state", Data("example.krn"), "--save", dir.Path("no/such")});
  EXPECT_EQ(failed.Exit, 2);
  EXPECT_EQ(failed.Err, "Ошибка создания файла\n");
  EXPECT_EQ(failed.Out, std::string(ExampleKrnState) + "\n");
}

// Mistakes in the arguments exit with 1, unlike the 2 for a file that fails to load or save. Help
// exits with 0, also after a command that lacks its file.
TEST(CliUsage, ErrorsAndHelp) {
  struct Case {
    const char* Name;
    std::vector<std::string> Arguments;
    int Exit;
  };
  const std::string file = Data("example.gvl");
  const Case cases[] = {
      {"NoCommand", {}, 1},
      {"UnknownCommand", {"frobnicate"}, 1},
      {"OptionsEndBeforeCommand", {"--", "state", file}, 1},
      {"StateWithoutFile", {"state"}, 1},
      {"StateWithTwoFiles", {"state", file, file}, 1},
      {"UnknownOption", {"state", file, "--bogus"}, 1},
      {"SaveWithoutValue", {"state", file, "--save"}, 1},
      {"ShowWithoutFile", {"show"}, 1},
      {"ShowWithOption", {"show", file, "--save", "x"}, 1},
      {"Help", {"--help"}, 0},
      {"HelpAfterCommand", {"state", "--help"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Result r = RunCli(c.Arguments);
    EXPECT_EQ(r.Exit, c.Exit);
    // The usage goes to stdout when asked for, to stderr after a mistake.
    const std::string& usage = c.Exit == 0 ? r.Out : r.Err;
    EXPECT_NE(usage.find("state FILE [--save OUT]"), std::string::npos);
    EXPECT_NE(usage.find("show FILE"), std::string::npos);
    // The stream that does not carry the usage must stay empty, so a script reading stdout never
    // receives an error text as a result.
    EXPECT_EQ(c.Exit == 0 ? r.Err : r.Out, "");
  }
}

TEST(CliUsage, NamesThatAreNotUtf8ComeOutAsTheWindowShowsThem) {
  TempDir dir;
  const std::string folder = dir.Path("b\xFF");
  // The folder exists but is empty, so bench gets as far as naming a file inside it, and the
  // message begins with the folder's repaired name and a slash.
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  struct Case {
    const char* Name;
    std::vector<std::string> Arguments;
    int Exit;
    std::string Err; // how stderr begins
  };
  const Case cases[] = {
      {"UnknownCommand", {"frobnicate\xFF"}, 1, "gorvel-cli: unknown command frobnicate\uFFFD\n"},
      {"FormatOfAName",
       {"convert", "\xFF.txt", "out.sgf"},
       1,
       "gorvel-cli: cannot tell the format of \uFFFD.txt: name it"},
      {"BenchFolder", {"bench", folder}, 2, "Файл " + dir.Path("b\uFFFD/")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Result r = RunCli(c.Arguments);
    EXPECT_EQ(r.Exit, c.Exit);
    // Only the beginning is compared. If stderr is shorter than expected, substr returns what
    // there is and the check fails normally.
    EXPECT_EQ(r.Err.substr(0, c.Err.size()), c.Err);
    // ValidUtf8 has to leave the text unchanged, which also covers the part after the compared
    // beginning.
    EXPECT_EQ(record::ValidUtf8(r.Err), r.Err) << "stderr is UTF-8 throughout";
  }
}

// The expected row is row 12 of ExampleGvlState: 02 is drawn as o, 01 as x, 04 as + and 15 as (x),
// with the row number at both ends.
TEST(CliShow, DrawsTheBoardForAPerson) {
  const Result r = RunCli({"show", Data("example.gvl")});
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Err, "");
  // Row 12 holds a dot of player 2, three captured dots of player 1 and territory.
  EXPECT_NE(r.Out.find(" 12  .  .  .  .  o  x  +  +  x  o (x)(x)(x) o  .  .  12\n"),
            std::string::npos)
      << r.Out;
  EXPECT_NE(r.Out.find("Score: 7 : 5"), std::string::npos);
  EXPECT_NE(r.Out.find("To move: 1"), std::string::npos);
  EXPECT_EQ(r.Out.find('\r'), std::string::npos);
  // Must stop the test on empty output, since back() on an empty string is undefined.
  ASSERT_FALSE(r.Out.empty());
  EXPECT_EQ(r.Out.back(), '\n');
}

} // namespace

TEST(CliSettings, ASettingsFileChangesNothingAndIsNeverWritten) {
  // The window program's settings, as a run of it would leave them, and a damaged file:
  // gorvel-cli reads neither, so its results stay the program's defaults.
  const char* const files[] = {
      "[game]\nkind=1\nlines=9\nrow=4\nlevel=6\ncomputer=false\nstrong=true\nstrong_ms=300\n"
      "[view]\nlanguage=en\nsize=540\ncoordinates=true\n",
      "\x01garbage]]]\n[game\nlevel==",
  };
  // The move gets a fixed seed and one thread so that its two runs can be compared. The missing
  // file is there because the default game it prints would reveal a level or size taken from the
  // settings.
  const std::vector<std::vector<std::string>> commands = {
      {"state", Data("example.gvl")},
      {"show", Data("example.krn")},
      {"move", Data("example.gvl"), "--seed", "3", "--threads", "1"},
      {"state", "no-such-file.gvl"},
      {"review", Data("bench/lines4.krn"), "--level", "3"},
      {"review", Data("bench/lines4.krn"), "--nodes", "2000"},
  };
  // Results from before the settings files are made, index for index with commands.
  std::vector<Result> without;
  for (const auto& command : commands) {
    without.push_back(RunCli(command));
  }
  for (const char* content : files) {
    filetest::TempDir config;
    const std::string file = config.Path("gorvel/gorvel.conf");
    std::filesystem::create_directories(config.Path("gorvel"));
    {
      // The inner scope closes the stream, so the content is on disk before the program starts.
      // Binary mode keeps the bytes exact for the last check.
      std::ofstream out(file, std::ios::binary);
      out << content;
    }
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards saved is only
    // tested for null.
    const std::string before = saved != nullptr ? saved : "";
    setenv("XDG_CONFIG_HOME", config.Path("").c_str(), 1);
    for (std::size_t i = 0; i < commands.size(); ++i) {
      SCOPED_TRACE(commands[i][0] + " " + commands[i][1]);
      const Result with = RunCli(commands[i]);
      EXPECT_EQ(with.Exit, without[i].Exit);
      EXPECT_EQ(with.Err, without[i].Err);
      // Only the time taken may differ between two runs of the move.
      if (commands[i][0] != "move") {
        EXPECT_EQ(with.Out, without[i].Out);
      } else {
        // Compares from the state block on and skips the text before it, where the time is.
        EXPECT_EQ(with.Out.substr(with.Out.find("kind")),
                  without[i].Out.substr(without[i].Out.find("kind")));
      }
    }
    // The loop uses EXPECT, which does not leave the test, so this restore is reached after a
    // mismatch too. A variable that was unset is removed again, not left empty.
    if (saved != nullptr) {
      setenv("XDG_CONFIG_HOME", before.c_str(), 1);
    } else {
      unsetenv("XDG_CONFIG_HOME");
    }
    EXPECT_EQ(filetest::ReadBytes(file), content);
  }
}
