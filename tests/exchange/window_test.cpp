// The window's load and save commands and its command line with the records of other
// programs: converted, then loaded as their position file would be; written safely.

#include "exchange/exchange.h"
#include "files/GameFiles.h"
#include "record/file_test_util.h"
#include "support/BoundedMemory.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

using filetest::ReadBytes;
using filetest::SplitCrLf;
using filetest::TempDir;
using filetest::WriteBytes;

// Five-in-a-row in progress with a score and names of its own, which a load must keep
// (names, mode) or carry on (the score of the same game kind).
struct PriorGame : fixture::Game {
  // The highest index 14 makes a board of 15 lines, the size the loaded records have too. The
  // score is set after the moves, and its two sides differ so that a swap or a reset would show.
  PriorGame() : Game(KindLines, 14, 5) {
    Play({{4, 4, 1}, {4, 5, 2}});
    Form.UserInfo.Score[1] = 2;
    Form.UserInfo.Score[2] = 1;
    Form.UserInfo.PlayerName[1] = "Аня";
    Form.UserInfo.PlayerName[2] = "Боря";
  }
};

// The first player fills columns 0 to 4 of row 0 and the second follows in row 1. The ninth move
// completes the five, which is what adds a point when the record is loaded.
const std::string FiveWithRow = "(;GM[4]SZ[15]PB[b]PW[w];B[aa];W[ab];B[ba];W[bb];B[ca];W[cb];"
                                "B[da];W[db];B[ea])";

TEST(WindowRecords, LoadCommandAndCommandLineConvertFirst) {
  struct Case {
    const char* Name;
    bool CommandLine;
    const char* File;
  };
  // The mixed case of "GAME.Sgf" checks that the format is recognised whatever the case of the
  // extension.
  const Case cases[] = {{"LoadCommand", false, "game.sgf"},
                        {"CommandLine", true, "GAME.Sgf"},
                        {"LoadCommandPsq", false, "game.psq"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    const std::string path = dir.Path(c.File);
    // The .psq text holds the same nine moves as FiveWithRow, counted from 1 with the column
    // first: "1,2" is column 0, row 1, the [ab] of the SGF. One set of expectations therefore
    // serves all the cases.
    WriteBytes(path, std::string(c.File).find("psq") != std::string::npos
                         ? "Piskvorky 15x15, 11:11, 0\n1,1,0\n1,2,0\n2,1,0\n2,2,0\n3,1,0\n3,2,"
                           "0\n4,1,0\n4,2,0\n5,1,0\n"
                         : FiveWithRow);
    PriorGame g;
    // Both ways in must end alike. The path has to be in the host before the call, because the
    // whole load runs inside it.
    if (c.CommandLine) {
      g.Host.Args = {path};
      g.Form.ProcessCommandLine();
    } else {
      g.Host.FileAnswers = {path};
      g.Form.N12.Click();
    }
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{});
    // Nine are the record's own moves; the two that were on the board before must not be counted
    // with them.
    EXPECT_EQ(g.Form.MovesPlayed, 9);
    EXPECT_EQ(g.Form.BoardMax, 14);
    // As a .krn would: the score runs on, the names stay, the second player moves.
    EXPECT_EQ(g.Form.UserInfo.Score[1], 3);
    // The score was 2:1, and the one row in the record belongs to the first player, which gives
    // 3:1.
    EXPECT_EQ(g.Form.UserInfo.Score[2], 1);
    // The SGF names its players "b" and "w", but a load leaves the form's names as they were.
    EXPECT_EQ(g.Form.UserInfo.PlayerName[1], "Аня");
    EXPECT_EQ(g.Form.Player, 2);
    EXPECT_EQ(g.Consistency(), "");
  }
}

TEST(WindowRecords, ARecordThatCannotBeConvertedChangesNothing) {
  struct Case {
    const char* Name;
    const char* File;
    std::string Text;
    std::string Message;
  };
  const Case cases[] = {
      {"BrokenSyntax", "bad.sgf", "(;GM[4]SZ[15];B[aa]",
       "Ошибка в записи SGF\r\nСтрока 1, столбец 1: скобка \"(\" не закрыта"},
      {"TakenCell", "bad.sgf", "(;GM[40]SZ[10];B[aa];W[ab];B[aa])",
       "Ошибка в записи SGF\r\nУзел 4, B[aa] (строка 1, столбец 29): точка уже занята"},
      {"AnotherGame", "bad.sgf", "(;GM[1]SZ[19];B[aa])",
       "Ошибка в записи SGF\r\nУзел 1, GM[1] (строка 1, столбец 5): запись другой игры; "
       "читаются игра в точки (GM[40]) и пять в ряд (GM[4])"},
      {"BadPsq", "bad.psq", "Piskvorky 15x15, 11:11, 0\r\n16,1,0\r\n",
       "Ошибка в записи psq\r\nСтрока 2: точка 16,1 вне доски"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    WriteBytes(dir.Path(c.File), c.Text);
    PriorGame g;
    const fixture::Position before = fixture::TakePosition(g.Form);
    g.Host.FileAnswers = {dir.Path(c.File)};
    g.Form.N12.Click();
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{c.Message});
    EXPECT_EQ(fixture::Diff(before, fixture::TakePosition(g.Form)), "");
    EXPECT_EQ(g.Form.GameKind, KindLines);
  }
  // A record that is not there is reported like a missing position file.
  PriorGame g;
  files::LoadGameFile(g.Form, "/nonexistent/folder/game.sgf");
  EXPECT_EQ(g.Host.Messages, std::vector<std::string>{"Ошибка открытия файла"});
}

TEST(WindowRecords, SaveCommandWritesTheFormatOfTheName) {
  struct Case {
    const char* Name;
    std::uint8_t Kind;
    const char* File;
    const char* FirstLine;
  };
  // The name alone decides the format, in either case of letters, while the game decides what goes
  // in: the same .sgf ending gives GM[40] for dots and GM[4] for five-in-a-row. The highest index
  // 11 appears as 12 lines.
  const Case cases[] = {
      {"DotsSgf", KindDots, "saved.sgf",
       "(;FF[4]GM[40]CA[UTF-8]AP[Gorvel:0.35]SZ[12]PB[Аня]PW[Боря]"},
      {"FiveSgf", KindLines, "saved.SGF",
       "(;FF[4]GM[4]CA[UTF-8]AP[Gorvel:0.35]SZ[12]PB[Аня]PW[Боря]"},
      {"FivePsq", KindLines, "saved.psq", "Piskvorky 12x12, 11:11, 0"},
      {"DotsPosition", KindDots, "saved.gvl", "!Gorvel v0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    fixture::Game g(c.Kind, 11, 5);
    g.Form.UserInfo.PlayerName[1] = "Аня";
    g.Form.UserInfo.PlayerName[2] = "Боря";
    g.Play({{2, 2, 1}, {3, 3, 2}, {2, 3, 1}});
    g.Host.FileAnswers = {dir.Path(c.File)};
    g.Form.N11.Click();
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{});
    const std::vector<std::string> lines = SplitCrLf(ReadBytes(dir.Path(c.File)));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], c.FirstLine);
    // The folder must hold the saved file and nothing else, so no temporary file may remain after
    // a successful save.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{c.File});

    // Loaded back, the same game.
    fixture::Game back(c.Kind == KindDots ? KindLines : KindDots, 9, 4);
    // This game starts as the other kind, with ten lines and rows of four, so what matches
    // afterwards has come from the file and not from equal starting values.
    back.Host.FileAnswers = {dir.Path(c.File)};
    back.Form.N12.Click();
    EXPECT_EQ(back.Host.Messages, std::vector<std::string>{});
    EXPECT_EQ(fixture::Diff(fixture::TakePosition(g.Form), fixture::TakePosition(back.Form)), "");
  }
}

TEST(WindowRecords, AFailedSaveLeavesNoFileAndKeepsTheOldOne) {
  struct Case {
    const char* Name;
    const char* File;
    int Length;
    bool Full;
    std::string Message;
  };
  // The two saves fail for different reasons: the first for lack of space on the disk, the second
  // because the format has no way to express rows of four.
  const Case cases[] = {
      {"DiskFull", "game.sgf", 5, true, " Не хватает места на диске.\r\nЗапись прервана"},
      {"RowsOfFourInPsq", "game.psq", 4, false,
       "Записи .psq знают только линии из пяти, а в этой игре линия из 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    const std::string path = dir.Path(c.File);
    // The target already exists, so a save that emptied or opened it for writing before it was
    // sure to succeed would lose these bytes.
    WriteBytes(path, "old contents");
    fixture::Game g(KindLines, 11, c.Length);
    g.Play({{2, 2, 1}});
    if (c.Full) {
      // The probe reports 10 free bytes, fewer than the first line of an SGF record takes, so the
      // save runs short without a disk that is really full.
      g.Host.FreeSpaceProbe = [](const std::string&) { return std::optional<std::uint64_t>(10); };
    }
    g.Host.FileAnswers = {path};
    g.Form.N11.Click();
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{c.Message});
    EXPECT_EQ(ReadBytes(path), "old contents");
    // Together with the old contents this shows that the failed save left no partial file beside
    // the target.
    EXPECT_EQ(dir.Names(), std::vector<std::string>{c.File});
  }
  // A folder that is not there: nothing can be created.
  fixture::Game g;
  g.Host.FileAnswers = {"/nonexistent/folder/game.sgf"};
  g.Form.N11.Click();
  EXPECT_EQ(g.Host.Messages, std::vector<std::string>{"Ошибка создания файла"});
}

TEST(WindowRecords, PositionFilesOfOtherNamesKeepTheirRules) {
  // Only .sgf and .psq are converted: a position file under another name still loads as
  // five-in-a-row, and a record named .gvl is a bad position file.
  TempDir dir;
  // The text is a valid position file under a name that tells nothing of its kind, so the kind
  // checked below comes from the loader's rule for unknown names.
  WriteBytes(dir.Path("game.txt"),
             filetest::CrLf({"!Gorvel v0.1", "Lines=4", "BoardSize=9", "#a - b", "1:1,1"}));
  WriteBytes(dir.Path("game.gvl"), FiveWithRow);
  fixture::Game g;
  g.Form.LoadPosition(dir.Path("game.txt"));
  EXPECT_EQ(g.Host.Messages, std::vector<std::string>{});
  EXPECT_EQ(g.Form.GameKind, KindLines);
  g.Form.LoadPosition(dir.Path("game.gvl"));
  EXPECT_EQ(g.Host.Messages, std::vector<std::string>{"Неверный формат файла(Строка:1)"});
}

TEST(WindowRecords, LargeRecordsLoadOrEndInAMessageInBoundedMemory) {
  if (testmemory::AddressSanitizer) {
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit allows; "
                    "the build without it runs this test";
  }
  // A few kilobytes of setup rectangles over the whole board name thousands of dots each;
  // a comment of 48 MiB is more than the limit would let the reading hold, were it kept.
  std::string rectangles = "(;GM[40]SZ[52]";
  for (int i = 0; i < 2000; ++i) {
    rectangles += "AB[aa:ZZ]";
  }
  rectangles += ")";
  struct Case {
    const char* Name;
    std::string Head;
    std::size_t Blanks;
    std::string Message;
  };
  const Case cases[] = {
      {"RepeatedRectangles", rectangles, 0,
       "Ошибка в записи SGF\r\nУзел 1, AB[aa:ZZ] (строка 1, столбец 26): точка уже занята"},
      {"HugeComment", "(;GM[40]SZ[20]C[", std::size_t{48} << 20, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    const std::string path = dir.Path("big.sgf");
    {
      std::ofstream out(path, std::ios::binary);
      out << c.Head << std::string(c.Blanks, ' ') << (c.Blanks > 0 ? "];B[aa])" : "");
      ASSERT_TRUE(out.good());
    }
    const int code = testmemory::InBoundedMemory(64 << 20, [&] {
      PriorGame g;
      const fixture::Position before = fixture::TakePosition(g.Form);
      files::LoadGameFile(g.Form, path);
      if (c.Message.empty()) {
        // Loaded: the one move after the comment on a board of 20 lines.
        return g.Host.Messages.empty() && g.Form.BoardMax == 19 && g.Form.MovesPlayed == 1 ? 0 : 1;
      }
      if (g.Host.Messages != std::vector<std::string>{c.Message}) {
        return 1;
      }
      return fixture::Diff(before, fixture::TakePosition(g.Form)).empty() ? 0 : 2;
    });
    EXPECT_EQ(code, 0) << "1: another outcome, 2: the game changed, 90: no limit, "
                          "106: aborted";
  }
}

} // namespace
