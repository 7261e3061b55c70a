// What we write, we read back to the same position file: every position file of data/
// and seeded games of both kinds, through SGF and, for five-in-a-row, .psq.

#include "exchange/exchange.h"
#include "record/file_test_util.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using filetest::ReadBytes;
using filetest::TempDir;

// The set is chosen by file name alone: whatever FormatOfName takes for a dots or lines position
// is kept, and other files under data/, at any depth, are passed over. A new position file joins
// the test just by being put there.
std::vector<std::string> DataFiles() {
  std::vector<std::string> files;
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(GORVEL_SOURCE_DIR "/data")) {
    const std::string path = entry.path().string();
    const exchange::FileFormat format = exchange::FormatOfName(path);
    if (format == exchange::FileFormat::DotsPosition ||
        format == exchange::FileFormat::LinesPosition) {
      files.push_back(path);
    }
  }
  // The directory iterator gives its entries in no specified order; sorting makes runs on
  // different machines go through the files in the same order.
  std::sort(files.begin(), files.end());
  return files;
}

// A record file written from a game loads, with its names, into a fresh game. A .psq
// holds no names (its manager would read them as engines' files): they are given back
// from the game it was written from.
void LoadWithNames(const std::string& record, fixture::Game& into,
                   const std::array<std::string, 2>& names) {
  exchange::GameRecord read;
  std::string error;
  ASSERT_TRUE(exchange::ReadRecordFile(record, read, error)) << error;
  exchange::LoadRecord(into.Form, read);
  const bool psq = exchange::FormatOfName(record) == exchange::FileFormat::Psq;
  ASSERT_EQ(read.HasNames, !psq);
  into.Form.UserInfo.PlayerName[1] = psq ? names[0] : read.Names[0];
  into.Form.UserInfo.PlayerName[2] = psq ? names[1] : read.Names[1];
}

TEST(RoundTrip, EveryPositionFileOfData) {
  const std::vector<std::string> files = DataFiles();
  ASSERT_GE(files.size(), 9u);
  for (const std::string& file : files) {
    const bool lines = exchange::FormatOfName(file) == exchange::FileFormat::LinesPosition;
    for (const char* format : {"sgf", "psq"}) {
      if (!lines && std::string(format) == "psq") {
        continue;
      }
      SCOPED_TRACE(file + " via " + format);
      TempDir dir;
      fixture::Game source;
      source.Form.LoadPosition(file);
      ASSERT_EQ(source.Host.Messages, std::vector<std::string>{});
      std::array<std::string, 2> names;
      ASSERT_TRUE(exchange::ReadPositionNames(file, names));
      source.Form.UserInfo.PlayerName[1] = names[0];
      source.Form.UserInfo.PlayerName[2] = names[1];
      const std::string record = dir.Path(std::string("game.") + format);
      if (std::string(format) == "psq" && source.Form.LineLength != 5) {
        // .psq knows rows of five only: refused, and nothing written.
        EXPECT_FALSE(exchange::SaveRecordFile(source.Form, record));
        EXPECT_EQ(source.Host.Messages,
                  std::vector<std::string>{"Записи .psq знают только линии из пяти, а в этой "
                                           "игре линия из " +
                                           std::to_string(source.Form.LineLength)});
        EXPECT_TRUE(dir.Names().empty());
        continue;
      }
      ASSERT_TRUE(exchange::SaveRecordFile(source.Form, record));
      fixture::Game back;
      LoadWithNames(record, back, names);
      const std::string copy = dir.Path(lines ? "copy.krn" : "copy.gvl");
      ASSERT_TRUE(back.Form.SavePosition(copy));
      EXPECT_EQ(ReadBytes(copy), ReadBytes(file));
      EXPECT_EQ(back.Host.Messages, std::vector<std::string>{});
    }
  }
}

// Random games on random boards: mostly taking turns, sometimes one player twice (as
// edit mode allows), which .psq cannot hold.
void PlayRandomGame(fixture::Game& g, std::mt19937& rng, bool takeTurns) {
  const int width = g.Form.BoardMax + 1;
  // BoardMax is the highest index, so the width is one more. The count runs from 0 to three
  // quarters of the cells: on 8 lines, 64 * 3 / 4 + 1 = 49, and the remainder is 0 to 48. Games
  // without a move are therefore tested too.
  const int moves = static_cast<int>(rng() % static_cast<unsigned>(width * width * 3 / 4 + 1));
  std::uint8_t player = 1;
  const bool edit = g.Form.EditMode;
  g.Form.EditMode = true;
  std::vector<int> free;
  for (int i = 0; i < moves; ++i) {
    free.clear();
    for (int cell = 0; cell < width * width; ++cell) {
      if (g.Form.Board[static_cast<std::size_t>(cell)] == 0) {
        free.push_back(cell);
      }
    }
    if (free.empty()) {
      break;
    }
    const int cell = free[rng() % free.size()];
    // Cells are numbered row by row: on a board 10 wide, cell 23 is row 2, column 3. The cell was
    // picked from the empty ones, so the form has to accept the move and return 1.
    ASSERT_EQ(g.Form.MakeMove(static_cast<std::int8_t>(cell / width),
                              static_cast<std::int8_t>(cell % width), PlayerButton[player]),
              1);
    // Without takeTurns the same player stays on for about one move in eight. With it, the test
    // stops at the first operand and draws no number, so the two modes use up the generator
    // differently.
    if (takeTurns || rng() % 8 != 0) {
      player = NextPlayer[player];
    }
  }
  g.Form.EditMode = edit;
}

// The variable sets the number of games for each kind, so the test plays twice as many. Text that
// atoi cannot read counts as 0, which plays none.
int GamesPerKind() {
  const char* count = std::getenv("GORVEL_ROUNDTRIP_GAMES");
  return count != nullptr ? std::atoi(count) : 1000;
}

TEST(RoundTrip, SeededGamesThroughSgfAndPsq) {
  // The names hold what the formats use as marks: brackets and backslashes for SGF, " - " as the
  // separator in a position file, and numbers with commas or "-1", which .psq could take for its
  // own lines.
  const std::string names[][2] = {
      {"Игрок 1", "Игрок 2"}, {"An]na", "Bo\\ris"}, {"a - b", "c - d"}, {"", "Жанна"},
      {"x[y]", "1,2,3"},      {"tab\tname", "-1"},  {"7,x", "Анна"},    {"Борис", " 12 , 5 улица"}};
  const int games = GamesPerKind();
  int captures = 0;
  int rows = 0;
  for (int n = 0; n < 2 * games; ++n) {
    std::mt19937 rng(static_cast<std::uint32_t>(n + 1));
    const bool dots = n % 2 == 0;
    // Rows are 3 to 6 long. A lines board has at least as many lines as its row and at most nine
    // more; a dots board has 8 to 15, and one in twenty gets 37 more, so the largest is 15 + 37 =
    // 52.
    const int length = 3 + static_cast<int>(rng() % 4);
    // Boards up to the 52 lines SGF's letters reach, mostly small so that games fill them.
    const int boardMax = dots ? 7 + static_cast<int>(rng() % 8) + (rng() % 20 == 0 ? 37 : 0)
                              : length - 1 + static_cast<int>(rng() % 10);
    const bool psq = !dots && length == 5;
    SCOPED_TRACE("game " + std::to_string(n) + (dots ? " dots " : " lines ") +
                 std::to_string(boardMax));
    fixture::Game source(dots ? KindDots : KindLines, boardMax, length);
    const auto& pair = names[rng() % std::size(names)];
    source.Form.UserInfo.PlayerName[1] = pair[0];
    source.Form.UserInfo.PlayerName[2] = pair[1];
    PlayRandomGame(source, rng, psq && rng() % 2 == 0);
    // A fatal assertion inside PlayRandomGame ends only that function, so the test has to ask for
    // itself before going on with a half-played game.
    ASSERT_FALSE(HasFatalFailure());
    // The comparison and the kind make a bool, which adds 1 for a game with any score, however
    // high. Points in dots count as captures, points in the other kind as finished rows.
    captures += source.Form.UserInfo.Score[1] + source.Form.UserInfo.Score[2] > 0 && dots;
    rows += source.Form.UserInfo.Score[1] + source.Form.UserInfo.Score[2] > 0 && !dots;
    const exchange::GameRecord written = exchange::RecordOf(source.Form);
    const std::string position = exchange::PositionFileText(written);

    std::vector<std::string> lines;
    std::string error;
    // Games that .psq could hold still go through SGF about half the time; the others have no
    // choice, as sgf is true whenever psq is false.
    const bool sgf = !psq || rng() % 2 == 0;
    bool accepted =
        sgf ? exchange::WriteSgf(written, lines, error) : exchange::WritePsq(written, lines, error);
    if (!accepted) {
      // Only a .psq of a game where one player moved twice may be refused.
      ASSERT_FALSE(sgf) << error;
      EXPECT_NE(error.find("не тот игрок"), std::string::npos) << error;
      continue;
    }
    std::string text;
    for (const std::string& line : lines) {
      text += line + "\r\n";
    }
    exchange::GameRecord read;
    accepted = sgf ? exchange::ReadSgf(text, read, error) : exchange::ReadPsq(text, read, error);
    ASSERT_TRUE(accepted) << error << "\n" << text;
    ASSERT_TRUE(exchange::CheckRecord(read, error)) << error;
    fixture::Game back;
    exchange::LoadRecord(back.Form, read);
    EXPECT_EQ(back.Host.Messages, std::vector<std::string>{});
    if (read.HasNames) {
      back.Form.UserInfo.PlayerName[1] = read.Names[0];
      back.Form.UserInfo.PlayerName[2] = read.Names[1];
    }
    // .psq leaves out names that would read as a move or as its end mark.
    exchange::GameRecord again = exchange::RecordOf(back.Form);
    // Names that the .psq left out are taken from the written record, so their absence does not
    // hide a difference in the rest. When the file does carry names, they are compared as read.
    if (!sgf && !read.HasNames) {
      again.Names = written.Names;
    }
    EXPECT_EQ(exchange::PositionFileText(again), position) << text;
    EXPECT_EQ(fixture::Diff(fixture::TakePosition(source.Form), fixture::TakePosition(back.Form)),
              "");
  }
  // The games exercised the rules, not only the letters.
  if (games >= 100) {
    // With the default 1000 games, more than 100 of each kind must have scored. Short runs are
    // exempt, since chance alone could miss the bound.
    EXPECT_GT(captures, games / 10);
    EXPECT_GT(rows, games / 10);
  }
}

TEST(RoundTrip, InMemoryPositionFileIsTheSavedOne) {
  TempDir dir;
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE(n);
    std::mt19937 rng(static_cast<std::uint32_t>(100 + n));
    const bool dots = n % 2 == 0;
    // The six games go through boards of 10 to 15 lines, and n / 2 gives each row length from 3 to
    // 5 to one game of either kind.
    fixture::Game g(dots ? KindDots : KindLines, 9 + n, 3 + n / 2);
    // A line break inside a name would split the line of names in a position file, so both ways of
    // writing have to treat it alike.
    g.Form.UserInfo.PlayerName[1] = "Иван\r\nГрозный";
    PlayRandomGame(g, rng, false);
    const std::string path = dir.Path(dots ? "saved.gvl" : "saved.krn");
    ASSERT_TRUE(g.Form.SavePosition(path));
    EXPECT_EQ(exchange::PositionFileText(exchange::RecordOf(g.Form)), ReadBytes(path));
  }
}

} // namespace
