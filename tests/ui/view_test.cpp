/*
 * Drives a form without a real screen and checks how it turns image size into grid geometry, mouse
 * pixels into board positions, and game state into drawing. Each test builds its own Game, so
 * nothing carries over between tests. Drawing is checked through the operations a canvas records:
 * most such tests clear the list, trigger one action, then read entries by index, so the order of
 * drawing matters as much as its content. Mouse tests read the status bar text instead, together
 * with the cursor, the move count or the board.
 */
#include "support/Fixture.h"

#include <gtest/gtest.h>

using fixture::Game;
using headless::CanvasOp;

TEST(Grid, DefaultGeometry) {
  Game g;
  const TForm1& f = g.Form;
  EXPECT_EQ(f.GridPitch, 28);
  EXPECT_EQ(f.CellStep, 28);
  EXPECT_EQ(f.Margin, 15);
  EXPECT_EQ(f.UserInfo.DotRadius, 6);
  EXPECT_EQ(f.HitRadius, 9);
  EXPECT_EQ(f.MaxRow, 15);
  EXPECT_EQ(f.MaxCol, 15);
}

TEST(Grid, DrawsSixteenLinesEachWayAcrossTheImage) {
  Game g;
  auto& canvas = g.BoardCanvas();
  // Building the Game may already have drawn, so the list is emptied to make index 0 the
  // background fill of this reset.
  canvas.Ops.clear();
  g.Form.ResetBoard();
  ASSERT_FALSE(canvas.Ops.empty());
  EXPECT_EQ(canvas.Ops[0].Op, CanvasOp::FillRect);
  EXPECT_EQ(canvas.Ops[0].BrushColor, vcl::clWhite);
  EXPECT_EQ(canvas.Ops[0].X2, 450);
  std::vector<CanvasOp> lines;
  for (const CanvasOp& op : canvas.Ops) {
    if (op.Op == CanvasOp::LineTo) {
      lines.push_back(op);
    }
  }
  ASSERT_EQ(lines.size(), 32u);
  for (int k = 0; k < 16; ++k) {
    const CanvasOp& h = lines[k];
    EXPECT_EQ(h.Y1, 15 + 28 * k);
    EXPECT_EQ(h.Y2, 15 + 28 * k);
    EXPECT_EQ(h.X1, 0);
    EXPECT_EQ(h.X2, 450);
    const CanvasOp& v = lines[16 + k];
    EXPECT_EQ(v.X1, 15 + 28 * k);
    EXPECT_EQ(v.Y2, 450);
    EXPECT_EQ(h.PenColor, vcl::clBlack);
    EXPECT_EQ(h.PenWidth, 1);
  }
}

TEST(Grid, DotRadiusFollowsThePitch) {
  Game g;
  // Image heights that give the pitch wanted on 16 lines: pitch * 15 + 20.
  const struct {
    // The radius is about a fifth of the pitch, but not a truncated one: 28 gives 6 and 19 gives
    // 4. Small pitches stay readable, as 10 gives 3 rather than 2.
    int pitch, radius;
  } rows[] = {{28, 6}, {30, 6}, {19, 4}, {10, 3}, {12, 3}, {40, 8}};
  for (const auto& row : rows) {
    g.Form.image1.SetSize(row.pitch * 15 + 20, row.pitch * 15 + 20);
    g.Form.ResetBoard();
    EXPECT_EQ(g.Form.CellStep, row.pitch);
    EXPECT_EQ(g.Form.UserInfo.DotRadius, row.radius) << "pitch " << row.pitch;
    EXPECT_EQ(g.Form.HitRadius, row.pitch / 3);
  }
}

TEST(Grid, APitchOfZeroDoesNotLoop) {
  Game g;
  // With 64 lines there are 63 gaps, and (30 - 20) / 63 is 0 in integers. Drawing and hit testing
  // must both cope with that step, and the pointer then counts as a miss.
  g.Form.image1.SetSize(30, 30);
  g.Form.FreeBoard();
  g.Form.CreateBoard(63);
  EXPECT_EQ(g.Form.CellStep, 0);
  EXPECT_GE(g.Form.UserInfo.DotRadius, 1);
  g.Form.image1MouseMove(10, 10);
  EXPECT_EQ(g.Form.StatusBar1.SimpleText(), "Мимо");
}

TEST(HitTest, ToleranceAndRange) {
  Game g;
  TForm1& f = g.Form;
  // The point is column 3, row 5, while the status text names the row first: "5,3".
  const int x = 15 + 3 * 28;
  const int y = 15 + 5 * 28;
  // The hit radius is 28 / 3 = 9, inclusive on each axis, so (9, 9) still hits and 10 on one axis
  // misses. A null press marks a hit, which is not clicked because that would place a dot and
  // spoil the final count of zero moves.
  const struct {
    int dx, dy;
    const char* move;
    const char* press;
  } rows[] = {
      {9, 9, "Позиция: 5,3", nullptr}, {-9, -9, "Позиция: 5,3", nullptr},
      {10, 0, "Мимо", "Промазал!"},    {0, -10, "Мимо", "Промазал!"},
      {14, 14, "Мимо", "Промазал!"},
  };
  for (const auto& row : rows) {
    f.image1MouseMove(x + row.dx, y + row.dy);
    EXPECT_EQ(f.StatusBar1.SimpleText(), row.move) << row.dx << "," << row.dy;
    EXPECT_EQ(f.image1.Cursor(), row.press == nullptr ? vcl::crHandPoint : vcl::crArrow);
    if (row.press != nullptr) {
      f.image1MouseDown(0, x + row.dx, y + row.dy);
      EXPECT_EQ(f.StatusBar1.SimpleText(), row.press);
    }
  }
  EXPECT_EQ(f.MovesPlayed, 0);
}

TEST(HitTest, TheVirtualLinesAroundTheBoardAreOut) {
  Game g;
  TForm1& f = g.Form;
  const int left = 15 - 28; // the line just left of column 0
  // The virtual column lies at x = -13 and the pointer at -8, 5 pixels off and so within reach.
  // Moving reports column -1, but pressing there is refused.
  f.image1MouseMove(left + 5, 15 + 2 * 28);
  EXPECT_EQ(f.StatusBar1.SimpleText(), "Позиция: 2,-1");
  f.image1MouseDown(0, left + 5, 15 + 2 * 28);
  EXPECT_EQ(f.StatusBar1.SimpleText(), "Аут!");
  f.image1MouseDown(0, 15 + 2 * 28, 15 + 16 * 28);
  EXPECT_EQ(f.StatusBar1.SimpleText(), "Аут!");
  EXPECT_EQ(f.MovesPlayed, 0);
  // Row 15 is the last valid one, and 9 pixels above it is the edge of the tolerance, so this
  // press does place player 1's dot.
  f.image1MouseDown(0, 15 + 15 * 28, 15 + 15 * 28 - 9);
  EXPECT_EQ(f.Board[f.LastIndex], 1) << "the last line is still on the board";
}

TEST(HitTest, NothingWhileThinking) {
  Game g;
  g.Form.Thinking = true;
  g.Form.StatusBar1.SetSimpleText("x");
  g.Form.image1MouseMove(15, 15);
  // These two presses cover both outcomes: (15, 15) is exactly on cell 0,0, while (1, 1) is 14
  // pixels off and would otherwise report a miss.
  g.Form.image1MouseDown(0, 15, 15);
  g.Form.image1MouseDown(0, 1, 1);
  g.Form.Thinking = false;
  EXPECT_EQ(g.Form.StatusBar1.SimpleText(), "x");
  EXPECT_EQ(g.Cell(0, 0), 0);
}

TEST(StatusBar, ScoreAndTurnLayout) {
  Game g;
  TForm1& f = g.Form;
  f.UserInfo.Score[1] = 12;
  f.UserInfo.Score[2] = 3;
  auto& canvas = g.StatusCanvas();
  canvas.Ops.clear();
  f.ShowScore();
  f.ShowTurn();
  // Three score pieces follow a blanking run of spaces, then the turn text. Each piece starts
  // where the one before it ended, with 6 extra pixels before the turn text.
  ASSERT_EQ(canvas.Ops.size(), 5u);
  const int mid = 450 / 2;
  EXPECT_EQ(canvas.Ops[0].Text, std::string(25, ' '));
  EXPECT_EQ(canvas.Ops[0].X1, mid);
  EXPECT_EQ(canvas.Ops[0].Y1, 2);
  EXPECT_EQ(canvas.Ops[1].Text, "12");
  EXPECT_EQ(canvas.Ops[1].X1, mid);
  EXPECT_EQ(canvas.Ops[1].FontColor, vcl::clBlue);
  EXPECT_EQ(canvas.Ops[2].Text, ":");
  EXPECT_EQ(canvas.Ops[2].X1, canvas.Ops[1].X2);
  EXPECT_EQ(canvas.Ops[2].FontColor, vcl::clBlack);
  EXPECT_EQ(canvas.Ops[3].Text, "3");
  EXPECT_EQ(canvas.Ops[3].FontColor, vcl::clRed);
  EXPECT_EQ(canvas.Ops[4].Text, "Должен ходить Игрок 1");
  EXPECT_EQ(canvas.Ops[4].X1, canvas.Ops[3].X2 + 6);
  EXPECT_EQ(canvas.Ops[4].FontColor, vcl::clBlue);
  EXPECT_EQ(canvas.Font.Color, vcl::clBlack);

  canvas.Ops.clear();
  // While Thinking is set, neither call may draw, not even the blanking spaces.
  f.Thinking = true;
  f.ShowScore();
  f.ShowTurn();
  f.Thinking = false;
  EXPECT_TRUE(canvas.Ops.empty());
}

TEST(Dots, FiveInARowCrossAndRing) {
  Game g(KindLines, 15);
  auto& canvas = g.BoardCanvas();
  canvas.Ops.clear();
  g.Play({{1, 1, 1}});
  // Row and column are both 1, so this one value serves as x and y: the centre is 43 and the
  // strokes run from 37 to 49.
  const int x = 15 + 28;
  // A cross is two strokes, with the line ends at indexes 1 and 3; a ring is a single Ellipse.
  ASSERT_EQ(canvas.Ops.size(), 4u);
  EXPECT_EQ(canvas.Ops[1].Op, CanvasOp::LineTo);
  EXPECT_EQ(canvas.Ops[1].X1, x - 6);
  EXPECT_EQ(canvas.Ops[1].Y1, x - 6);
  EXPECT_EQ(canvas.Ops[1].X2, x + 6);
  EXPECT_EQ(canvas.Ops[1].PenColor, vcl::clBlue);
  EXPECT_EQ(canvas.Ops[1].PenWidth, 2);
  EXPECT_EQ(canvas.Ops[3].X1, x - 6);
  EXPECT_EQ(canvas.Ops[3].Y1, x + 6);
  EXPECT_EQ(canvas.Ops[3].Y2, x - 6);

  canvas.Ops.clear();
  g.Play({{2, 2, 2}});
  ASSERT_EQ(canvas.Ops.size(), 1u);
  EXPECT_EQ(canvas.Ops[0].Op, CanvasOp::Ellipse);
  EXPECT_EQ(canvas.Ops[0].PenColor, vcl::clRed);
  EXPECT_EQ(canvas.Ops[0].BrushColor, vcl::clWhite);
  EXPECT_EQ(canvas.Ops[0].PenWidth, 2);
  EXPECT_EQ(canvas.Pen.Width, 1);
  EXPECT_EQ(canvas.Pen.Color, vcl::clBlack);
  EXPECT_EQ(canvas.Brush.Color, vcl::clRed) << "the fill colour the move set is restored";
}

TEST(StatusBar, TellsWhoIsToMoveOnceALoadOrANewGameIsOver) {
  Game g;
  // The only recorded move belongs to player 1, so player 2 is next.
  g.Form.LoadPositionData("!Gorvel v0.1\r\nBoardSize=15\r\n#a - b\r\n1:7,7\r\n", "game.gvl");
  ASSERT_TRUE(g.Host.Messages.empty());
  EXPECT_EQ(g.StatusCanvas().Ops.back().Text, "Должен ходить Игрок 2")
      << "the load places its dots in edit mode, which must not stay on the bar";

  // A stale score is planted so that the 0 expected below can only come from the new game.
  g.Form.UserInfo.Score[1] = 4;
  g.Host.NewGameScript = [](TForm2&) { return vcl::TModalResult::Ok; };
  g.Form.N3Click();
  const auto& ops = g.StatusCanvas().Ops;
  ASSERT_GE(ops.size(), 4u);
  // The last four operations are player 1's score, the colon, player 2's score and the turn text,
  // so size - 4 picks the first score.
  EXPECT_EQ(ops[ops.size() - 4].Text, "0") << "the new game's score is shown at once";
  EXPECT_EQ(ops.back().Text, "Должен ходить Игрок 1");
}

TEST(HitTest, TheVirtualLinesOfALargeBoardLieInsideTheImage) {
  // 64 lines on 450 pixels: pitch 6, margin 36, so the lines beyond the board can be
  // pointed at.
  Game g(KindDots, 63);
  TForm1& f = g.Form;
  ASSERT_EQ(f.CellStep, 6);
  ASSERT_EQ(f.Margin, 36);
  ASSERT_EQ(f.HitRadius, 2);
  const int y = 36 + 10 * 6;
  // Column -1 is at 36 - 6 = 30, inside the image, unlike on the default board where it falls at
  // -13.
  f.image1MouseMove(30, y);
  EXPECT_EQ(f.StatusBar1.SimpleText(), "Позиция: 10,-1");
  f.image1MouseDown(0, 30, y);
  EXPECT_EQ(f.StatusBar1.SimpleText(), "Аут!");
  const int right = 36 + 64 * 6;
  // One pixel past column 64, at x = 420, is within the hit radius of 2.
  f.image1MouseMove(right + 1, y);
  EXPECT_EQ(f.StatusBar1.SimpleText(), "Позиция: 10,64");
  f.image1MouseDown(0, right + 1, y);
  EXPECT_EQ(f.StatusBar1.SimpleText(), "Аут!");
  EXPECT_EQ(f.MovesPlayed, 0);
}

TEST(Grid, RadiiOfAHugePitchDoNotWrap) {
  Game g(KindLines, 2, 3);
  g.Form.image1.SetSize(2000, 2000);
  g.Form.ResetBoard();
  ASSERT_EQ(g.Form.CellStep, 990);
  // A third of 990 is 330, which is capped at 255; kept in eight bits it would wrap to 74. The dot
  // radius, 990 / 5 = 198, needs no cap.
  EXPECT_EQ(g.Form.HitRadius, 255);
  EXPECT_EQ(g.Form.UserInfo.DotRadius, 198);
}
