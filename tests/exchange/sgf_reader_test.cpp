// The SGF reader on its own: what it accepts and reads out of a record, and what it
// refuses, with the message naming the place.

#include "exchange/RecordText.h"
#include "exchange/game_record.h"

#include <gtest/gtest.h>

namespace {

using exchangetest::GameText;

// GameText turns a record into one line: kind, board lines, row length, names in brackets if there
// are any, then each dot as player:row,column counted from 0. One string comparison thus checks
// the whole result, including the order of the dots.
TEST(SgfReader, ReadsTheMainLineOfTheFirstGame) {
  struct Case {
    const char* Name;
    std::string Text;
    const char* Game;
  };
  // An SGF point names the column first and the row second, the reverse of the expected text:
  // B[ab] is column 0, row 1, so "1:1,0". Small letters are 0 to 25 and capitals 26 to 51, so [zA]
  // gives "1:26,25". Setup dots come before the move of their own node and black before white,
  // whatever order the properties stand in; a rectangle is filled row by row, [ab:bc] giving rows
  // 1 and 2 in columns 0 and 1.
  const Case cases[] = {
      {"PropertiesInAnyOrder", "(;SZ[20]PW[Борис]GM[40]PB[Анна]FF[4];B[ab])",
       "dots 20 len 5 [Анна|Борис] 1:1,0"},
      {"LettersUpToCapitalZ", "(;GM[40]SZ[52];B[zA];W[AZ];B[Za])",
       "dots 52 len 5 1:26,25 2:51,26 1:0,51"},
      {"SetupFirstBlackThenWhite", "(;GM[40]SZ[20]AW[kj][jk]AB[jj][kk];B[ab])",
       "dots 20 len 5 1:9,9 1:10,10 2:9,10 2:10,9 1:1,0"},
      {"SetupRectangle", "(;GM[40]SZ[20]AB[ab:bc];W[kk])",
       "dots 20 len 5 1:1,0 1:1,1 1:2,0 1:2,1 2:10,10"},
      {"SetupInALaterNodeAtItsPlace", "(;GM[40]SZ[20];B[aa]AW[bb];W[cc])",
       "dots 20 len 5 2:1,1 1:0,0 2:2,2"},
      {"SurroundSuffixDropped", "(;GM[40]SZ[20];W[eb.abbccbba];B[fc.])",
       "dots 20 len 5 2:1,4 1:2,5"},
      {"PassesSkipped", "(;GM[40]SZ[20];B[];W[bb];B[])", "dots 20 len 5 2:1,1"},
      {"VariationsAfterTheMainLine", "(;GM[40]SZ[20];B[aa](;W[bb](;B[cc])(;B[dd]))(;W[ee]))",
       "dots 20 len 5 1:0,0 2:1,1 1:2,2"},
      {"SecondGameIgnored", "(;GM[40]SZ[20];B[aa])(;GM[1]SZ[19];B[bb])", "dots 20 len 5 1:0,0"},
      {"WindowsLineEnds", "(;GM[40]\r\nSZ[20]\r\n;B[aa]\r\n;W[bb]\r\n)\r\n",
       "dots 20 len 5 1:0,0 2:1,1"},
      {"TextBeforeAndAfter", "\xEF\xBB\xBFsaved game\n(;GM[40]SZ[20];B[aa])\n-- end --",
       "dots 20 len 5 1:0,0"},
      {"OldStyleNames", "(;GaMe[40]SiZe[20];Black[aa])", "dots 20 len 5 1:0,0"},
      {"EscapesInNames", "(;GM[40]SZ[20]PB[A\\]B]PW[C\\\\D:E])", "dots 20 len 5 [A]B|C\\D:E]"},
      {"SoftLineBreakJoins", "(;GM[40]SZ[20]PB[An\\\r\nna]PW[Bo\nris])",
       "dots 20 len 5 [Anna|Bo ris]"},
      {"CharsetOfTheRecord", "(;GM[40]SZ[20]CA[windows-1251]PB[\xC0\xED\xED\xE0]PW[x])",
       "dots 20 len 5 [Анна|x]"},
      {"Latin1WithoutCharset", "(;GM[40]SZ[20]PB[Jos\xE9]PW[x])", "dots 20 len 5 [José|x]"},
      {"TimesCommentsAndRulesKeptNowhere",
       "(;GM[40]SZ[20]RU[russian]C[a comment];B[aa]BL[120.5]C[good])", "dots 20 len 5 1:0,0"},
      {"NamesAnywhereOnTheMainLine", "(;GM[40]SZ[20];PW[Борис];B[aa])",
       "dots 20 len 5 [|Борис] 1:0,0"},
      {"FiveInARow", "(;FF[4]GM[4]SZ[15];B[hh];W[hi])", "lines 15 len 5 1:7,7 2:8,7"},
      {"FiveInARowDefaultBoard", "(;GM[4];B[hh])", "lines 15 len 5 1:7,7"},
      {"FiveInARowRowLength", "(;GM[4]SZ[9]LL[4];B[aa])", "lines 9 len 4 1:0,0"},
      {"RowLengthMeansNothingInDots", "(;GM[40]SZ[9]LL[9];B[aa])", "dots 9 len 5 1:0,0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    exchange::GameRecord record;
    std::string error;
    // The assertion is fatal because the record of a refused text would say nothing useful; the
    // error text is printed to show the reason.
    ASSERT_TRUE(exchange::ReadSgf(c.Text, record, error)) << error;
    EXPECT_EQ(GameText(record), c.Game);
    // Notes tell of something the reader had to change. Skipped passes, dropped suffixes and
    // ignored variations are not of that sort and must leave the list empty.
    EXPECT_TRUE(record.Notes.empty());
  }
}

TEST(SgfReader, NonSquareBoardGoesOnTheLargerSideWithANote) {
  struct Case {
    const char* Text;
    int Lines;
  };
  // SZ gives columns, then rows. Each move lies on the last line of the longer side: M is 26 + 12
  // = 38, the last of 39 columns, and t is 19, the last of 20 rows. A board cut to the shorter
  // side would have no room for either.
  for (const Case& c :
       {Case{"(;GM[40]SZ[39:32];B[Ma])", 39}, Case{"(;GM[40]SZ[10:20];B[at])", 20}}) {
    SCOPED_TRACE(c.Text);
    exchange::GameRecord record;
    std::string error;
    ASSERT_TRUE(exchange::ReadSgf(c.Text, record, error)) << error;
    EXPECT_EQ(record.Lines, c.Lines);
    // The size is checked before the first note is read, since indexing an empty list would be
    // undefined behaviour.
    ASSERT_EQ(record.Notes.size(), 1u);
    EXPECT_NE(record.Notes[0].find("не квадратная"), std::string::npos) << record.Notes[0];
  }
}

TEST(SgfReader, RefusesWithThePlace) {
  // Every refusal opens with this heading, so the table holds only what follows it.
  const std::string heading = "Ошибка в записи SGF\r\n";
  struct Case {
    const char* Name;
    std::string Text;
    std::string Message;
  };
  // Broken syntax is placed by line and column, a value with a wrong meaning also by node,
  // property and value; lines, columns and nodes count from 1. An unclosed bracket is reported
  // where it opens, not where the text ends. Columns count characters: in ColumnsCountCharacters
  // the stray sign is at 22, though the three Cyrillic letters take six bytes and would put it at
  // 25. On SZ[20:10] the point [ak] is refused for its row 10, so the short side still binds
  // although the board takes the longer one.
  const Case cases[] = {
      {"Empty", "", "Нет начала записи \"(;\""},
      {"NoOpening", "GM[40]SZ[20]", "Нет начала записи \"(;\""},
      {"NoNodeAfterOpening", "(GM[40])", "Строка 1, столбец 2: после \"(\" ожидалась \";\""},
      {"ValueNotClosed", "(;GM[40]SZ[20];B[aa",
       "Строка 1, столбец 17: значение не закрыто "
       "скобкой \"]\""},
      {"GameNotClosed", "(;GM[40]SZ[20];B[aa]", "Строка 1, столбец 1: скобка \"(\" не закрыта"},
      {"VariationNotClosed", "(;GM[40]SZ[20]\n(;B[aa])(;B[bb]",
       "Строка 2, столбец 9: скобка \"(\" не закрыта"},
      {"StrayCharacter", "(;GM[40]\nSZ[20]\n;B[aa]7)",
       "Строка 3, столбец 7: неожиданный символ, ожидалось \";\", \"(\" или \")\""},
      {"ColumnsCountCharacters", "(;GM[40]SZ[20]PB[Аня]?)",
       "Строка 1, столбец 22: неожиданный символ, ожидалось \";\", \"(\" или \")\""},
      {"PropertyWithoutValue", "(;GM[40]SZ[20];B aa)",
       "Строка 1, столбец 18: у свойства B нет значения в скобках \"[ ]\""},
      {"LowerCaseOnlyName", "(;GM[40]SZ[20];add[aa])",
       "Строка 1, столбец 16: имя свойства без заглавных букв"},
      {"NodeAfterVariations", "(;GM[40]SZ[20](;B[aa]);W[bb])",
       "Строка 1, столбец 23: узел после вариантов: ожидалась \"(\" или \")\""},
      {"NoNodes", "()", "Строка 1, столбец 2: после \"(\" ожидалась \";\""},
      {"NoGame", "(;SZ[20];B[aa])", "Узел 1: нет свойства GM, игра записи не названа"},
      {"AnotherGame", "(;FF[4]GM[1]SZ[19];B[aa])",
       "Узел 1, GM[1] (строка 1, столбец 10): запись другой игры; читаются игра в точки "
       "(GM[40]) и пять в ряд (GM[4])"},
      {"NoDotsBoardSize", "(;GM[40];B[aa])", "Узел 1: нет свойства SZ, размер доски не указан"},
      {"BoardSizeNotANumber", "(;GM[40]SZ[big])",
       "Узел 1, SZ[big] (строка 1, столбец 11): неверный размер доски"},
      {"BoardOver64", "(;GM[40]SZ[65])",
       "Узел 1, SZ[65] (строка 1, столбец 11): доска больше 64 линий"},
      {"NonSquareOver64", "(;GM[40]SZ[20:65])",
       "Узел 1, SZ[20:65] (строка 1, столбец 11): доска больше 64 линий"},
      {"DotsBoardUnder8", "(;GM[40]SZ[7])",
       "Узел 1, SZ[7] (строка 1, столбец 11): доска меньше 8 линий"},
      {"RowLongerThanBoard", "(;GM[4]SZ[5]LL[6])",
       "Узел 1, SZ[5] (строка 1, столбец 10): доска меньше 6 линий"},
      {"RowLengthOutOfRange", "(;GM[4]LL[7])",
       "Узел 1, LL[7] (строка 1, столбец 10): длина линии не от 3 до 6"},
      {"OffTheBoard", "(;GM[40]SZ[20];B[au])",
       "Узел 2, B[au] (строка 1, столбец 17): точка вне доски"},
      {"OffTheShortSide", "(;GM[40]SZ[20:10]\n;B[tj];W[ak])",
       "Узел 3, W[ak] (строка 2, столбец 9): точка вне доски"},
      {"DigitsAreNoPoint", "(;GM[40]SZ[20];B[a1])",
       "Узел 2, B[a1] (строка 1, столбец 17): точка пишется двумя буквами a-z, A-Z"},
      {"ThreeLetters", "(;GM[40]SZ[20];B[abc])",
       "Узел 2, B[abc] (строка 1, столбец 17): точка пишется двумя буквами a-z, A-Z"},
      {"SetupOffTheBoard", "(;GM[40]SZ[20]AB[aa][uu])",
       "Узел 1, AB[uu] (строка 1, столбец 21): точка вне доски"},
      {"SetupRectanglesOverlap", "(;GM[40]SZ[20]AB[aa:cc][bb:dd])",
       "Узел 1, AB[bb:dd] (строка 1, столбец 24): точка уже занята"},
      {"SetupOfBothOnOneCell", "(;GM[40]SZ[20]AB[bb]AW[aa:cc])",
       "Узел 1, AW[aa:cc] (строка 1, столбец 23): точка уже занята"},
      {"MoveOnASetupDot", "(;GM[40]SZ[20]AB[aa:cc];W[bb])",
       "Узел 2, W[bb] (строка 1, столбец 26): точка уже занята"},
      {"MoveOnAMove", "(;GM[4]SZ[15];B[hh];W[hh])",
       "Узел 3, W[hh] (строка 1, столбец 22): точка уже занята"},
      {"SetupRectangleReversed", "(;GM[40]SZ[20]AB[cc:aa])",
       "Узел 1, AB[cc:aa] (строка 1, столбец 17): углы прямоугольника перепутаны"},
      {"RemovingDots", "(;GM[40]SZ[20];B[aa];AE[aa])",
       "Узел 3, AE[aa] (строка 1, столбец 24): снятие точек с доски (AE) не поддерживается"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    exchange::GameRecord record;
    std::string error;
    EXPECT_FALSE(exchange::ReadSgf(c.Text, record, error));
    // The whole message is compared, so a change of wording or a place that is off by one column
    // fails the case.
    EXPECT_EQ(error, heading + c.Message);
  }
}

TEST(SgfReader, DeepVariationsNeedNoDeepStack) {
  // Nested far beyond what a recursive reader's stack would take; the deepest node's dot
  // is read, so every level was.
  const int depth = 200000;
  std::string text = "(;GM[40]SZ[20];B[aa]";
  for (int i = 0; i < depth; ++i) {
    // Each level opens a variation with one pass. A pass adds a node but no dot, so the nodes can
    // be counted later while the record stays at two moves.
    text += "(;W[]";
  }
  // The closing brackets are one more than the variations, because the game's own bracket is still
  // open as well.
  text += ";W[bb]" + std::string(depth + 1, ')');
  exchange::GameRecord record;
  std::string error;
  ASSERT_TRUE(exchange::ReadSgf(text, record, error)) << error;
  // The two moves are B[aa] and W[bb]. The count is asserted before Moves[1] is used below.
  ASSERT_EQ(record.Moves.size(), 2u);
  EXPECT_EQ(record.Moves[1].Row, 1);
  // The nodes are the root, B[aa], the 200000 passes and W[bb], so the last one is number 200003.
  // Calling rfind with position 0 looks for the text at the very start only and gives 0 when it is
  // there.
  EXPECT_EQ(
      record.Places[record.Moves[1].Place].rfind("Узел " + std::to_string(depth + 3) + ",", 0), 0u);
}

TEST(SgfWriter, WritesTheGameAndReadsItBack) {
  exchange::GameRecord record;
  record.Kind = exchange::RecordDots;
  record.Lines = 52;
  record.HasNames = true;
  record.Names = {"Ан]на", "Бо\\рис"};
  for (int i = 0; i < 12; ++i) {
    // Rows climb from 0 to 44 while columns fall from 51 to 7, so a writer that swapped the two
    // would be caught. The first dot, row 0 and column 51, becomes [Za]; the last, row 44 and
    // column 7, becomes [hS].
    record.Moves.push_back({static_cast<std::uint8_t>(1 + i % 2), i * 4, 51 - i * 4, {}});
  }
  std::vector<std::string> lines;
  std::string error;
  ASSERT_TRUE(exchange::WriteSgf(record, lines, error)) << error;
  // Twelve moves make three lines: the properties, ten moves and the remaining two, with the
  // closing bracket on the last.
  ASSERT_EQ(lines.size(), 3u);
  // Inside a value, "]" and the backslash each get a backslash in front; an unescaped "]" would
  // end the name early.
  EXPECT_EQ(lines[0], "(;FF[4]GM[40]CA[UTF-8]AP[Gorvel:0.35]SZ[52]PB[Ан\\]на]PW[Бо\\\\рис]");
  EXPECT_EQ(lines[1], ";B[Za];W[Ve];B[Ri];W[Nm];B[Jq];W[Fu];B[By];W[xC];B[tG];W[pK]");
  EXPECT_EQ(lines[2], ";B[lO];W[hS])");
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  exchange::GameRecord again;
  ASSERT_TRUE(exchange::ReadSgf(text, again, error)) << error;
  // Both sides go through GameText, which compares the content of the two records and leaves out
  // where the reader found each dot.
  EXPECT_EQ(GameText(again), GameText(record));
}

TEST(SgfWriter, FiveInARowNamesItsRowLengthOnlyWhenNotFive) {
  struct Case {
    int Length;
    const char* First;
  };
  // The reader takes five when LL is absent, so leaving it out at five loses nothing, while a row
  // of four has to be named.
  for (const Case& c : {Case{5, "(;FF[4]GM[4]CA[UTF-8]AP[Gorvel:0.35]SZ[15])"},
                        Case{4, "(;FF[4]GM[4]CA[UTF-8]AP[Gorvel:0.35]SZ[15]LL[4])"}}) {
    exchange::GameRecord record;
    record.Kind = exchange::RecordLines;
    record.Lines = 15;
    record.LineLength = c.Length;
    std::vector<std::string> lines;
    std::string error;
    ASSERT_TRUE(exchange::WriteSgf(record, lines, error));
    // A record without moves is a single line that carries its own closing bracket, and without
    // HasNames it gets no PB or PW.
    EXPECT_EQ(lines, std::vector<std::string>{c.First});
  }
}

TEST(SgfWriter, RefusesADotBeyondTheLetters) {
  exchange::GameRecord record;
  record.Lines = 64;
  // The first dot, at 51,51, is the last one that letters can name; the second fails only by its
  // column, 52. The refusal thus depends on where the dots lie, and the message counts the moves
  // from 1.
  record.Moves = {{1, 51, 51, {}}, {2, 30, 52, {}}};
  std::vector<std::string> lines;
  std::string error;
  EXPECT_FALSE(exchange::WriteSgf(record, lines, error));
  EXPECT_EQ(error, "Ход 2 (2:30,52) не записать в SGF: его буквы называют только 52 линии");
  // The first move could have been written, yet nothing is handed out: a caller never gets part of
  // a record.
  EXPECT_TRUE(lines.empty());
}

} // namespace
