// The cells where one more dot completes a row: found from the root's and the runs of
// the dots placed since, they must be exactly the empty playable cells a full scan of the
// board finds.

#include "lines/RowThreats.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

// A board drawn as text: "." empty, "-" empty but not playable, "1" and "2" the root's
// dots, "a" and "b" dots of players 1 and 2 placed after the root, in reading order.
struct Board {
  // Also the number of rows: pictures are square, and a cell's index is row * Width + column.
  int Width = 0;
  std::vector<std::uint8_t> Root;
  // Root and placed dots together, the final board that the plain scan looks at.
  std::vector<std::uint8_t> Cells;
  // 0 only for "-"; a cell that holds a dot keeps 1, so emptiness has to be tested apart.
  std::vector<std::uint8_t> Playable;
  std::vector<MoveRecord> Placed;

  // Takes the width from the number of rows and reads that many cells of each, so a picture with
  // more rows than columns would be read past a row's end. The last row "a b 1 1 ." of a 5 x 5
  // picture gives Root 0 0 1 1 0, Cells 1 2 1 1 0, and Placed the indexes 20 and 21.
  explicit Board(const std::string& picture) {
    const auto rows = fixture::ParsePicture(picture);
    Width = static_cast<int>(rows.size());
    for (int r = 0; r < Width; ++r) {
      for (int c = 0; c < Width; ++c) {
        const std::string& t = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        const std::uint8_t root = t == "1" ? 1 : t == "2" ? 2 : 0;
        const std::uint8_t placed = t == "a" ? 1 : t == "b" ? 2 : 0;
        Root.push_back(root);
        Cells.push_back(root != 0 ? root : placed);
        Playable.push_back(t == "-" ? 0 : 1);
        if (placed != 0) {
          MoveRecord m;
          m.Player = placed;
          m.Index = static_cast<std::uint16_t>(r * Width + c);
          Placed.push_back(m);
        }
      }
    }
  }

  // Hands out pointers into cells and Playable, so both must outlive the view. The cells are a
  // parameter because Found looks at a board that is still filling up, Scanned at the final one.
  lines::TRowView View(const std::vector<std::uint8_t>& cells, int lineLength) const {
    return {cells.data(), Playable.data(), Width, lineLength};
  }
};

// Learnt on the root, the placed dots noted one by one as they go on, asked at the end.
std::vector<std::uint16_t> Found(const Board& b, int lineLength, std::uint8_t player,
                                 int limit = 1000) {
  lines::TRowThreats threats;
  std::vector<std::uint8_t> cells = b.Root;
  // Has to run before the loop, while cells still hold nothing but the root's dots; the 0 matches
  // the count of placed dots.
  lines::PrepareRowThreats(b.View(cells, lineLength), 0, threats);
  std::size_t placed = 0;
  for (const MoveRecord& m : b.Placed) {
    // The dot goes on the board first and is noted second, with a count that already includes it:
    // the first placed dot is noted as 1.
    cells[m.Index] = m.Player;
    lines::NoteDot(threats, b.View(cells, lineLength), m.Index, m.Player, ++placed);
  }
  // Room for limit entries up front, as the finder is given a bare pointer; only the first n are
  // kept.
  std::vector<std::uint16_t> out(static_cast<std::size_t>(limit));
  const int n =
      lines::FindRowThreats(threats, b.View(cells, lineLength), placed, player, limit, out.data());
  out.resize(static_cast<std::size_t>(n));
  // The expected lists are ascending, and the finder is not held to an order. A cell found twice
  // would still show, as sorting keeps duplicates.
  std::sort(out.begin(), out.end());
  return out;
}

// Every empty playable cell where the dot completes a row, by the plain test.
std::vector<std::uint16_t> Scanned(const Board& b, int lineLength, std::uint8_t player) {
  std::vector<std::uint16_t> out;
  // Goes up through the indexes, so the result is ascending and free of duplicates without
  // sorting. With a width of 5, cell 23 is row 4, column 3.
  for (int i = 0; i < b.Width * b.Width; ++i) {
    if (b.Cells[static_cast<std::size_t>(i)] == 0 && b.Playable[static_cast<std::size_t>(i)] &&
        lines::CompletesRow(b.View(b.Cells, lineLength), i / b.Width, i % b.Width, player)) {
      out.push_back(static_cast<std::uint16_t>(i));
    }
  }
  return out;
}

// A picture and its expected answer. LineLength counts the new dot too: length 5 needs four dots
// already there.
struct ThreatCase {
  const char* Name;
  const char* Picture;
  int LineLength;
  std::uint8_t Player;
  std::vector<std::uint16_t> Cells; // ascending
};

// GoogleTest finds this by its argument type and prints the name in a failure in place of the raw
// bytes.
void PrintTo(const ThreatCase& tc, std::ostream* out) {
  *out << tc.Name;
}

class RowThreatCases : public testing::TestWithParam<ThreatCase> {};

// Holds the finder and the plain scan each against the given list, so an error common to both
// would still show; the random test can only compare the two with each other.
TEST_P(RowThreatCases, FindsExactlyTheCellsThatCompleteARow) {
  const ThreatCase& tc = GetParam();
  const Board b(tc.Picture);
  EXPECT_EQ(Found(b, tc.LineLength, tc.Player), tc.Cells);
  EXPECT_EQ(Scanned(b, tc.LineLength, tc.Player), tc.Cells);
}

// In the last picture, with length 3, the dots are at 1, 2, 5 and 10. Cell 0 completes both the
// top row and the left column but is listed once; 3 and 15 extend those runs at the far ends, and
// 6 joins 2 and 10 on the rising diagonal.
INSTANTIATE_TEST_SUITE_P(Pictures, RowThreatCases,
                         testing::Values(
                             // 5 x 5 boards: cell = row * 5 + col.
                             ThreatCase{"root four open at both ends",
                                        ". 1 1 1 1 / . . . . . / . . . . . / "
                                        ". . . . . / . . . . .",
                                        5,
                                        1,
                                        {0}},
                             ThreatCase{"the other player has none",
                                        ". 1 1 1 1 / . . . . . / . . . . . / "
                                        ". . . . . / . . . . .",
                                        5,
                                        2,
                                        {}},
                             ThreatCase{"a placed dot fills the root's cell",
                                        "a 1 1 1 1 / . . . . . / . . . . . / "
                                        ". . . . . / . . . . .",
                                        5,
                                        1,
                                        {}},
                             ThreatCase{"a placed dot joins two runs through a gap",
                                        "1 a . 1 1 / . . . . . / . . . . . / . . . . . / . . . . .",
                                        5,
                                        1,
                                        {2}},
                             ThreatCase{"a placed dot ends a run at the edge",
                                        ". . . . . / . . . . . / . . . . . / . . . . . / a a 1 . .",
                                        4,
                                        1,
                                        {23}},
                             ThreatCase{"an enemy dot breaks the run",
                                        ". . . . . / . . . . . / . . . . . / . . . . . / a b 1 1 .",
                                        3,
                                        1,
                                        {24}},
                             ThreatCase{"the falling diagonal",
                                        "a . . . . / . 1 . . . / . . a . . / . . . 1 . / . . . . .",
                                        5,
                                        1,
                                        {24}},
                             ThreatCase{"the rising diagonal",
                                        ". . . . . / . . . a . / . . 1 . . / . a . . . / 1 . . . .",
                                        5,
                                        1,
                                        {4}},
                             ThreatCase{"a column of placed dots, open at both ends",
                                        ". . . . . / . . b . . / . . b . . / . . . . . / . . . . .",
                                        3,
                                        2,
                                        {2, 17}},
                             ThreatCase{"a cell that is not playable never counts",
                                        "- 1 1 1 1 / . . . . . / . . . . . / . . . . . / . . . . .",
                                        5,
                                        1,
                                        {}},
                             ThreatCase{"a longer run than needed still completes one",
                                        "1 1 1 a . / . . . . . / . . . . . / . . . . . / . . . . .",
                                        3,
                                        1,
                                        {4}},
                             ThreatCase{"one cell completing rows in two directions counts once",
                                        ". a a . . / a . . . . / a . . . . / . . . . . / . . . . .",
                                        3,
                                        1,
                                        {0, 3, 6, 15}}));

TEST(RowThreats, KeepsToTheLimitAndGivesDifferentCells) {
  const Board b(". b b . . / b . . . . / b . . . . / . . . . b / . . . . b");
  ASSERT_EQ(Found(b, 3, 2), (std::vector<std::uint16_t>{0, 3, 6, 14, 15}));
  // Five cells are there to find, so these limits cut the answer; which cells come back is left
  // open and only the number is checked.
  EXPECT_EQ(Found(b, 3, 2, 2).size(), 2U);
  EXPECT_EQ(Found(b, 3, 2, 1).size(), 1U);
}

// Random root boards with random dots placed on them: the cells found must be the
// scan's, for both players and every row length.
TEST(RowThreats, AgreeWithAFullScanOnRandomBoards) {
  // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing board
  // comes up again on every run.
  std::mt19937 rng(20);
  int nonEmpty = 0;
  for (int round = 0; round < 3000; ++round) {
    // Widths 4 to 12: at most 144 cells, below Found's default limit of 1000, so no answer is cut
    // short.
    const int width = 4 + static_cast<int>(rng() % 9);
    std::string picture;
    // No more placed dots than a search ever has on the board.
    int placed = 0;
    for (int r = 0; r < width; ++r) {
      for (int c = 0; c < width; ++c) {
        unsigned roll = rng() % 20;
        // The count goes up only for rolls 8 to 11, the placed dots. From the thirteenth on, 8 is
        // taken off, so a roll of 11 becomes 3 and gives a root dot of player 1.
        if (roll >= 8 && roll < 12 && ++placed > 12) {
          roll -= 8;
        }
        picture += roll < 4     ? "1"
                   : roll < 8   ? "2"
                   : roll < 10  ? "a"
                   : roll < 12  ? "b"
                   : roll == 12 ? "-"
                                : ".";
        picture += c + 1 < width ? " " : r + 1 < width ? " / " : "";
      }
    }
    const Board b(picture);
    // Lengths 3 to 6 can exceed a board of width 4 or 5; both answers must then be empty.
    const int lineLength = 3 + static_cast<int>(rng() % 4);
    for (std::uint8_t player = 1; player <= 2; ++player) {
      const auto scanned = Scanned(b, lineLength, player);
      ASSERT_EQ(Found(b, lineLength, player), scanned) << picture << " length " << lineLength;
      nonEmpty += scanned.empty() ? 0 : 1;
    }
  }
  // The boards must have rows to find, not only empty answers.
  EXPECT_GT(nonEmpty, 1000);
}

} // namespace
