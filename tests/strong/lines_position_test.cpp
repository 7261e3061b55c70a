// The strong engine's five-in-a-row position: the line patterns, and the values it keeps
// move by move against the same values built afresh.

#include "strong/lines/Patterns.h"
#include "strong/lines/Position.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

using namespace strong::lines;

// A line written as text, its middle cell the one played: "x" own, "o" the other's or
// the edge, "." empty.
Pattern Classify(const std::string& text, int lineLength) {
  // Only "x" and "o" are looked for; any other character becomes 0, an empty cell.
  std::vector<std::uint8_t> line;
  for (const char ch : text) {
    line.push_back(ch == 'x' ? 1 : ch == 'o' ? 2 : 0);
  }
  return ClassifyLine(line, lineLength);
}

// Each text has 2n-1 cells for a row of n, which is every cell a row through the middle can reach:
// 9 for five, 5 for three, 11 for six. Names count as if for a row of five, so two stones short is
// a three at each length: "..x.." with 3 and "..xx..." with 4 are both PatF3. Room matters too:
// "ooo.xx.oo" leaves 4 free or own cells, too few for five, hence PatNone, while "ooo.xxx.o"
// leaves exactly 5 and is PatB3.
TEST(LinesPatterns, ClassifiesTheMiddleCell) {
  struct Case {
    const char* Line;
    int LineLength;
    Pattern Expected;
  };
  const Case cases[] = {
      {"..xxxxx..", 5, PatFive}, {"xxxxxxxxx", 5, PatFive}, {"...xxxx..", 5, PatF4},
      {"..oxxxx..", 5, PatB4},   {".x.xxx.x.", 5, PatF4},   {"...xxx...", 5, PatF3},
      {"..oxxx...", 5, PatB3},   {"..oxx.x..", 5, PatB3},   {"..x.xx...", 5, PatF3},
      {"....x....", 5, PatF1},   {"oooox....", 5, PatB1},   {"ooo.xo...", 5, PatNone},
      {"ooo.xxx.o", 5, PatB3},   {"ooo.xx.oo", 5, PatNone}, {"..x..", 3, PatF3},
      {"o.x.o", 3, PatB3},       {"oxxo.", 3, PatNone},     {"...xxxxx...", 6, PatF4},
      {"...oxxxxx..", 6, PatB4}, {".xxxx..", 4, PatFive},   {".xxx.x.", 4, PatF4},
      {"..xx...", 4, PatF3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Classify(c.Line, c.LineLength), c.Expected) << c.Line << " row " << c.LineLength;
  }
}

// Two PatB4 lines count as ThreatFlexFour because one reply cannot stop both. PatB3 adds nothing
// to a stronger line: beside a PatB4 the result stays ThreatFour, and beside one PatF3 it stays
// ThreatThree.
TEST(LinesPatterns, CombinesTheFourLines) {
  struct Case {
    std::array<Pattern, 4> Lines;
    Threat Expected;
  };
  const Case cases[] = {
      {{PatFive, PatNone, PatNone, PatNone}, ThreatFive},
      {{PatB4, PatF4, PatNone, PatNone}, ThreatFlexFour},
      {{PatB4, PatNone, PatB4, PatNone}, ThreatFlexFour},
      {{PatB4, PatF3, PatNone, PatNone}, ThreatFourThree},
      {{PatB4, PatB3, PatF2, PatNone}, ThreatFour},
      {{PatF3, PatNone, PatF3, PatB3}, ThreatDoubleThree},
      {{PatF3, PatB3, PatB3, PatF2}, ThreatThree},
      {{PatF2, PatF2, PatF2, PatF2}, ThreatNone},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Combine(c.Lines).Kind, c.Expected);
  }
}

// Everything the position keeps of its empty cells, compared with a position that
// placed the same stones from the start.
void ExpectSame(const Position& kept, const Position& fresh) {
  // A failed ASSERT leaves only this function, so the calling test goes on with its next stone and
  // may report the same mismatch again.
  ASSERT_EQ(kept.Key(), fresh.Key());
  ASSERT_EQ(kept.ToMove(), fresh.ToMove());
  for (int player = 1; player <= 2; ++player) {
    ASSERT_EQ(kept.ScoreSum(player), fresh.ScoreSum(player));
    for (int t = 0; t < ThreatKinds; ++t) {
      ASSERT_EQ(kept.ThreatCount(player, static_cast<Threat>(t)),
                fresh.ThreatCount(player, static_cast<Threat>(t)));
    }
  }
  for (int r = 0; r < kept.Lines(); ++r) {
    for (int c = 0; c < kept.Lines(); ++c) {
      const Cell cell = kept.At(r, c);
      ASSERT_EQ(kept.Stone(cell), fresh.Stone(cell));
      ASSERT_EQ(kept.Near(cell), fresh.Near(cell)) << r << "," << c;
      // Threats, scores and patterns are compared for empty cells only; an occupied cell has to
      // agree just in its stone and in Near.
      if (!kept.IsEmpty(cell)) {
        continue;
      }
      for (int player = 1; player <= 2; ++player) {
        ASSERT_EQ(kept.ThreatOf(cell, player), fresh.ThreatOf(cell, player)) << r << "," << c;
        ASSERT_EQ(kept.ScoreOf(cell, player), fresh.ScoreOf(cell, player)) << r << "," << c;
        for (int d = 0; d < 4; ++d) {
          ASSERT_EQ(kept.PatternOf(cell, player, d), fresh.PatternOf(cell, player, d));
        }
      }
    }
  }
}

TEST(LinesPosition, MovesAndTakeBacksKeepWhatAFreshPositionComputes) {
  struct Setting {
    int Lines;
    int LineLength;
    int Stones;
  };
  const Setting settings[] = {{3, 3, 9}, {7, 4, 30}, {15, 5, 90}, {12, 6, 80}, {64, 5, 120}};
  std::mt19937 rng(7);
  for (const Setting& s : settings) {
    SCOPED_TRACE(std::to_string(s.Lines) + " lines, row " + std::to_string(s.LineLength));
    Position p;
    p.Reset(s.Lines, s.LineLength);
    std::vector<std::pair<Cell, int>> placed;
    const int size = std::min(s.Lines, 16); // crowd a corner of the largest board
    for (int i = 0; i < s.Stones; ++i) {
      const Cell c = p.At(static_cast<int>(rng() % size), static_cast<int>(rng() % size));
      // A taken cell uses up the try, so Stones counts tries and the board may end with fewer
      // stones.
      if (!p.IsEmpty(c)) {
        continue;
      }
      // Now and then the same player twice, as a setup may place them.
      const int player = rng() % 5 == 0 ? p.ToMove() : 3 - p.ToMove();
      // The stone goes to the opponent of player. With 1 to move, player is usually 2 and the
      // stone is 1's; one time in five player is 1 and the stone is 2's.
      p.MakeAs(c, 3 - player);
      placed.emplace_back(c, 3 - player);
      Position fresh;
      fresh.Reset(s.Lines, s.LineLength);
      for (const auto& [cell, who] : placed) {
        fresh.MakeAs(cell, who);
      }
      // Copying the side to move lets the comparison test the values of the stones, whoever was to
      // play last.
      fresh.SetToMove(p.ToMove());
      ExpectSame(p, fresh);
      if (rng() % 3 == 0) {
        p.Unmake();
        placed.pop_back();
        Position again;
        again.Reset(s.Lines, s.LineLength);
        for (const auto& [cell, who] : placed) {
          again.MakeAs(cell, who);
        }
        // With no stones left the side to move is not copied, so taking back the first stone must
        // itself restore the side that Reset sets.
        if (!placed.empty()) {
          again.SetToMove(p.ToMove());
        }
        ExpectSame(p, again);
      }
    }
  }
}

TEST(LinesPosition, FindsRowsOfAtLeastTheLength) {
  Position p;
  p.Reset(9, 4);
  for (const int c : {0, 1, 3, 4, 5}) {
    p.MakeAs(p.At(2, c), 1);
  }
  // Stones at columns 0, 1 and 3 to 5 make runs of two and three, both short of four. Column 2
  // joins them into six, which still counts as a row.
  EXPECT_FALSE(p.CompletesRow(p.At(2, 1), 1));
  EXPECT_EQ(p.ThreatOf(p.At(2, 2), 1), ThreatFive); // a row of six of a row of four
  EXPECT_EQ(p.ThreatOf(p.At(2, 2), 2), ThreatNone);
  p.MakeAs(p.At(2, 2), 1);
  EXPECT_TRUE(p.CompletesRow(p.At(2, 2), 1));
  EXPECT_FALSE(p.CompletesRow(p.At(2, 2), 2));
}

} // namespace
