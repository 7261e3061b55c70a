// Loading and saving position files: the header and move-line rules with their
// messages and the state each failure leaves, line ends, the code page, the dialogs
// and the command line.

#include "record/cp1251.h"
#include "record/file_test_util.h"
#include "record/int_reader.h"
#include "record/line_reader.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using filetest::CrLf;
using filetest::ReadBytes;
using filetest::TempDir;
using filetest::WriteBytes;

// Expected texts are compared whole, so a changed letter, blank or line number in a message of the
// program makes the cases that use it fail.
const std::string BadLine1 = "Неверный формат файла(Строка:1)";
// Also expected when the size key on the third line of a five-in-a-row file is wrong, so the
// number names the header stage and not strictly the line.
const std::string BadLine2 = "Неверный формат файла(Строка:2)";
const std::string BadLineLength = "Недопустимый размер линии";
const std::string BadBoardSize = "Недопустимый размер доски(Строка:2)";
const std::string CannotOpen = "Ошибка открытия файла";
const std::string ReadError = "Ошибка ввода-вывода при чтении файла";

std::string BadMove(int line) {
  return "Ошибка в файле\r\nСтрока:" + std::to_string(line) + "\r\nЗагрузка прекращена";
}

// The position on the board: what the moves of a file decide.
std::string Position(const TForm1& f) {
  // Names, game kind and modes are left out on purpose: the round-trip test compares a writer and
  // a reader whose player names differ.
  std::ostringstream out;
  const TUserInfo& u = f.UserInfo;
  // The casts matter for byte-sized fields, which a stream would otherwise print as characters.
  out << "boardmax " << int(f.BoardMax) << " played " << f.MovesPlayed << " recorded "
      << f.MovesRecorded << " score " << u.Score[1] << ":" << u.Score[2] << " dots "
      << u.DotCount[1] << ":" << u.DotCount[2] << " player " << int(f.Player) << "\nmoves";
  // Moves that were taken back are not listed; they show only as a recorded count above the played
  // count.
  for (int i = 0; i < f.MovesPlayed; ++i) {
    out << ' ' << int(f.Moves[i].Player) << '@' << f.Moves[i].Index;
  }
  out << "\nboard";
  // Bounded by both the last index in use and the size of the board, so a wrong LastIndex gives a
  // readable difference instead of a read past the end.
  for (int i = 0; i <= f.LastIndex && i < static_cast<int>(f.Board.size()); ++i) {
    // The stream keeps its number base until told otherwise, so it is set back after each cell to
    // leave later numbers decimal.
    out << ' ' << std::hex << int(f.Board[i]) << std::dec;
  }
  return out.str();
}

// Everything a load may change or must keep, as text so that a difference reads well.
std::string Describe(const TForm1& f) {
  // Two games are taken as equal when their texts are equal, so a field that a load could disturb
  // is guarded only if it is written here or in Position.
  std::ostringstream out;
  const TUserInfo& u = f.UserInfo;
  out << "kind " << int(f.GameKind) << " linelength " << int(f.LineLength) << " min "
      << int(f.MinBoardMax) << " edit " << f.EditMode << " vs " << f.VsComputer << " level "
      << int(f.Level) << " names " << u.PlayerName[1] << "|" << u.PlayerName[2] << "\n"
      << Position(f);
  return out.str();
}

// A game that differs from whatever a file sets: five-in-a-row with rows of 4 on 10
// lines, three dots on it, and a score.
struct PriorGame : fixture::Game {
  // Board size 9 means indexes 0 to 9, which makes ten lines. The row length 4 shows up again in
  // Dots() below.
  PriorGame() : Game(KindLines, 9, 4) {
    // Three dots cannot complete a row of 4, so the score stays free to be set by hand afterwards.
    Play({{4, 4, 1}, {4, 5, 2}, {5, 5, 1}});
    Form.UserInfo.Score[1] = 2;
    Form.UserInfo.Score[2] = 1;
  }
};

// ---- The loading rules ---------------------------------------------------------------

struct Outcome {
  // While this is true the other fields are not looked at; the test compares the whole game with
  // its description from before the load.
  bool Unchanged = true;
  std::uint8_t Kind = 0;
  int BoardMax = 0;
  int LineLength = 0;
  int Moves = 0;
};
// Default initialised, so Unchanged is true. It shares its name with the field, which keeps the
// table rows short.
const Outcome Unchanged{};
// The 4 is the row length of PriorGame: a dots file has no Lines= line, and loading one leaves the
// old value standing. Changing the row length there means changing it here.
Outcome Dots(int boardMax, int moves = 0) {
  return {false, KindDots, boardMax, 4, moves};
}
// The arguments follow the order of the file, row length before board size, while Outcome holds
// them the other way round. Five(6, 5) is a row of 6 on indexes 0 to 5.
Outcome Five(int lineLength, int boardMax, int moves = 0) {
  return {false, KindLines, boardMax, lineLength, moves};
}

// One file and what loading it into a PriorGame must give. The extension of FileName matters as
// much as the bytes, because it decides which header the loader expects.
struct LoadCase {
  const char* Name;
  const char* FileName;
  std::string Bytes;
  std::string Message; // empty: the load succeeds without a message
  Outcome Expected;
};

std::string DotsFile(std::initializer_list<std::string> moves) {
  std::string text = CrLf({"!Gorvel v0.1", "BoardSize=7", "#Игрок 1 - Игрок 2"});
  for (const std::string& move : moves) {
    text += move + "\r\n";
  }
  // The text ends with a line end even without moves; cases about a missing one append their last
  // line to this result.
  return text;
}

std::vector<LoadCase> LoadCases() {
  // The cases need the exact prefix followed by digits with at most one stop among them; the
  // digits may be missing altogether, as in BareMagic.
  const std::string magic = "!Gorvel v0.1";
  // The large numbers are chosen to look valid if they were cut to fewer bits: 4294967311 is 2^32
  // + 15, 4294967301 is 2^32 + 5, and player 257 would become 1 in a byte. They must be refused,
  // not wrapped.
  return {
      // The first line.
      {"EmptyFile", "a.gvl", "", BadLine1, Unchanged},
      {"OnlyMagic", "a.gvl", CrLf({magic}), BadLine1, Unchanged},
      {"OnlyMagicNoLineEnd", "a.gvl", magic, BadLine1, Unchanged},
      {"TwoStopVersion", "a.gvl", CrLf({"!Gorvel v1.2.3", "BoardSize=7"}), BadLine1, Unchanged},
      {"LowerCaseMagic", "a.gvl", CrLf({"!gorvel v0.1", "BoardSize=7"}), BadLine1, Unchanged},
      {"CapitalV", "a.gvl", CrLf({"!Gorvel V0.1", "BoardSize=7"}), BadLine1, Unchanged},
      {"BlankAfterVersion", "a.gvl", CrLf({"!Gorvel v0.1 ", "BoardSize=7"}), BadLine1, Unchanged},
      {"LetterInVersion", "a.gvl", CrLf({"!Gorvel v0.1a", "BoardSize=7"}), BadLine1, Unchanged},
      {"ShortMagic", "a.gvl", CrLf({"!Gorvel", "BoardSize=7"}), BadLine1, Unchanged},
      {"BlankBeforeMagic", "a.gvl", CrLf({" !Gorvel v0.1", "BoardSize=7"}), BadLine1, Unchanged},
      {"BareMagic", "a.gvl", CrLf({"!Gorvel v", "BoardSize=7"}), "", Dots(7)},
      {"VersionWithoutStop", "a.gvl", CrLf({"!Gorvel v12", "BoardSize=7"}), "", Dots(7)},
      {"VersionStopFirst", "a.gvl", CrLf({"!Gorvel v.5", "BoardSize=7"}), "", Dots(7)},
      {"VersionStopLast", "a.gvl", CrLf({"!Gorvel v5.", "BoardSize=7"}), "", Dots(7)},

      // The board-size line of a dots file.
      {"LinesLineInDotsFile", "a.gvl", CrLf({magic, "Lines=5", "BoardSize=15"}), BadLine2,
       Unchanged},
      {"EmptySizeLine", "a.gvl", CrLf({magic, ""}), BadLine2, Unchanged},
      {"SizeWithoutEquals", "a.gvl", CrLf({magic, "BoardSize 15"}), BadLine2, Unchanged},
      {"NothingAfterEquals", "a.gvl", CrLf({magic, "BoardSize="}), BadLine2, Unchanged},
      {"LowerCaseSizeKey", "a.gvl", CrLf({magic, "boardsize=15"}), BadLine2, Unchanged},
      {"BlankBeforeSizeKey", "a.gvl", CrLf({magic, " BoardSize=15"}), BadLine2, Unchanged},
      {"BlankBeforeEquals", "a.gvl", CrLf({magic, "BoardSize =15"}), BadLine2, Unchanged},
      {"DotsSizeBelowLimit", "a.gvl", CrLf({magic, "BoardSize=6"}), BadBoardSize, Unchanged},
      {"DotsSizeAboveLimit", "a.gvl", CrLf({magic, "BoardSize=64"}), BadBoardSize, Unchanged},
      {"BlankAfterSize", "a.gvl", CrLf({magic, "BoardSize=15 "}), BadBoardSize, Unchanged},
      {"SizeNotANumber", "a.gvl", CrLf({magic, "BoardSize=x"}), BadBoardSize, Unchanged},
      {"SizeAfterTwoEquals", "a.gvl", CrLf({magic, "BoardSize==15"}), BadBoardSize, Unchanged},
      {"SizeBeyond32Bits", "a.gvl", CrLf({magic, "BoardSize=4294967311"}), BadBoardSize, Unchanged},
      {"NegativeSize", "a.gvl", CrLf({magic, "BoardSize=-15"}), BadBoardSize, Unchanged},
      {"DotsSmallest", "a.gvl", CrLf({magic, "BoardSize=7"}), "", Dots(7)},
      {"DotsLargest", "a.gvl", CrLf({magic, "BoardSize=63"}), "", Dots(63)},
      {"BlankBeforeSize", "a.gvl", CrLf({magic, "BoardSize= 15"}), "", Dots(15)},
      {"PlusSignedSize", "a.gvl", CrLf({magic, "BoardSize=+15"}), "", Dots(15)},
      {"SizeLineWithoutLineEnd", "a.gvl", magic + "\r\nBoardSize=15", "", Dots(15)},
      {"CapitalExtension", "A.GVL", CrLf({magic, "BoardSize=15"}), "", Dots(15)},
      {"MixedCaseExtension", "a.gVl", CrLf({magic, "BoardSize=15"}), "", Dots(15)},

      // The line-length line of a five-in-a-row file, which is any file not named gvl.
      {"DotsFileNamedKrn", "a.krn", CrLf({magic, "BoardSize=15", "#a - b"}), BadLine2, Unchanged},
      {"DotsFileNamedTxt", "a.txt", CrLf({magic, "BoardSize=15", "#a - b"}), BadLine2, Unchanged},
      {"LowerCaseLinesKey", "a.krn", CrLf({magic, "lines=5", "BoardSize=15"}), BadLine2, Unchanged},
      {"LinesWithoutEquals", "a.krn", CrLf({magic, "Lines 5", "BoardSize=15"}), BadLine2,
       Unchanged},
      {"NothingAfterLinesEquals", "a.krn", CrLf({magic, "Lines=", "BoardSize=15"}), BadLine2,
       Unchanged},
      {"NothingAfterLinesLine", "a.krn", CrLf({magic, "Lines=5"}), BadLine2, Unchanged},
      {"LineLengthTwo", "a.krn", CrLf({magic, "Lines=2", "BoardSize=15"}), BadLineLength,
       Unchanged},
      {"LineLengthSeven", "a.krn", CrLf({magic, "Lines=7", "BoardSize=15"}), BadLineLength,
       Unchanged},
      {"BlankAfterLineLength", "a.krn", CrLf({magic, "Lines=5 ", "BoardSize=15"}), BadLineLength,
       Unchanged},
      {"LineLengthBeyond32Bits", "a.krn", CrLf({magic, "Lines=4294967301", "BoardSize=15"}),
       BadLineLength, Unchanged},
      {"LineLengthNotANumber", "a.krn", CrLf({magic, "Lines=five", "BoardSize=15"}), BadLineLength,
       Unchanged},
      {"FiveBadSizeKeyNamesLine2", "a.krn", CrLf({magic, "Lines=5", "Size=15"}), BadLine2,
       Unchanged},
      {"SizeBelowLineLengthSix", "a.krn", CrLf({magic, "Lines=6", "BoardSize=4"}), BadBoardSize,
       Unchanged},
      {"SizeBelowLineLengthThree", "a.krn", CrLf({magic, "Lines=3", "BoardSize=1"}), BadBoardSize,
       Unchanged},
      {"FiveSizeAboveLimit", "a.krn", CrLf({magic, "Lines=5", "BoardSize=64"}), BadBoardSize,
       Unchanged},
      {"BlankBeforeLineLength", "a.krn", CrLf({magic, "Lines= 5", "BoardSize=15"}), "",
       Five(5, 15)},
      {"LineLengthSixSmallest", "a.krn", CrLf({magic, "Lines=6", "BoardSize=5"}), "", Five(6, 5)},
      {"LineLengthThreeSmallest", "a.krn", CrLf({magic, "Lines=3", "BoardSize=2"}), "", Five(3, 2)},
      {"FiveLargest", "a.krn", CrLf({magic, "Lines=5", "BoardSize=63", "#a - b"}), "", Five(5, 63)},

      // Move lines: the load stops at the first bad one and keeps the moves before it.
      {"PlayerZero", "a.gvl", DotsFile({"0:1,1"}), BadMove(4), Dots(7)},
      {"PlayerThree", "a.gvl", DotsFile({"1:1,1", "3:1,2"}), BadMove(5), Dots(7, 1)},
      {"Player257", "a.gvl", DotsFile({"257:1,1"}), BadMove(4), Dots(7)},
      {"PlayerBeyond32Bits", "a.gvl", DotsFile({"4294967297:1,1"}), BadMove(4), Dots(7)},
      {"RowMinusOne", "a.gvl", DotsFile({"1:-1,0"}), BadMove(4), Dots(7)},
      {"RowPastEdge", "a.gvl", DotsFile({"1:8,0"}), BadMove(4), Dots(7)},
      {"ColumnMinusOne", "a.gvl", DotsFile({"1:0,-1"}), BadMove(4), Dots(7)},
      {"ColumnPastEdge", "a.gvl", DotsFile({"1:0,8"}), BadMove(4), Dots(7)},
      {"RowBeyond32Bits", "a.gvl", DotsFile({"1:4294967298,0"}), BadMove(4), Dots(7)},
      {"BlankAfterColumn", "a.gvl", DotsFile({"1:2,3 "}), BadMove(4), Dots(7)},
      {"BlankAfterPlayer", "a.gvl", DotsFile({"1 :2,3"}), BadMove(4), Dots(7)},
      {"BlankAfterRow", "a.gvl", DotsFile({"1:2 ,3"}), BadMove(4), Dots(7)},
      {"TabBeforeRow", "a.gvl", DotsFile({"1:\t2,3"}), BadMove(4), Dots(7)},
      {"OnlyBlanksForPlayer", "a.gvl", DotsFile({"  :2,3"}), BadMove(4), Dots(7)},
      {"NoColon", "a.gvl", DotsFile({"12,3"}), BadMove(4), Dots(7)},
      {"ColonFirst", "a.gvl", DotsFile({":1,2"}), BadMove(4), Dots(7)},
      {"CommaBeforeColon", "a.gvl", DotsFile({"1,2:3"}), BadMove(4), Dots(7)},
      {"CommaRightAfterColon", "a.gvl", DotsFile({"1:,2"}), BadMove(4), Dots(7)},
      {"CommaLast", "a.gvl", DotsFile({"1:2,"}), BadMove(4), Dots(7)},
      {"NoComma", "a.gvl", DotsFile({"1:23"}), BadMove(4), Dots(7)},
      {"SecondComma", "a.gvl", DotsFile({"1:2,3,4"}), BadMove(4), Dots(7)},
      {"SecondColon", "a.gvl", DotsFile({"1:2:3,4"}), BadMove(4), Dots(7)},
      {"NulByte", "a.gvl", DotsFile({std::string("1:2,3\0", 6)}), BadMove(4), Dots(7)},
      {"SecondCarriageReturn", "a.gvl", DotsFile({"1:2,3\r"}), BadMove(4), Dots(7)},
      {"OccupiedCell", "a.gvl", DotsFile({"1:2,2", "2:2,2"}), BadMove(5), Dots(7, 1)},
      {"CountsSkippedLines", "a.gvl",
       DotsFile({"1:1,1", "", "# note", "; note", "2:1,2", "1:9,9", "2:3,3"}), BadMove(9),
       Dots(7, 2)},
      {"FiveInARowBadMove", "a.krn",
       CrLf({magic, "Lines=4", "BoardSize=7", "#a - b", "1:3,3", "2:3,3"}), BadMove(6),
       Five(4, 7, 1)},
      // Captured dots and territory are not empty cells.
      {"CapturedDot", "a.gvl", DotsFile({"2:2,2", "1:1,2", "1:2,1", "1:3,2", "1:2,3", "2:2,2"}),
       BadMove(9), Dots(7, 5)},
      {"Territory", "a.gvl",
       DotsFile({"2:2,2", "1:1,2", "1:1,3", "1:2,4", "1:3,3", "1:3,2", "1:2,1", "2:2,3"}),
       BadMove(11), Dots(7, 7)},

      {"SamePlayerRepeated", "a.gvl", DotsFile({"1:1,1", "1:1,2", "1:1,3"}), "", Dots(7, 3)},
      {"LeadingBlanksAndSigns", "a.gvl", DotsFile({" 1: 2, 3", "+2:+3,-0"}), "", Dots(7, 2)},
      {"CommentsAndBlankLinesAmongMoves", "a.gvl",
       DotsFile({"#x", "1:1,1", "", ";y", "2:2,2", "#"}), "", Dots(7, 2)},
      {"EdgeCells", "a.gvl", DotsFile({"1:0,0", "2:7,7", "1:0,7", "2:7,0"}), "", Dots(7, 4)},
      {"LastMoveWithoutLineEnd", "a.gvl", DotsFile({"1:1,1"}) + "2:2,2", "", Dots(7, 2)},
      {"BlankLineAtTheEnd", "a.gvl", DotsFile({"1:1,1", ""}), "", Dots(7, 1)},
  };
}

// The argument before is the description taken ahead of the load, and it must come from the same
// game object that is passed as form.
void ExpectOutcome(const LoadCase& c, const TForm1& form, const std::string& before) {
  // The early return is needed because an Unchanged outcome holds zeros in its other fields, which
  // would fail the checks below.
  if (c.Expected.Unchanged) {
    EXPECT_EQ(Describe(form), before);
    return;
  }
  EXPECT_EQ(int(form.GameKind), int(c.Expected.Kind));
  EXPECT_EQ(form.BoardMax, c.Expected.BoardMax);
  EXPECT_EQ(form.LineLength, c.Expected.LineLength);
  // The smallest board index follows from the game: 7 for dots, and for rows just enough cells for
  // one row, so a row of 6 needs indexes 0 to 5 and gives 5.
  EXPECT_EQ(form.MinBoardMax, c.Expected.Kind == KindDots ? 7 : c.Expected.LineLength - 1);
  EXPECT_EQ(form.MovesPlayed, c.Expected.Moves);
  // Equal to the played count, so none of the three moves of the prior game may survive as moves
  // that could be brought back.
  EXPECT_EQ(form.MovesRecorded, c.Expected.Moves);
  // PriorGame never turns edit mode on, and a load must not do so either.
  EXPECT_FALSE(form.EditMode);
  // The comment line with the names is not read back: files with "#a - b" leave this name as it
  // was too.
  EXPECT_EQ(form.UserInfo.PlayerName[1], "Игрок 1");
  // The check returns a text naming what is wrong, and an empty one means that nothing was found.
  EXPECT_EQ(form.CheckConsistency(), "");
}

TEST(LoadPosition, FileTable) {
  TempDir dir;
  // A fresh PriorGame for each row keeps the cases independent; rows with the same file name
  // simply overwrite the file in the shared folder.
  for (const LoadCase& c : LoadCases()) {
    SCOPED_TRACE(c.Name);
    const std::string path = dir.Path(c.FileName);
    WriteBytes(path, c.Bytes);
    PriorGame g;
    // Must be taken before the load, since it is the only record of what an unchanged game looks
    // like.
    const std::string before = Describe(g.Form);
    g.Form.LoadPosition(path);
    // Compared as a whole list, so a second message after the right one fails the case as well.
    const std::vector<std::string> expected =
        c.Message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Message};
    EXPECT_EQ(g.Host.Messages, expected);
    ExpectOutcome(c, g.Form, before);

    // The same bytes from memory end the same way.
    PriorGame m;
    // The path serves only as the name that selects the game kind; the contents come from memory.
    // Comparing with the first game also covers fields that ExpectOutcome does not look at.
    m.Form.LoadPositionData(c.Bytes, path);
    EXPECT_EQ(m.Host.Messages, g.Host.Messages);
    EXPECT_EQ(Describe(m.Form), Describe(g.Form));
  }
}

// The score 2:1 may survive only if the game before and the game loaded are both five-in-a-row;
// with dots on either side it starts again from 0:0.
TEST(LoadPosition, ScoresRunOnOnlyBetweenFiveInARowGames) {
  struct Case {
    const char* Name;
    std::uint8_t PriorKind;
    const char* FileName;
    std::string Bytes;
    int Score1, Score2;
  };
  // The files hold no moves, so a score of 2:1 after the load can only have been carried over, not
  // earned while loading.
  const Case cases[] = {
      {"FiveAfterFive", KindLines, "a.krn", CrLf({"!Gorvel v0.1", "Lines=5", "BoardSize=9"}), 2, 1},
      {"DotsAfterFive", KindLines, "a.gvl", CrLf({"!Gorvel v0.1", "BoardSize=9"}), 0, 0},
      {"FiveAfterDots", KindDots, "a.krn", CrLf({"!Gorvel v0.1", "Lines=5", "BoardSize=9"}), 0, 0},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fixture::Game g(c.PriorKind, 9, 5);
    // Set directly instead of being played for, so that the same score can stand in both kinds of
    // game.
    g.Form.UserInfo.Score[1] = 2;
    g.Form.UserInfo.Score[2] = 1;
    WriteBytes(dir.Path(c.FileName), c.Bytes);
    g.Form.LoadPosition(dir.Path(c.FileName));
    EXPECT_TRUE(g.Host.Messages.empty());
    EXPECT_EQ(g.Form.UserInfo.Score[1], c.Score1);
    EXPECT_EQ(g.Form.UserInfo.Score[2], c.Score2);
  }
}

TEST(LoadPosition, GameGoesOnFromTheLoadedPosition) {
  TempDir dir;
  const std::string path = dir.Path("a.gvl");
  // Player 1 moves twice running and last, so the side to move has to come from the last mover,
  // which gives player 2. The number of moves alone would not tell, as player 2 began.
  WriteBytes(path, DotsFile({"2:1,1", "1:1,2", "1:1,3"}));
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "edit mode on" : "edit mode off");
    // The two rounds are opposites: with edit mode off the computer is an opponent that could
    // answer, with it on there is none.
    fixture::Game g(KindDots, 15, 5, /*vsComputer=*/!edit);
    if (edit) {
      g.Form.N7Click();
    }
    // Differs from the name in the file, so a load that took names from the file would be noticed.
    g.Form.UserInfo.PlayerName[1] = "Аня";
    // Read from the game instead of being written as a number, so the test does not depend on the
    // default level.
    const int level = g.Form.Level;
    g.Form.LoadPosition(path);
    EXPECT_TRUE(g.Host.Messages.empty()) << "no game-over message either";
    // The computer does not answer a loaded position, whoever is to move.
    EXPECT_EQ(g.Form.MovesPlayed, 3);
    EXPECT_EQ(g.Form.Player, 2);
    EXPECT_EQ(g.Form.EditMode, edit);
    EXPECT_EQ(g.Form.VsComputer, !edit);
    EXPECT_EQ(g.Form.UserInfo.PlayerName[1], "Аня");
    EXPECT_EQ(g.Form.Level, level);
    // The owner is checked per cell because the first dot belongs to player 2; placing dots by
    // strict turns from player 1 would swap it.
    EXPECT_EQ(g.Cell(1, 1), 2);
    EXPECT_EQ(g.Cell(1, 3), 1);
    EXPECT_EQ(g.Consistency(), "");
  }
}

TEST(LoadPosition, FiveInARowPlaysOnAfterACompletedRow) {
  TempDir dir;
  // The krn extension is needed for the Lines= header to be accepted.
  const std::string path = dir.Path("a.krn");
  WriteBytes(path, CrLf({"!Gorvel v0.1", "Lines=3", "BoardSize=7", "#a - b", "1:0,0", "1:0,1",
                         "1:0,2", "2:5,5", "1:2,0", "1:2,1", "1:2,2"}));
  // The load starts from a dots game, so no earlier score is carried over and both points below
  // come from the file.
  fixture::Game g;
  g.Form.LoadPosition(path);
  EXPECT_TRUE(g.Host.Messages.empty());
  // The row at 0,0 to 0,2 is complete after the third move, yet the other four moves must still be
  // played.
  EXPECT_EQ(g.Form.MovesPlayed, 7);
  // One point for the row at 0,0 to 0,2 and one for the row at 2,0 to 2,2; player 2 has a single
  // dot.
  EXPECT_EQ(g.Form.UserInfo.Score[1], 2);
  EXPECT_EQ(g.Form.UserInfo.Score[2], 0);
  EXPECT_EQ(g.Consistency(), "");
}

TEST(LoadPosition, FilesThatCannotBeOpenedOrRead) {
  TempDir dir;
  // The folder and the pipe carry the gvl extension, so it is their type that must stop the load
  // and not their name.
  ASSERT_EQ(mkdir(dir.Path("folder.gvl").c_str(), 0755), 0);
  ASSERT_EQ(mkfifo(dir.Path("pipe.gvl").c_str(), 0644), 0);
  struct Case {
    const char* Name;
    std::string Path;
    std::string Message;
  };
  // Failing to open and failing to read have separate messages, and the game must come through
  // both unchanged.
  const Case cases[] = {
      {"Missing", dir.Path("missing.gvl"), CannotOpen},
      {"Folder", dir.Path("folder.gvl"), CannotOpen},
      // A pipe without a writer would block a reader for ever.
      {"Pipe", dir.Path("pipe.gvl"), CannotOpen},
      // A regular file by its type whose first read fails.
      {"ReadFails", "/proc/self/mem", ReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PriorGame g;
    const std::string before = Describe(g.Form);
    g.Form.LoadPosition(c.Path);
    // Exactly one message: a failed read must not be followed by a complaint about the format of
    // what was read.
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{c.Message});
    EXPECT_EQ(Describe(g.Form), before);
  }
}

TEST(LoadPosition, BareLineFeedsLoadLikeCrLf) {
  // The dot at 2,2 gets enclosed by the four around it, with a blank line in between, so the
  // comparison covers a capture and the skipping of lines, not just plain moves.
  const std::string crlf = DotsFile({"2:2,2", "1:1,2", "1:2,1", "", "1:3,2", "1:2,3", "2:5,5"});
  // Derived from the first text by dropping carriage returns, so the two files cannot differ in
  // anything else.
  std::string lf;
  for (const char ch : crlf) {
    if (ch != '\r') {
      lf += ch;
    }
  }
  TempDir dir;
  WriteBytes(dir.Path("crlf.gvl"), crlf);
  WriteBytes(dir.Path("lf.gvl"), lf);
  fixture::Game a;
  a.Form.LoadPosition(dir.Path("crlf.gvl"));
  fixture::Game b;
  b.Form.LoadPosition(dir.Path("lf.gvl"));
  EXPECT_TRUE(a.Host.Messages.empty());
  EXPECT_TRUE(b.Host.Messages.empty());
  // Seven lines follow the header, but the blank one is no move.
  EXPECT_EQ(a.Form.MovesPlayed, 6);
  EXPECT_EQ(Describe(b.Form), Describe(a.Form));
}

// ---- Pieces of the reader ------------------------------------------------------------

TEST(LineReader, LineEnds) {
  // Lines are the expected results without their line ends.
  struct Case {
    const char* Name;
    std::string Bytes;
    std::vector<std::string> Lines;
  };
  // A line feed ends a line, and one carriage return right before it, or at the end of the data,
  // goes with it. So "a\r\r\nb\r" gives "a\r" and "b", while a carriage return inside a line
  // stays.
  const Case cases[] = {
      {"Empty", "", {}},
      {"OneLineCrLf", "a\r\n", {"a"}},
      {"OneLineNoEnd", "a", {"a"}},
      {"BlankLines", "\r\n\n", {"", ""}},
      {"MixedEnds", "a\r\nb\n\r\nc", {"a", "b", "", "c"}},
      {"OnlyOneCrDropped", "a\r\r\nb\r", {"a\r", "b"}},
      {"LoneCrInside", "a\rb\n", {"a\rb"}},
      {"NulKept", std::string("a\0b\n", 4), {std::string("a\0b", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The reader gets a view of the bytes, which stay alive in the table for as long as the reader
    // is used.
    TForm1::LineReader reader{std::string_view(c.Bytes)};
    std::vector<std::string> lines;
    std::string line;
    // AtEnd must turn true right after the last line end: "\r\n\n" is two blank lines, not three.
    while (!reader.AtEnd()) {
      ASSERT_TRUE(reader.ReadLine(line));
      lines.push_back(line);
      // The number is that of the line just read, counted from 1, which is what the error messages
      // need.
      EXPECT_EQ(reader.LineNumber(), static_cast<int>(lines.size()));
    }
    // Reading at the end returns false and leaves the line reader without a failure; the last
    // check below tells the two apart.
    EXPECT_FALSE(reader.ReadLine(line));
    EXPECT_EQ(lines, c.Lines);
    EXPECT_FALSE(reader.Failed());
  }
}

TEST(LineReader, LinesLongerThanOneReadFromAFile) {
  // Lines across the reader's chunks of 64 KiB, with line ends on both sides of a
  // chunk border.
  std::string bytes;
  std::vector<std::string> expected;
  // A chunk is 65536 bytes, so the first line runs through three whole chunks into a fourth. The
  // empty and the short line check that the reader goes on correctly after long ones.
  for (const std::size_t length : {std::size_t{200000}, std::size_t{65535}, std::size_t{0},
                                   std::size_t{70000}, std::size_t{3}}) {
    std::string line(length, 'x');
    if (length > 0) {
      // The mark in the middle makes a shifted or wrongly joined line differ even when its length
      // is right. An empty line is left out because it has no character to overwrite.
      line[length / 2] = ':';
    }
    expected.push_back(line);
    bytes += line + "\r\n";
  }
  TempDir dir;
  WriteBytes(dir.Path("long"), bytes);
  const int fd = open(dir.Path("long").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  TForm1::LineReader reader(fd);
  std::vector<std::string> lines;
  std::string line;
  // ReadLine gives false both at the end and on a failure, hence the separate checks after the
  // loop.
  while (reader.ReadLine(line)) {
    lines.push_back(line);
  }
  EXPECT_FALSE(reader.Failed());
  EXPECT_TRUE(reader.AtEnd());
  // Has to stop the test on a mismatch, since the loop below uses the same index for both lists.
  ASSERT_EQ(lines.size(), expected.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
  }
}

TEST(IntegerReader, Table) {
  struct Case {
    const char* Text;
    bool Valid;
    // Looked at only when Valid is true.
    std::int32_t Value;
  };
  // Leading blanks and one sign directly before the digits are allowed, nothing after the digits.
  // Both ends of the 32-bit range are in the table with their neighbours outside it. The smallest
  // value is written as a subtraction because its digits alone do not fit an int.
  const Case cases[] = {
      {"0", true, 0},
      {"15", true, 15},
      {"-7", true, -7},
      {"+7", true, 7},
      {"   7", true, 7},
      {" -7", true, -7},
      {"007", true, 7},
      {"-0", true, 0},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483647 - 1},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"4294967311", false, 0},
      {"99999999999999999999999", false, 0},
      {"", false, 0},
      {" ", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"7 ", false, 0},
      {"- 7", false, 0},
      {"--7", false, 0},
      {"+-7", false, 0},
      {"\t7", false, 0},
      {"7a", false, 0},
      {"0x10", false, 0},
      {"$10", false, 0},
      {"1e3", false, 0},
      {"1.0", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    // A start value that no row expects, so a call that reports success without storing a result
    // is caught.
    std::int32_t value = 12345;
    EXPECT_EQ(record::ReadInteger(c.Text, value), c.Valid);
    if (c.Valid) {
      EXPECT_EQ(value, c.Value);
    }
  }
}

// ---- Saving --------------------------------------------------------------------------

std::string Cp1251(const std::string& utf8) {
  // The sources are UTF-8 and saved files are in the code page, so expected file text with
  // Cyrillic letters has to pass through here.
  return record::Utf8ToCp1251(utf8);
}

TEST(SavePosition, WritesTheLinesInOrder) {
  struct Case {
    const char* Name;
    std::uint8_t Kind;
    int BoardMax;
    int LineLength;
    std::vector<fixture::Move> Moves;
    std::string Bytes;
  };
  // These are the names a new fixture game has; the tests that want others set them before saving.
  const std::string names = Cp1251("#Игрок 1 - Игрок 2");
  // A move is given as row, column, player, but its line starts with the player: {13, 17, 2}
  // becomes "2:13,17". The dots cases carry a row length as well, which must not appear in their
  // files.
  const Case cases[] = {
      {"DotsHeaderOnly", KindDots, 15, 5, {}, CrLf({"!Gorvel v0.1", "BoardSize=15", names})},
      {"FiveHeaderOnly",
       KindLines,
       9,
       4,
       {},
       CrLf({"!Gorvel v0.1", "Lines=4", "BoardSize=9", names})},
      {"DotsTwoMoves",
       KindDots,
       15,
       5,
       {{7, 7, 1}, {7, 8, 2}},
       CrLf({"!Gorvel v0.1", "BoardSize=15", names, "1:7,7", "2:7,8"})},
      {"FiveRowAndColumnPastNine",
       KindLines,
       20,
       6,
       {{13, 17, 2}, {20, 0, 2}, {0, 20, 1}},
       CrLf({"!Gorvel v0.1", "Lines=6", "BoardSize=20", names, "2:13,17", "2:20,0", "1:0,20"})},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fixture::Game g(c.Kind, c.BoardMax, c.LineLength);
    g.Play(c.Moves);
    // The extension belongs to neither game, so the header that is written has to follow from the
    // game itself.
    const std::string path = dir.Path(std::string(c.Name) + ".pos");
    EXPECT_TRUE(g.Form.SavePosition(path));
    EXPECT_TRUE(g.Host.Messages.empty());
    // Compares raw bytes, which covers the line ends and the code page too.
    EXPECT_EQ(ReadBytes(path), c.Bytes);
  }
  EXPECT_EQ(dir.Names().size(), std::size(cases)) << "no temporary file is left";
}

TEST(SavePosition, WritesOnlyTheMovesOnTheBoard) {
  fixture::Game g;
  g.Play({{1, 1, 1}, {2, 2, 2}, {3, 3, 1}});
  // Takes back the last move but keeps it recorded, as the two checks below confirm before
  // anything is saved.
  g.Form.N18Click();
  ASSERT_EQ(g.Form.MovesPlayed, 2);
  ASSERT_EQ(g.Form.MovesRecorded, 3);
  TempDir dir;
  ASSERT_TRUE(g.Form.SavePosition(dir.Path("a.gvl")));
  const auto lines = filetest::SplitCrLf(ReadBytes(dir.Path("a.gvl")));
  // The move 1:3,3 must be absent although it is still recorded.
  EXPECT_EQ(lines, (std::vector<std::string>{"!Gorvel v0.1", "BoardSize=15",
                                             Cp1251("#Игрок 1 - Игрок 2"), "1:1,1", "2:2,2"}));
}

TEST(SavePosition, NamesAreWrittenInTheCodePage) {
  struct Case {
    const char* Name;
    std::string First, Second;
    std::string Line;
  };
  // The expected text is split after \xB9 because a hex escape takes in every hex digit that
  // follows and would swallow the 1. In LineBreaks each break character becomes one blank, so
  // "a\r\nb" has two blanks and "c\nd" has one.
  const Case cases[] = {
      // The smiling face is not in the code page.
      {"Cyrillic", "Вася Ёлкин", "Пётр №1 ☺",
       "#\xC2\xE0\xF1\xFF \xA8\xEB\xEA\xE8\xED - \xCF\xB8\xF2\xF0 \xB9"
       "1 ?"},
      // A line break would end the comment and turn the rest into a bad move line.
      {"LineBreaks", "a\r\nb", "c\nd", "#a  b - c d"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fixture::Game g;
    g.Play({{1, 1, 1}});
    g.Form.UserInfo.PlayerName[1] = c.First;
    g.Form.UserInfo.PlayerName[2] = c.Second;
    ASSERT_TRUE(g.Form.SavePosition(dir.Path("a.gvl")));
    const auto lines = filetest::SplitCrLf(ReadBytes(dir.Path("a.gvl")));
    // Header, size, names and one move. A line break let through from a name would add lines, and
    // the index below needs at least three.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], c.Line);
    // Loading the file again proves that the names line is still a single comment: a stray rest of
    // a name would be reported as a bad move.
    fixture::Game reader;
    reader.Form.LoadPosition(dir.Path("a.gvl"));
    EXPECT_TRUE(reader.Host.Messages.empty());
    EXPECT_EQ(reader.Form.MovesPlayed, 1);
  }
}

TEST(SavePosition, RoundTripGivesTheSameLinesButTheNames) {
  struct Case {
    const char* Name;
    std::uint8_t Kind;
    int LineLength;
    std::vector<fixture::Move> Moves;
  };
  // In the first case the dot at 2,2 is enclosed by the fifth move and player 2 then moves twice
  // running. In the second a row of 3 is complete on the fifth move and play goes on. Both check
  // that replaying the moves rebuilds score and board.
  const Case cases[] = {
      {"DotsWithCapture",
       KindDots,
       5,
       {{2, 2, 2}, {1, 2, 1}, {2, 1, 1}, {3, 2, 1}, {2, 3, 1}, {9, 9, 2}, {9, 9 + 1, 2}}},
      {"FiveWithRow",
       KindLines,
       3,
       {{0, 0, 1}, {5, 5, 2}, {0, 1, 1}, {6, 6, 2}, {0, 2, 1}, {7, 7, 2}}},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fixture::Game writer(c.Kind, 11, c.LineLength);
    writer.Play(c.Moves);
    const std::string first =
        dir.Path(std::string(c.Name) + (c.Kind == KindDots ? ".gvl" : ".krn"));
    ASSERT_TRUE(writer.Form.SavePosition(first));

    fixture::Game reader;
    // Set before the load, and expected in the second file: loading keeps the names of the running
    // game and saving writes those.
    reader.Form.UserInfo.PlayerName[2] = "Маша";
    reader.Form.LoadPosition(first);
    EXPECT_TRUE(reader.Host.Messages.empty());
    // Position and not Describe, because the names differ by design.
    EXPECT_EQ(Position(reader.Form), Position(writer.Form));
    const std::string second = dir.Path(std::string(c.Name) + ".again");
    ASSERT_TRUE(reader.Form.SavePosition(second));

    auto a = filetest::SplitCrLf(ReadBytes(first));
    auto b = filetest::SplitCrLf(ReadBytes(second));
    // The names follow the size line, at index 2 for dots and 3 for five-in-a-row, where the
    // Lines= line comes first.
    const std::size_t namesLine = c.Kind == KindDots ? 2 : 3;
    ASSERT_EQ(a.size(), b.size());
    // Guards the indexing and erasing below.
    ASSERT_GT(a.size(), namesLine);
    EXPECT_EQ(b[namesLine], Cp1251("#Игрок 1 - Маша"));
    // With the one line that may differ taken out, all the others must match exactly.
    a.erase(a.begin() + static_cast<long>(namesLine));
    b.erase(b.begin() + static_cast<long>(namesLine));
    EXPECT_EQ(a, b);
  }
}

// Saving writes just the header and the moves, so the example files can hold no extra comments or
// blank lines without failing the size check below.
TEST(SavePosition, ExampleFilesSurviveARoundTrip) {
  for (const char* name : {"example.gvl", "example.krn"}) {
    SCOPED_TRACE(name);
    // The folder comes from a macro set by the build, so the test does not depend on the directory
    // it is run from.
    const std::string path = std::string(GORVEL_SOURCE_DIR) + "/data/" + name;
    fixture::Game g;
    g.Form.LoadPosition(path);
    EXPECT_TRUE(g.Host.Messages.empty());
    // Keeps the round trip from passing on a file that loaded with hardly any moves.
    EXPECT_GT(g.Form.MovesPlayed, 10);
    EXPECT_EQ(g.Consistency(), "");
    TempDir dir;
    ASSERT_TRUE(g.Form.SavePosition(dir.Path(name)));
    auto original = filetest::SplitCrLf(ReadBytes(path));
    auto saved = filetest::SplitCrLf(ReadBytes(dir.Path(name)));
    const std::size_t namesLine = g.Form.GameKind == KindDots ? 2 : 3;
    ASSERT_EQ(original.size(), saved.size());
    original.erase(original.begin() + static_cast<long>(namesLine));
    saved.erase(saved.begin() + static_cast<long>(namesLine));
    EXPECT_EQ(original, saved);
  }
}

TEST(SavePosition, ReplacesAFileKeepingItsPermissions) {
  TempDir dir;
  const std::string path = dir.Path("a.gvl");
  WriteBytes(path, "old contents, longer than the new ones will be, to show truncation ....");
  // Set explicitly, since the mode given at creation depends on the umask of whoever runs the
  // tests.
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  fixture::Game g;
  ASSERT_TRUE(g.Form.SavePosition(path));
  EXPECT_EQ(ReadBytes(path), CrLf({"!Gorvel v0.1", "BoardSize=15", Cp1251("#Игрок 1 - Игрок 2")}));
  struct stat info {};
  ASSERT_EQ(stat(path.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also holds.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // The folder may hold nothing but the saved file, so any helper file used while saving must be
  // gone.
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"a.gvl"});
}

TEST(SavePosition, ThroughALinkReplacesTheFileItNames) {
  TempDir dir;
  WriteBytes(dir.Path("real.gvl"), "old");
  // The link holds a relative name, which is resolved from the folder of the link and not from the
  // working directory.
  ASSERT_EQ(symlink("real.gvl", dir.Path("link.gvl").c_str()), 0);
  fixture::Game g;
  ASSERT_TRUE(g.Form.SavePosition(dir.Path("link.gvl")));
  struct stat info {};
  // lstat looks at the link itself; stat would follow it and report a regular file either way.
  ASSERT_EQ(lstat(dir.Path("link.gvl").c_str(), &info), 0);
  EXPECT_TRUE(S_ISLNK(info.st_mode));
  // The old contents were one short line; three lines are the header of an empty dots game, so the
  // target was really rewritten.
  EXPECT_EQ(filetest::SplitCrLf(ReadBytes(dir.Path("real.gvl"))).size(), 3u);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"link.gvl", "real.gvl"}));
}

// ---- The commands and the command line -----------------------------------------------

TEST(SaveCommand, DialogIsSetUpForTheGameKind) {
  struct Case {
    std::uint8_t Kind;
    const char* Ext;
    const char* Filter;
  };
  // The extension and the first filter follow the game kind, and the Gomocup format is offered for
  // five-in-a-row only.
  const Case cases[] = {
      {KindDots, "gvl", "Позиции игры \"Gorvel\"(*.gvl)|*.gvl|Партии SGF(*.sgf)|*.sgf"},
      {KindLines, "krn",
       "Позиции игры \"Крестики-нолики\"(*.krn)|*.krn|Партии SGF(*.sgf)|*.sgf|"
       "Партии Gomocup(*.psq)|*.psq"},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Ext);
    fixture::Game g(c.Kind, 9, 5);
    const std::string path = dir.Path(std::string("saved.") + c.Ext);
    // The headless host takes its answer to the file dialog from this queue; an empty queue stands
    // for a cancelled dialog, as used after the loop.
    g.Host.FileAnswers = {path};
    g.Form.N11.Click();
    EXPECT_EQ(g.Form.SaveDialog1.Title, "Сохранение игры");
    EXPECT_TRUE(g.Form.SaveDialog1.OverwritePrompt);
    EXPECT_EQ(g.Form.SaveDialog1.DefaultExt, c.Ext);
    EXPECT_EQ(g.Form.SaveDialog1.Filter, c.Filter);
    EXPECT_TRUE(g.Host.Messages.empty());
    // The first line is enough here, as the contents are covered by the SavePosition tests.
    EXPECT_EQ(filetest::SplitCrLf(ReadBytes(path))[0], "!Gorvel v0.1");
  }
  // Cancelled: nothing written, nothing said.
  fixture::Game g;
  g.Form.N11.Click();
  // The dialog must be the only thing that happened, with no message or other event around it.
  EXPECT_EQ(g.Host.Events.size(), 1u);
  EXPECT_EQ(g.Host.Events[0].Op, headless::Event::SaveDialog);
  EXPECT_TRUE(g.Host.Messages.empty());
  // The two files are those saved in the loop, one for each game kind.
  EXPECT_EQ(dir.Names().size(), 2u);
}

TEST(LoadCommand, ChoosesAnExistingFile) {
  TempDir dir;
  const std::string good = dir.Path("good.gvl");
  // One move, against the three of PriorGame, so the move count alone tells which game is on the
  // board afterwards.
  WriteBytes(good, DotsFile({"1:1,1"}));
  struct Case {
    const char* Name;
    std::deque<std::string> Answers;
    std::vector<std::string> Messages;
    int Moves;
  };
  // A folder exists but counts as not found, and in every case but the first the three moves of
  // the prior game must remain.
  const Case cases[] = {
      {"Chosen", {good}, {}, 1},
      {"Missing", {dir.Path("gone.gvl")}, {"Файл не найден"}, 3},
      {"Folder", {dir.Folder()}, {"Файл не найден"}, 3},
      {"Cancelled", {}, {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PriorGame g;
    g.Host.FileAnswers = c.Answers;
    g.Form.N12.Click();
    // The expected dialog settings are the same for all cases, although the running game is
    // five-in-a-row: opening offers every format whatever is being played.
    EXPECT_EQ(g.Form.OpenDialog1.DefaultExt, "gvl");
    EXPECT_EQ(g.Form.OpenDialog1.Filter,
              "Позиции игры \"Gorvel\"(*.gvl)|*.gvl|Позиции игры \"Крестики-нолики\"(*.krn)|*.krn|"
              "Партии SGF(*.sgf)|*.sgf|Партии Gomocup(*.psq)|*.psq|Все файлы(*.*)|*.*");
    EXPECT_TRUE(g.Form.OpenDialog1.FileMustExist);
    EXPECT_EQ(g.Host.Messages, c.Messages);
    EXPECT_EQ(g.Form.MovesPlayed, c.Moves);
  }
}

TEST(CommandLine, LoadsOneNamedFile) {
  TempDir dir;
  const std::string good = dir.Path("good.krn");
  // Kind, size and move count all differ from the default game, so a load cannot be mistaken for
  // no load.
  WriteBytes(good, CrLf({"!Gorvel v0.1", "Lines=4", "BoardSize=9", "#a - b", "1:1,1"}));
  struct Case {
    const char* Name;
    // The arguments without the program name: an empty list is a plain start.
    std::vector<std::string> Arguments;
    std::vector<std::string> Messages;
    bool Loaded;
  };
  // Giving the same good file twice is refused because of the count alone, and nothing is loaded.
  const Case cases[] = {
      {"None", {}, {}, false},
      {"OneFile", {good}, {}, true},
      {"Missing", {dir.Path("nope.gvl")}, {"Файл " + dir.Path("nope.gvl") + " не найден"}, false},
      {"Folder", {dir.Folder()}, {"Файл " + dir.Folder() + " не найден"}, false},
      {"TwoArguments",
       {good, good},
       {"Допустим только один параметр\n\r - имя файла с описанием позиции"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Built by hand instead of through the fixture, because the arguments must be in place before
    // FormCreate runs.
    headless::HeadlessPlatform host;
    host.Args = c.Arguments;
    TForm1 form(host);
    form.FormCreate();
    EXPECT_EQ(host.Messages, c.Messages);
    if (c.Loaded) {
      EXPECT_EQ(int(form.GameKind), int(KindLines));
      EXPECT_EQ(form.BoardMax, 9);
      EXPECT_EQ(form.MovesPlayed, 1);
    } else {
      // The default game stays.
      EXPECT_EQ(int(form.GameKind), int(KindDots));
      EXPECT_EQ(form.BoardMax, 15);
      EXPECT_EQ(form.MovesPlayed, 0);
      EXPECT_EQ(form.Level, 3);
    }
    // Holds for both outcomes: a refused argument must leave a complete default game, not a
    // half-made one.
    EXPECT_EQ(form.CheckConsistency(), "");
  }
}

} // namespace
