// Records as other programs write and read them, through gorvel-cli convert: five-in-a-row
// named as another game, .psq for the tournament manager, a final pass, and the setup of
// the first node.

#include "cli/CliRunner.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

namespace {

using clitest::Result;
using clitest::RunCli;
using filetest::ReadBytes;
using filetest::TempDir;
using filetest::WriteBytes;

const std::string ReadAs1 = "Запись SGF названа игрой GM[1], а не пять в ряд (GM[4]): она "
                            "прочитана как пять в ряд";

// Renju editors write GM[1] and a renju server GM[5] for five-in-a-row.
TEST(ConvertExchanged, FiveInARowNamedAsAnotherGameGoesIntoFiveInARowFiles) {
  const struct {
    const char* Record;
    const char* Out;
    int Exit;
    std::string Err;
    std::string Written; // of OUT, when written
  } cases[] = {
      {"(;FF[4]GM[1]SZ[15];B[hh];W[hi];B[ih])", "out.krn", 0, "gorvel-cli: " + ReadAs1 + "\n",
       "!Gorvel v0.1\r\nLines=5\r\nBoardSize=14\r\n#\xC8\xE3\xF0\xEE\xEA 1 - \xC8\xE3\xF0\xEE\xEA "
       "2\r\n1:7,7\r\n2:8,7\r\n1:7,8\r\n"},
      {"(;FF[4]GM[5]SZ[15];B[hh];W[hi])", "out.psq", 0,
       "gorvel-cli: Запись SGF названа игрой GM[5], а не пять в ряд (GM[4]): она прочитана как "
       "пять в ряд\n",
       "Piskvorky 15x15, 0:0, 0\r\n8,8,0\r\n8,9,0\r\n-1\r\n"},
      // Into SGF or the dots game's file it stays another game.
      {"(;FF[4]GM[1]SZ[15];B[hh])", "out.sgf", 2,
       "Ошибка в записи SGF\nУзел 1, GM[1] (строка 1, столбец 10): запись другой игры; "
       "читаются игра в точки (GM[40]) и пять в ряд (GM[4])\n",
       ""},
      {"(;FF[4]GM[5]SZ[15];B[hh])", "out.gvl", 2,
       "Ошибка в записи SGF\nУзел 1, GM[5] (строка 1, столбец 10): запись другой игры; "
       "читаются игра в точки (GM[40]) и пять в ряд (GM[4])\n",
       ""},
      {"(;FF[4]GM[2]SZ[15];B[hh])", "out.krn", 2,
       "Ошибка в записи SGF\nУзел 1, GM[2] (строка 1, столбец 10): запись другой игры; "
       "читаются игра в точки (GM[40]) и пять в ряд (GM[4])\n",
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Record) + " -> " + c.Out);
    TempDir dir;
    WriteBytes(dir.Path("in.sgf"), c.Record);
    const Result result = RunCli({"convert", dir.Path("in.sgf"), dir.Path(c.Out)});
    EXPECT_EQ(result.Exit, c.Exit);
    EXPECT_EQ(result.Err, c.Err);
    if (c.Written.empty()) {
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"in.sgf"});
    } else {
      EXPECT_EQ(ReadBytes(dir.Path(c.Out)), c.Written);
    }
  }
  // The window (here its start-up load) opens such a record as five-in-a-row, and says so.
  TempDir dir;
  WriteBytes(dir.Path("in.sgf"), "(;FF[4]GM[1]SZ[15];B[hh];W[hi])");
  const Result state = RunCli({"state", dir.Path("in.sgf")});
  EXPECT_EQ(state.Exit, 2);
  EXPECT_EQ(state.Err, ReadAs1 + "\n");
  EXPECT_EQ(state.Out.rfind("kind 1\nboardmax 14\n", 0), 0u) << state.Out;
  EXPECT_NE(state.Out.find("\nmoves 2\n"), std::string::npos) << state.Out;
}

// The manager opens a .psq with levels in its header and names before "-1" as a game of
// engines, loading the names as their files: a game of this program goes as one between
// people.
TEST(ConvertExchanged, PsqIsAGameBetweenPeople) {
  TempDir dir;
  WriteBytes(dir.Path("in.krn"),
             "!Gorvel v0.1\r\nLines=5\r\nBoardSize=9\r\n#Anya - pbrain-boris\r\n"
             "1:4,4\r\n2:5,5\r\n1:4,5\r\n");
  const Result result = RunCli({"convert", dir.Path("in.krn"), dir.Path("out.psq")});
  EXPECT_EQ(result.Exit, 0) << result.Err;
  EXPECT_EQ(ReadBytes(dir.Path("out.psq")),
            "Piskvorky 10x10, 0:0, 0\r\n5,5,0\r\n6,6,0\r\n6,5,0\r\n-1\r\n");
}

TEST(ConvertExchanged, AFinalPassKeepsTheSideToMove) {
  const struct {
    const char* Record;
    const char* Player; // the player to move after loading
    const char* Again;  // the moves of the SGF written back
  } cases[] = {
      // White passed: Black is to move, and the pass is written again.
      {"(;FF[4]GM[4]SZ[15];B[hh];W[])", "player 1", ";B[hh];W[])"},
      {"(;FF[4]GM[40]SZ[20];B[aa];W[bb];B[])", "player 2", ";B[aa];W[bb];B[])"},
      {"(;FF[4]GM[4]SZ[15];B[])", "player 2", ";B[])"},
      // A pass with a move after it gives nothing away.
      {"(;FF[4]GM[4]SZ[15];B[hh];W[];B[ii])", "player 2", ";B[hh];B[ii])"},
      {"(;FF[4]GM[4]SZ[15];B[hh];W[ii])", "player 1", ";B[hh];W[ii])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Record);
    TempDir dir;
    WriteBytes(dir.Path("in.sgf"), c.Record);
    const Result state = RunCli({"state", dir.Path("in.sgf")});
    EXPECT_EQ(state.Exit, 0) << state.Err;
    EXPECT_NE(state.Out.find(std::string("\n") + c.Player + "\n"), std::string::npos) << state.Out;
    const Result convert = RunCli({"convert", dir.Path("in.sgf"), dir.Path("out.sgf")});
    EXPECT_EQ(convert.Exit, 0) << convert.Err;
    const std::string written = ReadBytes(dir.Path("out.sgf"));
    EXPECT_EQ(written.substr(written.find(";B[")), std::string(c.Again) + "\r\n");
    const Result again = RunCli({"state", dir.Path("out.sgf")});
    EXPECT_EQ(again.Out, state.Out);
  }
}

TEST(ConvertExchanged, SetupOfTheFirstNodeStaysSetupFromSgfToSgf) {
  TempDir dir;
  WriteBytes(dir.Path("in.sgf"),
             "(;FF[4]GM[40]SZ[20]AB[aa][ba]AW[ca:cb]PB[A]PW[B];B[dd];W[ee];AB[ff];B[gg])");
  const Result result = RunCli({"convert", dir.Path("in.sgf"), dir.Path("out.sgf")});
  EXPECT_EQ(result.Exit, 0) << result.Err;
  EXPECT_EQ(ReadBytes(dir.Path("out.sgf")),
            "(;FF[4]GM[40]CA[UTF-8]AP[Gorvel:0.35]SZ[20]PB[A]PW[B]AB[aa][ba]AW[ca][cb]\r\n"
            ";B[dd];W[ee];B[ff];B[gg])\r\n");
  // A position file holds moves only: through one the setup becomes moves.
  ASSERT_EQ(RunCli({"convert", dir.Path("in.sgf"), dir.Path("mid.gvl")}).Exit, 0);
  ASSERT_EQ(RunCli({"convert", dir.Path("mid.gvl"), dir.Path("back.sgf")}).Exit, 0);
  EXPECT_EQ(ReadBytes(dir.Path("back.sgf")),
            "(;FF[4]GM[40]CA[UTF-8]AP[Gorvel:0.35]SZ[20]PB[A]PW[B]\r\n"
            ";B[aa];B[ba];W[ca];W[cb];B[dd];W[ee];B[ff];B[gg])\r\n");
}

} // namespace
