/*
 * Drives the main window's timer tick and zoom commands on a headless host and checks the image,
 * status bar, client area and menu items they leave. The first tick comes before any zoom, because
 * it settles the window at 450 by 469 or shrinks the board for a short screen. Zoom tests then
 * compare a snapshot of the game and the recorded canvas operations with what was there before.
 * One sum runs through the numbers: the image, 19 for the status bar and 50 for the rest of the
 * window, set against the screen height.
 */
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <algorithm>

using fixture::Game;
using headless::CanvasOp;

namespace {

// The window as the first timer tick leaves it on a roomy screen: 450 x (450 + 19).
void FirstTick(Game& g) {
  // A failed ASSERT ends this helper alone; the failure is recorded, but the calling test runs on.
  g.Form.Timer1.Tick();
  ASSERT_EQ(g.Host.ClientW, 450);
  ASSERT_EQ(g.Host.ClientH, 469);
}

std::vector<CanvasOp> OpsSinceLastResize(const headless::RecordingCanvas& canvas) {
  // A reverse iterator's base() is the element after the one it points at, so the Resize itself is
  // left out. With no Resize in the list, rend().base() is begin() and the whole recording comes
  // back.
  auto last = std::find_if(canvas.Ops.rbegin(), canvas.Ops.rend(),
                           [](const CanvasOp& op) { return op.Op == CanvasOp::Resize; });
  return {last.base(), canvas.Ops.end()};
}

// A zoom redraws by replay; the game, the redo tail included, must come out as it was.
struct Snapshot {
  fixture::Position Game;
  std::uint16_t MovesRecorded;
  // Compares the number of recorded moves as well as the position, so a lost redo tail shows even
  // when the board matches.
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const TForm1& f) {
  return {fixture::TakePosition(f), f.MovesRecorded};
}

int CountOps(const std::vector<CanvasOp>& ops, bool (*pred)(const CanvasOp&)) {
  return static_cast<int>(std::count_if(ops.begin(), ops.end(), pred));
}

bool IsOutlineSegment(const CanvasOp& op) {
  return op.Op == CanvasOp::LineTo && op.PenWidth == 2;
}

// Tells dots by the default player colours; a game with other colours would count none.
bool IsPlayerDot(const CanvasOp& op) {
  return op.Op == CanvasOp::Ellipse &&
         (op.BrushColor == vcl::clBlue || op.BrushColor == vcl::clRed);
}

} // namespace

TEST(Fitting, FirstTickShrinksTheStoredClientAreaToTheImage) {
  Game g;
  ASSERT_EQ(g.Host.ClientH, 513);
  ASSERT_EQ(g.Form.Timer1.Interval(), 1);
  // Takes 44 pixels off the stored height, 513 to 469, and slows the timer from 1 to 1000 ms.
  g.Form.Timer1.Tick();
  EXPECT_EQ(g.Host.ClientW, 450);
  EXPECT_EQ(g.Host.ClientH, 450 + 19);
  EXPECT_EQ(g.Form.Timer1.Interval(), 1000);
  EXPECT_TRUE(g.Form.image1.Visible());
  EXPECT_EQ(g.Form.image1.Width(), 450) << "a roomy screen needs no fitting";
  EXPECT_TRUE(g.Form.N26.Enabled());
  EXPECT_TRUE(g.Form.N27.Enabled());
}

TEST(Fitting, TickDoesNothingWhileThinking) {
  Game g;
  g.Form.Thinking = true;
  g.Host.Screen = 200;
  g.Form.Timer1.Tick();
  EXPECT_EQ(g.Host.ClientH, 513);
  EXPECT_EQ(g.Form.image1.Width(), 450);
  EXPECT_EQ(g.Form.Timer1.Interval(), 1) << "not even the interval changes";
  g.Form.Thinking = false;
  g.Form.Timer1.Tick();
  // The short screen set during the search is handled now: 519 - 200 = 319 pixels over, and 450 -
  // 319 = 131.
  EXPECT_EQ(g.Host.ClientH, 131 + 19) << "the next quiet tick does the work";
}

TEST(Fitting, ShortScreenShrinksTheBoardByTheOverhangInOneStep) {
  // The window is 469 + 50 = 519 high after the first correction.
  const struct {
    int screen;
    int image;
    // Expected states of N26 and N27. No row leaves the 30 spare pixels that N26 needs. N27 needs
    // (image - 30) div 15 above 10: 431 gives 26, but 131 gives 6.
    bool bigger, smaller;
  } rows[] = {
      {500, 431, false, true},  // 19 pixels over
      {200, 131, false, false}, // 8 pixels a cell: below MinCellStep, which is ignored
      {84, 15, false, false},   // 435 over leaves 15 div 15 = 1, still positive
      {79, 450, false, true},   // 440 over would leave 10 div 15 = 0: refused
      {50, 450, false, true},   // more than the whole image
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.screen);
    Game g;
    g.Host.Screen = row.screen;
    g.Form.Timer1.Tick();
    EXPECT_EQ(g.Form.image1.Width(), row.image);
    EXPECT_EQ(g.Form.image1.Height(), row.image);
    EXPECT_EQ(g.Form.StatusBar1.Width(), row.image);
    EXPECT_EQ(g.Host.ClientW, row.image);
    EXPECT_EQ(g.Host.ClientH, row.image + 19);
    // A refused shrink leaves the window 519 high, past the foot of the screen, so the heights
    // cannot match there.
    if (row.image != 450) {
      EXPECT_EQ(g.Host.WindowHeight(), row.screen) << "the window now ends at the screen's foot";
    }
    // Fitting may go below MinCellStep but must not lower it, since later zoom steps still compare
    // against 10.
    EXPECT_EQ(g.Form.MinCellStep, 10);
    EXPECT_EQ(g.Form.ZoomStep, 30);
    EXPECT_EQ(g.Form.N26.Enabled(), row.bigger);
    EXPECT_EQ(g.Form.N27.Enabled(), row.smaller);
    EXPECT_EQ(g.Form.Timer1.Interval(), 1000);
  }
}

TEST(Fitting, ShrunkBoardIsRedrawnForItsNewSize) {
  Game g;
  // Moves are {row, column, player}. They are played before the first tick, so the shrink has dots
  // to redraw.
  g.Play({{7, 7, 1}, {3, 4, 2}});
  g.Host.Screen = 200;
  g.Form.Timer1.Tick();
  ASSERT_EQ(g.Form.image1.Width(), 131);
  // (131 - 20) div 15 = 7 pixels a cell, margin 111 mod 15 div 2 + 10 = 13.
  EXPECT_EQ(g.Form.CellStep, 7);
  EXPECT_EQ(g.Form.Margin, 13);
  // Dots drawn at the old size stay in the recording; taking the part after the resize keeps them
  // out of the count.
  const auto ops = OpsSinceLastResize(g.BoardCanvas());
  EXPECT_EQ(CountOps(ops, IsPlayerDot), 2);
  // A dot's centre is the middle of its ellipse box, with columns along X and rows along Y. Move
  // (3, 4) belongs at x = 13 + 7 * 4 = 41, y = 13 + 7 * 3 = 34.
  const auto centred = [&](int row, int col) {
    return std::any_of(ops.begin(), ops.end(), [&](const CanvasOp& op) {
      return IsPlayerDot(op) && (op.X1 + op.X2) / 2 == 13 + 7 * col &&
             (op.Y1 + op.Y2) / 2 == 13 + 7 * row;
    });
  };
  EXPECT_TRUE(centred(7, 7));
  EXPECT_TRUE(centred(3, 4));
  EXPECT_EQ(g.Form.MovesPlayed, 2);
}

TEST(Fitting, ScreenChangeOnAFittedWindowRechecksTheZoomItems) {
  Game g;
  FirstTick(g);
  const struct {
    int screen;
    bool bigger;
  } rows[] = {{540, false}, {548, false}, {549, true}, {1024, true}, {300, false}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.screen);
    // One window goes through all the rows. It is 519 high and a zoom step adds 30, so 549 is the
    // first screen with room for N26.
    g.Host.Screen = row.screen;
    g.Form.Timer1.Tick();
    EXPECT_EQ(g.Form.ScreenHeight, row.screen);
    EXPECT_EQ(g.Form.N26.Enabled(), row.bigger);
    // A fitted window is never resized for a new screen, however short.
    EXPECT_EQ(g.Host.ClientH, 469);
    EXPECT_EQ(g.Form.image1.Width(), 450);
  }
}

TEST(Fitting, ZoomKeepsThePosition) {
  struct Case {
    const char* name;
    std::uint8_t kind;
    int boardMax;
    std::vector<fixture::Move> moves;
  };
  const Case cases[] = {
      // Four blue dots around a red one, then more play.
      {"capture",
       KindDots,
       15,
       {{6, 7, 1}, {7, 7, 2}, {7, 6, 1}, {0, 0, 2}, {7, 8, 1}, {0, 1, 2}, {8, 7, 1}, {3, 3, 2}}},
      // A completed row scores once; the replay must not score it again or lose it.
      {"five in a row",
       KindLines,
       14,
       {{0, 0, 1},
        {5, 0, 2},
        {0, 1, 1},
        {5, 1, 2},
        {0, 2, 1},
        {5, 2, 2},
        {0, 3, 1},
        {5, 3, 2},
        {0, 4, 1}}},
      // A file may go on after a row; the last mover then did not make it.
      {"a move after the row",
       KindLines,
       14,
       {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {0, 3, 1}, {0, 4, 1}, {9, 9, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g(c.kind, c.boardMax);
    FirstTick(g);
    g.Play(c.moves);
    const Snapshot before = Take(g.Form);
    // Counted before the first zoom, this is the number of segments that a replay has to draw
    // again.
    const int outline = CountOps(g.BoardCanvas().Ops, IsOutlineSegment);
    // Two steps up and two down, so both directions are replayed and the last size equals the
    // first.
    for (int width : {480, 510, 480, 450}) {
      SCOPED_TRACE(width);
      if (width > g.Form.image1.Width()) {
        g.Form.N26Click();
      } else {
        g.Form.N27Click();
      }
      ASSERT_EQ(g.Form.image1.Width(), width);
      EXPECT_EQ(g.Host.ClientW, width);
      EXPECT_EQ(g.Host.ClientH, width + 19);
      EXPECT_EQ(g.Form.StatusBar1.Width(), width);
      EXPECT_EQ(Take(g.Form), before) << fixture::Diff(before.Game, Take(g.Form).Game);
      EXPECT_EQ(g.Consistency(), "");
      const auto ops = OpsSinceLastResize(g.BoardCanvas());
      EXPECT_EQ(CountOps(ops, IsOutlineSegment), outline) << "every outline redrawn";
      if (c.kind == KindDots) {
        // Captured dots are drawn again too: the capture case expects all 8 moves.
        EXPECT_EQ(CountOps(ops, IsPlayerDot), static_cast<int>(c.moves.size()));
      }
    }
    if (c.kind == KindDots) {
      // Score is indexed by player number. Blue's move at (8, 7) closes the diamond around the red
      // dot at (7, 7).
      EXPECT_EQ(before.Game.Score[1], 1);
      EXPECT_EQ(outline, 4) << "the diamond around the captured dot";
    } else {
      EXPECT_EQ(before.Game.Score[1], 1);
      EXPECT_TRUE(before.Game.LineMade);
    }
  }
}

TEST(Fitting, BiggerAtTheStartEnablesAForwardPairThatDoesNothing) {
  Game g;
  FirstTick(g);
  g.Form.N26Click();
  ASSERT_EQ(g.Form.image1.Width(), 480);
  EXPECT_EQ(g.Form.MovesPlayed, 0);
  EXPECT_TRUE(g.Form.N24.Enabled());
  EXPECT_TRUE(g.Form.N28.Enabled());
  EXPECT_FALSE(g.Form.N23.Enabled());
  EXPECT_FALSE(g.Form.N18.Enabled());
  EXPECT_FALSE(g.Form.N22.Enabled());
  // Taken after the zoom, so the comparison covers the two clicks alone. Both items are enabled by
  // then, so Click() does reach their handlers.
  const Snapshot before = Take(g.Form);
  g.Form.N24.Click();
  g.Form.N28.Click();
  EXPECT_EQ(Take(g.Form), before) << fixture::Diff(before.Game, Take(g.Form).Game);
  EXPECT_EQ(g.Form.MovesRecorded, 0);
}

TEST(Fitting, SmallerStopsAt180PixelsOnSixteenLines) {
  Game g;
  FirstTick(g);
  for (int width = 420; width >= 180; width -= 30) {
    SCOPED_TRACE(width);
    ASSERT_TRUE(g.Form.N27.Enabled());
    g.Form.N27.Click();
    EXPECT_EQ(g.Form.image1.Width(), width);
    EXPECT_EQ(g.Host.ClientH, width + 19);
    // (width - 30) div 15 must stay above 10.
    EXPECT_EQ(g.Form.N27.Enabled(), width > 180);
  }
  // Called past the disabled menu item, the handler must refuse the step to 150 by itself.
  g.Form.N27Click();
  EXPECT_EQ(g.Form.image1.Width(), 180) << "(180 - 30) div 15 = 10 is not above MinCellStep";
  EXPECT_EQ(g.Host.ClientH, 199);
}

TEST(Fitting, BiggerNeedsRoomOnTheScreen) {
  // The window is 519 high; one step needs 30 more.
  const struct {
    int screen;
    int image;
  } rows[] = {{548, 450}, {549, 480}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.screen);
    Game g;
    g.Host.Screen = row.screen;
    // Both screens hold the 519-high window, so no fitting happens before the zoom is tried.
    FirstTick(g);
    EXPECT_EQ(g.Form.N26.Enabled(), row.image > 450);
    g.Form.N26Click();
    EXPECT_EQ(g.Form.image1.Width(), row.image);
    EXPECT_EQ(g.Host.ClientH, row.image + 19);
    // At 549 the step to 480 uses up the spare height; another step would need 579.
    EXPECT_FALSE(g.Form.N26.Enabled()) << "no room for a second step";
  }
}
