// What a capture leaves on the board picture: the outline through the wall dots and the
// white mark on each captured dot, and the canvas state afterwards.

#include "dots/DotsSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using dots_test::Centre;
using dots_test::Rc;
using fixture::Move;
using headless::CanvasOp;

namespace {

std::vector<CanvasOp> OpsOfMove(fixture::Game& g, const Move& move) {
  auto& ops = g.BoardCanvas().Ops;
  const std::size_t before = ops.size();
  g.Play({move});
  return {ops.begin() + static_cast<std::ptrdiff_t>(before), ops.end()};
}

// The outline expected from ops[at]: a move to the first cell, lines to the others and
// back to the first, all in the given colour, two pixels wide.
void ExpectOutline(const fixture::Game& g, const std::vector<CanvasOp>& ops, std::size_t at,
                   const std::vector<Rc>& cells, vcl::TColor colour, const char* what) {
  ASSERT_GE(ops.size(), at + cells.size() + 1) << what;
  for (std::size_t i = 0; i <= cells.size(); ++i) {
    const CanvasOp& op = ops[at + i];
    const auto [x, y] = Centre(g, cells[i % cells.size()]);
    EXPECT_EQ(op.Op, i == 0 ? CanvasOp::MoveTo : CanvasOp::LineTo) << what << " op " << i;
    EXPECT_EQ(op.X2, x) << what << " op " << i;
    EXPECT_EQ(op.Y2, y) << what << " op " << i;
    EXPECT_EQ(op.PenColor, colour) << what << " op " << i;
    EXPECT_EQ(op.PenWidth, 2) << what << " op " << i;
  }
}

// A white disc of radius DotRadius div 2, outlined with the thin black pen.
void ExpectDisc(const fixture::Game& g, const CanvasOp& op, Rc cell, const char* what) {
  const auto [x, y] = Centre(g, cell);
  const int h = g.Form.UserInfo.DotRadius / 2;
  EXPECT_EQ(op.Op, CanvasOp::Ellipse) << what;
  EXPECT_EQ(op.X1, x - h) << what;
  EXPECT_EQ(op.Y1, y - h) << what;
  EXPECT_EQ(op.X2, x + h) << what;
  EXPECT_EQ(op.Y2, y + h) << what;
  EXPECT_EQ(op.BrushColor, vcl::clWhite) << what;
  EXPECT_EQ(op.PenColor, vcl::clBlack) << what;
  EXPECT_EQ(op.PenWidth, 1) << what;
}

} // namespace

TEST(EnclosureDrawing, DiamondInTheCapturersColour) {
  for (int capturer : {1, 2}) {
    fixture::Game g;
    const int enemy = NextPlayer[capturer];
    g.Play({{5, 5, enemy}, {4, 5, capturer}, {5, 4, capturer}, {5, 6, capturer}});
    const auto ops = OpsOfMove(g, {6, 5, capturer});
    const vcl::TColor colour = g.Form.UserInfo.PlayerColor[capturer];
    EXPECT_EQ(colour, capturer == 1 ? vcl::clBlue : vcl::clRed);

    // The new dot, the disc on the captured one, then the outline and nothing more.
    ASSERT_EQ(ops.size(), 7u) << capturer;
    EXPECT_EQ(ops[0].Op, CanvasOp::Ellipse);
    EXPECT_EQ(ops[0].BrushColor, colour);
    ExpectDisc(g, ops[1], {5, 5}, "disc");
    ExpectOutline(g, ops, 2, {{4, 5}, {5, 4}, {6, 5}, {5, 6}}, colour, "diamond");

    const vcl::TCanvas& canvas = *g.Form.image1.Canvas();
    EXPECT_EQ(canvas.Pen.Color, vcl::clBlack);
    EXPECT_EQ(canvas.Pen.Width, 1);
    EXPECT_EQ(canvas.Brush.Color, colour);
    EXPECT_EQ(g.Form.BorderLen, 0);
    EXPECT_EQ(g.Consistency(), "");
  }
}

TEST(EnclosureDrawing, OneMoveClosingTwoAreasDrawsTwoOutlines) {
  fixture::Game g;
  g.Play({{5, 4, 2}, {5, 6, 2}, {4, 4, 1}, {5, 3, 1}, {6, 4, 1}, {4, 6, 1}, {5, 7, 1}, {6, 6, 1}});
  const auto ops = OpsOfMove(g, {5, 5, 1});
  EXPECT_EQ(g.Form.MoveValue, 256);
  // Each area: its disc, then its outline, in the order the walk closes them.
  ASSERT_EQ(ops.size(), 1u + 2 * (1 + 5));
  ExpectDisc(g, ops[1], {5, 4}, "first disc");
  ExpectOutline(g, ops, 2, {{4, 4}, {5, 3}, {6, 4}, {5, 5}}, vcl::clBlue, "first area");
  ExpectDisc(g, ops[7], {5, 6}, "second disc");
  ExpectOutline(g, ops, 8, {{4, 6}, {5, 5}, {6, 6}, {5, 7}}, vcl::clBlue, "second area");
  EXPECT_EQ(g.Consistency(), "");
}

TEST(EnclosureDrawing, FreedDotKeepsItsPictureAndTheWallGetsDiscs) {
  fixture::Game g;
  // Player 2's diamond has caught player 1's dot; player 1's ring round it closes at
  // (7, 5), which frees the dot.
  g.PlayPicture(R"(
    1 1 1 1 1
    1 . 2 . 1
    1 2 1 2 1
    1 . 2 . 1
    1 1 . 1 1
  )",
                3, 3);
  ASSERT_EQ(g.Cell(5, 5), 1 + FlagEnclosed + FlagEverCaptured);
  const auto ops = OpsOfMove(g, {7, 5, 1});
  ASSERT_EQ(g.Cell(5, 5), 0x11);
  std::vector<Rc> discs;
  int outlines = 0;
  for (std::size_t i = 1; i < ops.size(); ++i) {
    if (ops[i].Op == CanvasOp::Ellipse) {
      EXPECT_EQ(ops[i].BrushColor, vcl::clWhite);
      discs.push_back({(ops[i].Y1 + ops[i].Y2) / 2, (ops[i].X1 + ops[i].X2) / 2});
    } else if (ops[i].Op == CanvasOp::MoveTo) {
      ++outlines;
    }
  }
  std::vector<Rc> expected;
  for (const Rc& cell : std::vector<Rc>{{4, 5}, {5, 6}, {6, 5}, {5, 4}}) {
    const auto [x, y] = Centre(g, cell);
    expected.push_back({y, x});
  }
  std::sort(discs.begin(), discs.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(discs, expected);
  EXPECT_EQ(outlines, 1);
}

TEST(EnclosureDrawing, CaughtDotGetsTheEnclosersOutline) {
  fixture::Game hole;
  hole.Play({{4, 5, 1}, {5, 4, 1}, {5, 6, 1}, {6, 5, 1}});
  auto ops = OpsOfMove(hole, {5, 5, 2});
  ASSERT_EQ(hole.Cell(5, 5), 0x06);
  ASSERT_EQ(ops.size(), 7u);
  EXPECT_EQ(ops[0].BrushColor, vcl::clRed);
  ExpectDisc(hole, ops[1], {5, 5}, "hole disc");
  ExpectOutline(hole, ops, 2, {{4, 5}, {5, 4}, {6, 5}, {5, 6}}, vcl::clBlue, "hole");

  // A longer wall: the trace follows it round from the top of the dot's column.
  fixture::Game strip;
  strip.PlayPicture(R"(
    . 1 1 1 1 1 .
    1 . . . . . 1
    . 1 1 1 1 1 .
  )",
                    4, 2);
  ops = OpsOfMove(strip, {5, 5, 2});
  ASSERT_EQ(strip.Cell(5, 5), 0x06);
  ASSERT_EQ(ops.size(), 2u + 13u);
  ExpectDisc(strip, ops[1], {5, 5}, "strip disc");
  ExpectOutline(strip, ops, 2,
                {{4, 5},
                 {4, 4},
                 {4, 3},
                 {5, 2},
                 {6, 3},
                 {6, 4},
                 {6, 5},
                 {6, 6},
                 {6, 7},
                 {5, 8},
                 {4, 7},
                 {4, 6}},
                vcl::clBlue, "strip");
  const vcl::TCanvas& canvas = *strip.Form.image1.Canvas();
  EXPECT_EQ(canvas.Pen.Color, vcl::clBlack);
  EXPECT_EQ(canvas.Pen.Width, 1);
  EXPECT_EQ(canvas.Brush.Color, vcl::clRed);
  EXPECT_EQ(strip.Consistency(), "");
}

TEST(BorderTrace, DropsTheCellsItBacksAwayFrom) {
  // From (4, 5) through (5, 5) the trace first ends at (4, 4), which touches the start,
  // but a chain of three is no outline; it backs up, goes on by (4, 6) and (5, 6) to
  // (6, 5), backs away from that dead end and closes at (5, 6).
  fixture::Game g;
  const std::vector<Rc> marks = {{4, 5}, {5, 5}, {4, 4}, {4, 6}, {6, 5}, {5, 6}};
  for (const Rc& cell : marks) {
    g.Form.Board[dots_test::Index(g, cell)] = 1 | FlagBorder;
  }
  g.Form.BorderTrace(4, 5);
  const std::vector<Rc> expected = {{4, 5}, {5, 5}, {4, 6}, {5, 6}};
  ASSERT_EQ(g.Form.BorderLen, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(g.Form.Border[i], dots_test::Index(g, expected[i])) << i;
  }
  for (const Rc& cell : marks) {
    EXPECT_EQ(g.Cell(cell.first, cell.second), 1) << cell.first << "," << cell.second;
  }
}
