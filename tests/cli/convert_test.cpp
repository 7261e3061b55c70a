// gorvel-cli convert run as a program: the formats told by the extensions, round trips
// of the example games, and failures that write nothing.

#include "cli/CliRunner.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

namespace {

using clitest::Data;
using clitest::Result;
using clitest::RunCli;
using filetest::ReadBytes;
using filetest::TempDir;
using filetest::WriteBytes;

// Converts each example to another format and back, and expects the source's bytes again. The
// upper-case SGF and KRN names show that the case of an extension does not matter.
TEST(ConvertCommand, ExamplesGoThereAndBack) {
  struct Case {
    const char* Source;
    const char* Via;
    const char* Back;
  };
  const Case cases[] = {{"example.gvl", "game.sgf", "back.gvl"},
                        {"example.krn", "game.SGF", "back.krn"},
                        {"example.krn", "game.psq", "back.KRN"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Source) + " via " + c.Via);
    TempDir dir;
    const Result there = RunCli({"convert", Data(c.Source), dir.Path(c.Via)});
    EXPECT_EQ(there.Exit, 0) << there.Err;
    EXPECT_EQ(there.Err, "");
    const Result back = RunCli({"convert", dir.Path(c.Via), dir.Path(c.Back)});
    EXPECT_EQ(back.Exit, 0) << back.Err;
    std::string expected = ReadBytes(Data(c.Source));
    if (std::string(c.Via).ends_with(".psq")) {
      // A .psq holds no names (its manager takes them for engines): the defaults come back.
      const std::size_t names = expected.find("\r\n#") + 2;
      // names is the index of the # itself: a match at 30 gives 32, past the CR LF. The length
      // runs to the next CR LF, so only the names line is replaced and its line end stays.
      expected.replace(names, expected.find("\r\n", names) - names,
                       "#\xC8\xE3\xF0\xEE\xEA 1 - \xC8\xE3\xF0\xEE\xEA 2");
    }
    EXPECT_EQ(ReadBytes(dir.Path(c.Back)), expected);
  }
}

// Places count from 1, and the column is that of the opening bracket: in TakenCell the bracket of
// W[aa] is character 23, and the node is the third after the root and B[aa].
TEST(ConvertCommand, FailuresNameThePlaceAndWriteNothing) {
  struct Case {
    const char* Name;
    const char* In;
    std::string Text; // written to In unless empty
    const char* Out;
    int Exit;
    // Empty means that the wording is not fixed here and any message will do.
    std::string Err;
  };
  const Case cases[] = {
      {"BrokenSgf", "in.sgf", "(;GM[40]SZ[20]\n;B[aa];W[bb", "out.gvl", 2,
       "Ошибка в записи SGF\nСтрока 2, столбец 9: значение не закрыто скобкой \"]\"\n"},
      {"TakenCell", "in.sgf", "(;GM[40]SZ[20];B[aa];W[aa])", "out.gvl", 2,
       "Ошибка в записи SGF\nУзел 3, W[aa] (строка 1, столбец 23): точка уже занята\n"},
      {"OtherGame", "in.sgf", "(;GM[2]SZ[8];B[aa])", "out.gvl", 2,
       "Ошибка в записи SGF\nУзел 1, GM[2] (строка 1, столбец 5): запись другой игры; "
       "читаются игра в точки (GM[40]) и пять в ряд (GM[4])\n"},
      {"DotsIntoKrn", "in.sgf", "(;GM[40]SZ[20];B[aa])", "out.krn", 2,
       "Игру в точки не записать в файл .krn\n"},
      {"DotsIntoPsq", "in.sgf", "(;GM[40]SZ[20];B[aa])", "out.psq", 2,
       "Игру в точки не записать в файл .psq\n"},
      {"FiveIntoGvl", "in.psq", "Piskvorky 15x15, 11:11, 0\n8,8,0\n", "out.gvl", 2,
       "Пять в ряд не записать в файл .gvl\n"},
      {"BadPositionFile", "in.gvl", "!Gorvel v0.1\r\nBoardSize=15\r\n#a - b\r\n1:99,1\r\n",
       "out.sgf", 2, "Ошибка в файле\nСтрока:4\nЗагрузка прекращена\n"},
      {"Missing", "gone.gvl", "", "out.sgf", 2, ""},
      {"UnknownExtension", "in.txt", "x", "out.sgf", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    // With an empty Text the input is never made, which is how the Missing case gets its absent
    // file.
    if (!c.Text.empty()) {
      WriteBytes(dir.Path(c.In), c.Text);
    }
    const Result result = RunCli({"convert", dir.Path(c.In), dir.Path(c.Out)});
    EXPECT_EQ(result.Exit, c.Exit);
    // Exact text is compared only for exit 2 with a known message; the others just have to say
    // something on stderr.
    if (c.Exit == 2 && !c.Err.empty()) {
      EXPECT_EQ(result.Err, c.Err);
    } else {
      EXPECT_NE(result.Err, "");
    }
    EXPECT_EQ(result.Out, "");
    // Listing the folder catches an output file left half written as well as a complete one.
    const std::vector<std::string> expected =
        c.Text.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.In};
    EXPECT_EQ(dir.Names(), expected) << "only the input is left";
  }
}

// A note, not a failure: the exit code stays 0. SGF counts a to z as 0 to 25 and A to Z from 26,
// column first, so Ma is column 38, row 0, and aF is column 0, row 31. The .gvl file puts the row
// first, giving 0,38 and 31,0, and BoardSize=38 is the highest index of 39 lines.
TEST(ConvertCommand, NonSquareBoardIsNotedOnStderr) {
  TempDir dir;
  WriteBytes(dir.Path("wide.sgf"), "(;GM[40]SZ[39:32]PB[a]PW[b];B[Ma];W[aF])");
  const Result result = RunCli({"convert", dir.Path("wide.sgf"), dir.Path("wide.gvl")});
  EXPECT_EQ(result.Exit, 0);
  EXPECT_EQ(result.Err, "gorvel-cli: Доска записи 39 x 32 не квадратная: партия поставлена на "
                        "доску 39 x 39\n");
  EXPECT_EQ(ReadBytes(dir.Path("wide.gvl")),
            filetest::CrLf({"!Gorvel v0.1", "BoardSize=38", "#a - b", "1:0,38", "2:31,0"}));
}

// None of these files exists, yet the exit code is 1 and not the 2 of a missing input: the number
// of names is what gets refused.
TEST(ConvertCommand, UsageAndHelp) {
  EXPECT_EQ(RunCli({"convert", "only.sgf"}).Exit, 1);
  EXPECT_EQ(RunCli({"convert", "a.sgf", "b.gvl", "c.gvl"}).Exit, 1);
  const Result help = RunCli({"--help"});
  EXPECT_EQ(help.Exit, 0);
  EXPECT_NE(help.Out.find("convert IN OUT"), std::string::npos) << help.Out;
}

} // namespace
