/*
 * Tests the kind of game won by a row of dots: whether a new dot completes a row, what that scores
 * and which line is drawn through it. Each table case sets up dots of both players, notes the
 * score and the length of the canvas log, plays one more dot and compares the changes. RowSegments
 * turns the log's pixel coordinates back into cells, so the expected line can be written as rows
 * and columns. A separate test repeats the move under ThinkingGuard, where the value must be set
 * but nothing drawn or scored.
 */
#include "game/ThinkingGuard.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Cells, row before column. Equality depends on direction: a line from (7,3) to (7,7) does not
// equal the same line drawn from (7,7) to (7,3).
struct Segment {
  int RowStart, ColStart, RowEnd, ColEnd;
  bool operator==(const Segment&) const = default;
};

struct DrawnSegment {
  Segment Cells;
  vcl::TColor Color;
  int Width;
};

// Segments drawn from one cell centre to another since op `from`: the completed rows.
// The strokes of a cross never join two centres, so they are left out.
std::vector<DrawnSegment> RowSegments(fixture::Game& g, std::size_t from) {
  const auto& ops = g.BoardCanvas().Ops;
  const int m = g.Form.Margin;
  const int s = g.Form.CellStep;
  // A point is a centre when it lies a whole number of steps from the margin on both axes. With
  // margin 15 and step 28, x = 155 passes, as 140 is 5 steps, and x = 158 does not.
  const auto centre = [&](int x, int y) { return (x - m) % s == 0 && (y - m) % s == 0; };
  std::vector<DrawnSegment> out;
  for (std::size_t i = from; i < ops.size(); ++i) {
    const auto& op = ops[i];
    if (op.Op == headless::CanvasOp::LineTo && centre(op.X1, op.Y1) && centre(op.X2, op.Y2)) {
      // Rows come from y and columns from x. With the same margin and step, the point x = 99, y =
      // 211 becomes row 7, column 3.
      out.push_back({{(op.Y1 - m) / s, (op.X1 - m) / s, (op.Y2 - m) / s, (op.X2 - m) / s},
                     op.PenColor,
                     op.PenWidth});
    }
  }
  return out;
}

// Gives all the cells to one player, in the order listed, so a set-up does not alternate between
// the players.
std::vector<fixture::Move> Dots(const std::vector<std::pair<int, int>>& cells, int player) {
  std::vector<fixture::Move> moves;
  for (const auto& [r, c] : cells) {
    moves.push_back({r, c, player});
  }
  return moves;
}

// Mine and Theirs are seen from Mover, who also places NewDot. Drawn is compared only when
// Completes is true, so the other cases leave it empty.
struct LineCase {
  std::string Name;
  int LineLength;
  int Mover;
  std::vector<std::pair<int, int>> Mine;
  std::vector<std::pair<int, int>> Theirs;
  std::pair<int, int> NewDot;
  bool Completes;
  Segment Drawn;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name; otherwise it
// would dump the bytes of the struct.
void PrintTo(const LineCase& tc, std::ostream* out) {
  *out << tc.Name;
}

class LineCheck : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineCheck, CompletesAndDrawsTheRow) {
  const LineCase& tc = GetParam();
  // Size 15 gives rows and columns 0 to 15, so index 15 in the table is the last line of the
  // board.
  fixture::Game g(KindLines, 15, tc.LineLength);
  const int other = NextPlayer[tc.Mover];
  g.Play(Dots(tc.Theirs, other));
  g.Play(Dots(tc.Mine, tc.Mover));
  // With a row already there, the checks after the new dot would prove nothing about that dot.
  ASSERT_FALSE(g.Form.LineMade) << "the set-up already holds a row";
  const auto scores = g.Form.UserInfo.Score;
  // Operations from this index on belong to the new dot; the set-up's drawing stays out of the
  // count.
  const std::size_t from = g.BoardCanvas().Ops.size();

  g.Play({{tc.NewDot.first, tc.NewDot.second, tc.Mover}});

  EXPECT_EQ(g.Form.LineMade, tc.Completes);
  EXPECT_EQ(g.Form.MoveValue, tc.Completes ? 128 : 0);
  // A completed row is worth one point, whatever its length and even if the dot completes two rows
  // at once.
  EXPECT_EQ(g.Form.UserInfo.Score[tc.Mover], scores[tc.Mover] + (tc.Completes ? 1 : 0));
  EXPECT_EQ(g.Form.UserInfo.Score[other], scores[other]);
  EXPECT_EQ(g.Form.GameOver(), tc.Completes);
  const auto drawn = RowSegments(g, from);
  if (tc.Completes) {
    // Exactly one line, also where two directions are complete; the table says which of them is
    // drawn.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Cells, tc.Drawn);
    EXPECT_EQ(drawn[0].Color, g.Form.UserInfo.PlayerColor[tc.Mover]);
    EXPECT_EQ(drawn[0].Width, 2);
  } else {
    EXPECT_TRUE(drawn.empty());
  }
  // Holds in both outcomes: the wide coloured pen used for a row must not leak into later drawing.
  EXPECT_EQ(g.BoardCanvas().Pen.Color, vcl::clBlack);
  EXPECT_EQ(g.BoardCanvas().Pen.Width, 1);
  EXPECT_EQ(g.Consistency(), "");
}

// Fields follow LineCase: name, length, mover, own dots, enemy dots, new dot, outcome, drawn line.
// A run longer than needed counts whole: in SixCountWhole the dot at (7,5) joins columns 2 to 4
// with 6 and 7, so the line goes from 2 to 7 though 5 would do. In GapStopsTheRun there are six
// dots in the row, but the empty (7,4) leaves a run of only 3. Names must be unique and made of
// letters and digits, because the lambda at the end uses them as test names.
INSTANTIATE_TEST_SUITE_P(
    Rows, LineCheck,
    ::testing::Values(
        LineCase{"FillsTheGap",
                 5,
                 2,
                 {{7, 3}, {7, 4}, {7, 6}, {7, 7}},
                 {{6, 5}, {8, 5}},
                 {7, 5},
                 true,
                 {7, 3, 7, 7}},
        LineCase{
            "CrossesToo", 5, 1, {{7, 3}, {7, 4}, {7, 6}, {7, 7}}, {}, {7, 5}, true, {7, 3, 7, 7}},
        LineCase{"SixCountWhole",
                 5,
                 2,
                 {{7, 2}, {7, 3}, {7, 4}, {7, 6}, {7, 7}},
                 {},
                 {7, 5},
                 true,
                 {7, 2, 7, 7}},
        LineCase{"FiveShortOfSix", 6, 2, {{7, 3}, {7, 4}, {7, 6}, {7, 7}}, {}, {7, 5}, false, {}},
        LineCase{"FourShortOfFive", 5, 2, {{7, 3}, {7, 4}, {7, 6}}, {}, {7, 5}, false, {}},
        LineCase{"HorizontalBeforeFallingDiagonal",
                 3,
                 2,
                 {{7, 3}, {7, 4}, {5, 3}, {6, 4}},
                 {},
                 {7, 5},
                 true,
                 {7, 3, 7, 5}},
        LineCase{"FourOrthogonalNeighboursVerticalFirst",
                 3,
                 1,
                 {{6, 5}, {8, 5}, {7, 4}, {7, 6}},
                 {},
                 {7, 5},
                 true,
                 {6, 5, 8, 5}},
        LineCase{"RisingDiagonal", 3, 2, {{9, 3}, {8, 4}}, {}, {7, 5}, true, {9, 3, 7, 5}},
        LineCase{"FallingDiagonal", 4, 2, {{2, 2}, {3, 3}, {5, 5}}, {}, {4, 4}, true, {2, 2, 5, 5}},
        LineCase{"AlongTheTopLine",
                 5,
                 2,
                 {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
                 {},
                 {0, 4},
                 true,
                 {0, 0, 0, 4}},
        LineCase{"DownTheLastColumn",
                 5,
                 2,
                 {{11, 15}, {12, 15}, {13, 15}, {14, 15}},
                 {},
                 {15, 15},
                 true,
                 {11, 15, 15, 15}},
        LineCase{
            "CornerRisingDiagonal", 3, 2, {{15, 0}, {14, 1}}, {}, {13, 2}, true, {15, 0, 13, 2}},
        // The cells after (7, 15) in index order are (8, 0) and (8, 1): a run that walked
        // off the right edge would find them.
        LineCase{"NoWrapPastTheRightEdge",
                 5,
                 2,
                 {{7, 13}, {7, 14}, {8, 0}, {8, 1}},
                 {},
                 {7, 15},
                 false,
                 {}},
        LineCase{"NoWrapPastTheLeftEdge",
                 5,
                 2,
                 {{8, 1}, {8, 2}, {7, 14}, {7, 15}},
                 {},
                 {8, 0},
                 false,
                 {}},
        LineCase{"GapStopsTheRun",
                 5,
                 2,
                 {{7, 1}, {7, 2}, {7, 3}, {7, 6}, {7, 7}},
                 {},
                 {7, 5},
                 false,
                 {}},
        LineCase{"EnemyDotStopsTheRun",
                 5,
                 2,
                 {{7, 1}, {7, 2}, {7, 3}, {7, 6}, {7, 7}},
                 {{7, 4}},
                 {7, 5},
                 false,
                 {}}),
    [](const ::testing::TestParamInfo<LineCase>& param) { return param.param.Name; });

// The search's trial moves only learn the value of a row: no drawing, no point.
TEST(LineCheckThinking, TrialRowSetsValueOnly) {
  fixture::Game g(KindLines, 15, 5);
  // Leaves a gap at (7,5), which the trial dot will fill to make five.
  g.Play(Dots({{7, 3}, {7, 4}, {7, 6}, {7, 7}}, 1));
  g.Play({{0, 0, 2}});
  const auto scores = g.Form.UserInfo.Score;
  // Both canvases are measured before the guard is made, so drawing by the guard itself would be
  // noticed too.
  const std::size_t boardOps = g.BoardCanvas().Ops.size();
  const std::size_t statusOps = g.StatusCanvas().Ops.size();
  const auto board = g.Form.Board;

  ThinkingGuard thinking(g.Form);
  // The move has to be accepted, or the TakeBack below would remove a dot of the set-up.
  ASSERT_EQ(g.Form.MakeMove(7, 5, PlayerButton[1]), 1);
  EXPECT_EQ(g.Form.MoveValue, 128);
  EXPECT_TRUE(g.Form.LineMade);
  EXPECT_EQ(g.Form.UserInfo.Score, scores);
  EXPECT_EQ(g.BoardCanvas().Ops.size(), boardOps);
  EXPECT_EQ(g.StatusCanvas().Ops.size(), statusOps);
  EXPECT_EQ(g.Consistency(), "");

  // Undoing the trial must clear the row flag as well as the dot, or the next trial would start
  // from a finished row.
  g.Form.TakeBack();
  EXPECT_FALSE(g.Form.LineMade);
  EXPECT_EQ(g.Form.Board, board);

  // A trial dot that completes nothing is worth nothing.
  ASSERT_EQ(g.Form.MakeMove(3, 3, PlayerButton[1]), 1);
  EXPECT_EQ(g.Form.MoveValue, 0);
  EXPECT_FALSE(g.Form.LineMade);
  g.Form.TakeBack();
  thinking.Restore();
  // Compared again after Restore, which must not draw anything belated for the trials.
  EXPECT_EQ(g.BoardCanvas().Ops.size(), boardOps);
  EXPECT_EQ(g.Consistency(), "");
}

} // namespace
