// Records in the style of other programs, written by hand from the published format
// descriptions, loaded the way the window loads them: each with the position it ends in,
// or with the message that names the place it cannot be converted.

#include "exchange/RecordText.h"
#include "exchange/exchange.h"
#include "files/GameFiles.h"
#include "record/file_test_util.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

namespace {

using filetest::TempDir;
using filetest::WriteBytes;

// The board as rows of tokens: "." free, "1" and "2" plain dots, any other byte in hex.
std::string Picture(const fixture::Game& g) {
  std::string text;
  // BoardMax is the last index, not the size, so the loops include it: a record of 8 lines gives
  // BoardMax 7 and eight rows.
  for (int row = 0; row <= g.Form.BoardMax; ++row) {
    if (row > 0) {
      text += " / ";
    }
    for (int col = 0; col <= g.Form.BoardMax; ++col) {
      const std::uint8_t cell = g.Cell(row, col);
      // Two hex digits and the terminating zero fit, because a cell is a single byte.
      char token[4];
      std::snprintf(token, sizeof token, "%02x", cell);
      text += col > 0 ? " " : "";
      // Free cells and plain dots never use the hex token, which would print them as "00", "01"
      // and "02". A byte with flags does: decimal 22 comes out as "16", the form in which the
      // expected boards are written.
      text += cell == 0 ? "." : (cell == 1 || cell == 2) ? std::to_string(cell) : token;
    }
  }
  return text;
}

// Normalises a picture written with any spacing.
std::string Tidy(const std::string& picture) {
  // The tokens are copied as they stand and only the separators are rebuilt, to match Picture's
  // output. An expected board must therefore spell a flagged byte just as Picture does: two
  // lower-case digits, with a leading zero below 10 hex.
  std::string text;
  const auto rows = fixture::ParsePicture(picture);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    text += r > 0 ? " / " : "";
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      // The parentheses are needed: without them the token would be joined to the empty branch
      // only, and each row would lose all its tokens after the first.
      text += (c > 0 ? " " : "") + rows[r][c];
    }
  }
  return text;
}

// A dots game from a server: a setup cross, comments and clocks, a surround suffix on
// the dot that closes a diamond, and a variation after the main line; CR LF line ends.
const std::string ServerDots = "(;FF[4]GM[40]CA[UTF-8]AP[DotsServer:2.1]SZ[8]RU[russian]\r\n"
                               "DT[2024-05-01]PB[Анна]PW[Борис]BL[300]WL[300]\r\n"
                               "AB[dd][ee]AW[ed][de]\r\n"
                               ";B[cb]BL[298.1];W[cc]WL[297]C[центр]\r\n"
                               ";B[bc];W[hh];B[dc];W[hg]\r\n"
                               ";B[cd.cbbcdccdcb]C[окружение]\r\n"
                               "(;W[gg];B[ff])\r\n"
                               "(;W[aa]))\r\n";

// Five in a row from a server: Black's row across the middle is the ninth move.
const std::string ServerFive = "(;FF[4]GM[4]SZ[15]PB[black]PW[white]RE[B+]\n"
                               ";B[hh];W[hi];B[ih];W[ii];B[jh];W[ji];B[kh];W[ki];B[gh])\n";

// The tournament manager's record: column, row and milliseconds counted from 1, the
// engines' names and the rule after the moves.
const std::string ManagerFive = "Piskvorky 15x15, 11:11, 0\r\n"
                                "8,8,0\r\n"
                                "9,9,1523\r\n"
                                "9,8,2011\r\n"
                                "10,10,998\r\n"
                                "7,8,0\r\n"
                                "11,11,12\r\n"
                                "6,8,30\r\n"
                                "8,7,5\r\n"
                                "10,8,44\r\n"
                                "pbrain-a.zip\r\n"
                                "pbrain-b.zip\r\n"
                                "-1\r\n"
                                "1,Freestyle\r\n";

// Each record goes through a real file and the window's load function. The moves are then read
// back from the game, so the comparison covers what was played and not just what was parsed.
TEST(OtherProgramsRecords, EndInTheirPositions) {
  struct Case {
    const char* Name;
    const char* File;
    std::string Text;
    std::string Moves;
    std::string Board; // empty: not compared
    int Score1;
    int Score2;
    bool LineMade;
  };
  // Moves are player:row,col from 0, while both formats put the column first. SGF B[cb] is column
  // 2, row 1, so 1:1,2; psq "7,8" is column 7, row 8 from 1, so 7,6. In ServerDots the setup dots
  // lead the list, Black's before White's, the suffix after cd leaves just the dot 3,2, and the
  // first variation is followed, so W[aa] does not appear. The diamond closed by 3,2 takes the dot
  // at 2,2, which shows as 16 and gives the score of 1.
  const Case cases[] = {
      {"ServerDots", "game.sgf", ServerDots,
       "1:3,3 1:4,4 2:3,4 2:4,3 1:1,2 2:2,2 1:2,1 2:7,7 1:2,3 2:6,7 1:3,2 2:6,6 1:5,5",
       ". . . . . . . . /"
       ". . 1 . . . . . /"
       ". 1 16 1 . . . . /"
       ". . 1 1 2 . . . /"
       ". . . 2 1 . . . /"
       ". . . . . 1 . . /"
       ". . . . . . 2 2 /"
       ". . . . . . . 2",
       1, 0, false},
      {"ServerFive", "game.SGF", ServerFive,
       "1:7,7 2:8,7 1:7,8 2:8,8 1:7,9 2:8,9 1:7,10 2:8,10 1:7,6", "", 1, 0, true},
      {"ManagerFive", "game.psq", ManagerFive,
       "1:7,7 2:8,8 1:7,8 2:9,9 1:7,6 2:10,10 1:7,5 2:6,7 1:7,9", "", 1, 0, true},
      {"ManagerClockBeyond32Bits", "game.psq",
       "Piskvorky 15x15, 11:11, 0\r\n3,1,99999999999\r\n4,4, 0 \r\n-1\r\n1,Freestyle\r\n",
       "1:0,2 2:3,3", "", 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    const std::string path = dir.Path(c.File);
    WriteBytes(path, c.Text);
    fixture::Game g;
    files::LoadGameFile(g.Form, path);
    // An accepted record can still leave a message, as the non-square one below does, so the empty
    // list also rules out notes.
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{});
    EXPECT_EQ(exchangetest::MovesText(exchange::RecordOf(g.Form)), c.Moves);
    if (!c.Board.empty()) {
      EXPECT_EQ(Picture(g), Tidy(c.Board));
    }
    EXPECT_EQ(g.Form.UserInfo.Score[1], c.Score1);
    // Player 2 takes nothing and makes no line in any of these games; a score here would mean that
    // the players were swapped.
    EXPECT_EQ(g.Form.UserInfo.Score[2], c.Score2);
    EXPECT_EQ(g.Form.LineMade, c.LineMade);
    EXPECT_EQ(g.Consistency(), "");
  }
}

// The names are checked on the record itself, without a game. Names[0] belongs to the player who
// is 1 in the moves: PB in SGF, the first of the two name lines in psq.
TEST(OtherProgramsRecords, NamesComeFromTheRecord) {
  struct Case {
    const char* File;
    std::string Text;
    const char* First;
    const char* Second;
  };
  const Case cases[] = {{"a.sgf", ServerDots, "Анна", "Борис"},
                        {"a.psq", ManagerFive, "pbrain-a.zip", "pbrain-b.zip"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    TempDir dir;
    WriteBytes(dir.Path(c.File), c.Text);
    exchange::GameRecord record;
    std::string error;
    // The fatal check stops here, with the reader's message, since the names mean nothing after a
    // failed read.
    ASSERT_TRUE(exchange::ReadRecordFile(dir.Path(c.File), record, error)) << error;
    ASSERT_TRUE(record.HasNames);
    EXPECT_EQ(record.Names[0], c.First);
    EXPECT_EQ(record.Names[1], c.Second);
  }
}

TEST(OtherProgramsRecords, RefusedWithThePlace) {
  struct Case {
    const char* Name;
    const char* File;
    std::string Text;
    std::string Message;
  };
  const Case cases[] = {
      {"DotOnADot", "a.sgf", "(;GM[40]SZ[8];B[cc];W[cc])",
       "Ошибка в записи SGF\r\nУзел 3, W[cc] (строка 1, столбец 22): точка уже занята"},
      {"DotOnACapturedDot", "a.sgf",
       "(;GM[40]SZ[8];B[cb];W[cc];B[bc];W[hh];B[dc];W[hg];B[cd]\n;W[cc])",
       "Ошибка в записи SGF\r\nУзел 9, W[cc] (строка 2, столбец 3): точка уже занята"},
      {"SetupOnSetup", "a.sgf", "(;GM[40]SZ[8]AW[dd]AB[dd])",
       "Ошибка в записи SGF\r\nУзел 1, AW[dd] (строка 1, столбец 16): точка уже занята"},
      {"FiveOnATakenCell", "a.psq", "Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\n8,8,0\r\n",
       "Ошибка в записи psq\r\nСтрока 3: точка уже занята"},
      {"NoManagerHeader", "a.psq", "Gomoku 15x15\r\n8,8,0\r\n",
       "Ошибка в записи psq\r\nСтрока 1: ожидалось \"Piskvorky ШxВ\", размер доски"},
      {"EmptyPsq", "a.psq", "",
       "Ошибка в записи psq\r\nСтрока 1: ожидалось \"Piskvorky ШxВ\", "
       "размер доски"},
      {"PsqOver64", "a.psq", "Piskvorky 65x65, 11:11, 0\r\n",
       "Ошибка в записи psq\r\nСтрока 1: доска не от 1 до 64 линий"},
      {"PsqUnder5", "a.psq", "Piskvorky 4x4, 11:11, 0\r\n",
       "Ошибка в записи psq\r\nСтрока 1: доска меньше 5 линий"},
      {"PsqOffTheBoard", "a.psq", "Piskvorky 15x10, 11:11, 0\r\n8,8,0\r\n3,11,0\r\n",
       "Ошибка в записи psq\r\nСтрока 3: точка 3,11 вне доски"},
      {"PsqBrokenMove", "a.psq", "Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\n3,1,x\r\n4,4,0\r\n",
       "Ошибка в записи psq\r\nСтрока 3: ожидался ход \"столбец,строка,время\""},
      {"PsqMoveWithoutRow", "a.psq", "Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\n 9 ,\r\n",
       "Ошибка в записи psq\r\nСтрока 3: ожидался ход \"столбец,строка,время\""},
      {"PsqColumnBeyond32Bits", "a.psq", "Piskvorky 15x15, 11:11, 0\r\n99999999999,1,0\r\n",
       "Ошибка в записи psq\r\nСтрока 2: ожидался ход \"столбец,строка,время\""},
      {"PsqMoveAfterAName", "a.psq",
       "Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\npbrain-a\r\n4,4,0\r\npbrain-b\r\n-1\r\n",
       "Ошибка в записи psq\r\nСтрока 4: ход после имён игроков"},
      {"PsqMoveAfterTheNames", "a.psq",
       "Piskvorky 15x15, 11:11, 0\r\n8,8,0\r\npbrain-a\r\npbrain-b\r\n-4,4\r\n",
       "Ошибка в записи psq\r\nСтрока 5: ход после имён игроков"},
      {"PsqCountsFromOne", "a.psq", "Piskvorky 15x15, 11:11, 0\r\n0,8,0\r\n",
       "Ошибка в записи psq\r\nСтрока 2: точка 0,8 вне доски"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    TempDir dir;
    const std::string path = dir.Path(c.File);
    WriteBytes(path, c.Text);
    exchange::GameRecord record;
    std::string error;
    EXPECT_FALSE(exchange::ReadRecordFile(path, record, error));
    // The whole text is compared, so any change to a message's wording, place or line break has to
    // be made here too.
    EXPECT_EQ(error, c.Message);
  }
}

TEST(OtherProgramsRecords, NonSquareBoardIsNotedAndPlayedOnTheLargerSide) {
  TempDir dir;
  const std::string path = dir.Path("wide.psq");
  WriteBytes(path, "Piskvorky 20x15, 11:11, 0\r\n20,15,0\r\n");
  fixture::Game g;
  files::LoadGameFile(g.Form, path);
  EXPECT_EQ(g.Host.Messages,
            std::vector<std::string>{"Доска записи 20 x 15 не квадратная: партия поставлена на "
                                     "доску 20 x 20"});
  EXPECT_EQ(g.Form.BoardMax, 19);
  EXPECT_EQ(g.Form.GameKind, KindLines);
  // The move 20,15 is the far corner of the record's board. With row and column swapped it would
  // still fit on the 20 x 20 board, so only the cell itself shows that the order was kept.
  EXPECT_EQ(g.Cell(14, 19), 1);
}

} // namespace
