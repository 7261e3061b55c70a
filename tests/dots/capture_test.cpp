// Captures, freeing, territory, scores, the placed-inside rule, and the change log that
// trial moves leave for their undo.

#include "dots/DotsSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using dots_test::Index;
using dots_test::Rc;
using fixture::Move;

namespace {

// Keeps the order of the cells, and the order matters: the callers put the closing cell last, so
// the capture happens on the final move.
std::vector<Move> Dots(int player, const std::vector<Rc>& cells) {
  std::vector<Move> moves;
  for (const Rc& c : cells) {
    moves.push_back({c.first, c.second, player});
  }
  return moves;
}

// Strings whole move lists together without alternating turns. That works because each move
// carries its own player, so one side may place a full wall before the other side moves.
std::vector<Move> Join(std::vector<std::vector<Move>> parts) {
  std::vector<Move> all;
  for (auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

// Eight dots of player 1 round the four cells (5..6, 5..6); (7, 5) closes it.
std::vector<Move> Octagon() {
  // (7, 5) has to stay last: one trial case drops it with pop_back and plays it as the trial move
  // instead.
  return Dots(1, {{4, 5}, {4, 6}, {5, 7}, {6, 7}, {7, 6}, {6, 4}, {5, 4}, {7, 5}});
}

// Player 2 takes the dot of player 1 at (5, 5) with four dots; player 1 then closes a
// square of sixteen round all of it with (7, 5).
std::vector<Move> TakenThenFreed() {
  // Player 2's fourth dot, (6, 5), closes the small diamond, so (5, 5) is already captured before
  // the big square starts. The big square runs along rows and columns 3 and 7, leaving the four
  // cells diagonal to (5, 5) empty inside it.
  return Join({Dots(1, {{5, 5}}), Dots(2, {{4, 5}, {5, 4}, {5, 6}, {6, 5}}),
               Dots(1, {{3, 3},
                        {3, 4},
                        {3, 5},
                        {3, 6},
                        {3, 7},
                        {4, 7},
                        {5, 7},
                        {6, 7},
                        {7, 7},
                        {7, 6},
                        {4, 3},
                        {5, 3},
                        {6, 3},
                        {7, 3},
                        {7, 4},
                        {7, 5}})});
}

// Player 2's square of 24 round player 1's square; (8, 5) closes it.
std::vector<Move> OuterSquare() {
  // The square lies directly outside player 1's, on rows and columns 2 and 8, so no empty cells
  // are left between the two. The dots add up as 7 on top, 6 down each side and 5 along the
  // bottom, which makes 24.
  std::vector<Rc> ring;
  for (int c = 2; c <= 8; ++c) {
    ring.push_back({2, c});
  }
  for (int r = 3; r <= 8; ++r) {
    ring.push_back({r, 8});
  }
  for (int r = 3; r <= 8; ++r) {
    ring.push_back({r, 2});
  }
  // Column 5 is out of sequence on purpose: the last dot pushed is the one that closes the square.
  for (int c : {3, 4, 6, 7, 5}) {
    ring.push_back({8, c});
  }
  return Dots(2, ring);
}

// Twelve dots of player 1 round the five empty cells (5, 3) to (5, 7).
std::vector<Move> Strip() {
  // The wall is joined by diagonal steps at both ends, such as (5, 2) to (4, 3). Closing it round
  // empty cells captures nothing, so the five cells stay 0 until somebody plays inside.
  return Dots(1, {{5, 2},
                  {4, 3},
                  {4, 4},
                  {4, 5},
                  {4, 6},
                  {4, 7},
                  {5, 8},
                  {6, 7},
                  {6, 6},
                  {6, 5},
                  {6, 4},
                  {6, 3}});
}

// Player 1's four dots round the empty (5, 5).
std::vector<Move> Hole() {
  // The four dots touch only diagonally, which is enough for a closed wall.
  return Dots(1, {{4, 5}, {5, 4}, {5, 6}, {6, 5}});
}

// Compares the whole byte, not a single flag. Counting FlagEnclosed therefore finds empty
// territory (0x04) and passes over enclosed dots such as 0x06 or 0x16. LastIndex is itself a valid
// cell, hence the + 1.
int CountBytes(const fixture::Game& g, std::uint8_t byte) {
  return static_cast<int>(
      std::count(g.Form.Board.begin(), g.Form.Board.begin() + g.Form.LastIndex + 1, byte));
}

} // namespace

TEST(Capture, OneDotAndThreeEmptyCellsMakeTerritoryNobodyMayPlay) {
  fixture::Game g;
  g.Play(Join({Dots(2, {{5, 5}}), Octagon()}));
  // 128 for the captured dot plus 1 for each of the three empty cells enclosed with it: 128 + 3 =
  // 131.
  EXPECT_EQ(g.Form.MoveValue, 131);
  // 0x16 is player 2's dot (2) with FlagEnclosed (0x04) and FlagEverCaptured (0x10).
  EXPECT_EQ(g.Cell(5, 5), 0x16);
  EXPECT_EQ(g.Form.UserInfo.Score[1], 1);
  EXPECT_EQ(g.Consistency(), "");
  g.Form.EditMode = true;
  for (const Rc& cell : std::vector<Rc>{{5, 6}, {6, 5}, {6, 6}}) {
    EXPECT_EQ(g.Cell(cell.first, cell.second), 0x04);
    for (int player : {1, 2}) {
      // Cleared before each attempt, so the text checked below must come from this refusal and not
      // from the one before.
      g.Form.StatusBar1.SetSimpleText("");
      // The owner of the territory is refused as well as the opponent; -1 is the result for an
      // occupied cell, where an accepted move gives 1.
      EXPECT_EQ(g.Form.MakeMove(static_cast<std::int8_t>(cell.first),
                                static_cast<std::int8_t>(cell.second), PlayerButton[player]),
                -1);
      EXPECT_EQ(g.Form.StatusBar1.SimpleText(), "Занято! ");
    }
    EXPECT_EQ(g.Cell(cell.first, cell.second), 0x04);
  }
  EXPECT_EQ(g.Consistency(), "");
}

TEST(Capture, LoopRoundEmptyCellsTakesNothing) {
  fixture::Game g;
  g.Play(Octagon());
  EXPECT_EQ(g.Form.MoveValue, 0);
  // Without an enemy dot inside, the cells stay 0 and do not become 0x04, so they remain open to
  // play. The PlacedInside tests depend on this.
  for (const Rc& cell : std::vector<Rc>{{5, 5}, {5, 6}, {6, 5}, {6, 6}}) {
    EXPECT_EQ(g.Cell(cell.first, cell.second), 0);
  }
  EXPECT_EQ(g.Form.UserInfo.Score[1], 0);
  EXPECT_EQ(g.Consistency(), "");
}

TEST(Capture, LoopFreesOwnDotAndTakesTheWallRoundIt) {
  fixture::Game g;
  g.Play(TakenThenFreed());
  // Four enemy dots and the freed dot at 128 each, and the four empty corners.
  EXPECT_EQ(g.Form.MoveValue, 5 * 128 + 4);
  // Freeing removes FlagEnclosed but leaves FlagEverCaptured, so the dot ends as 0x11 and not as a
  // plain 1.
  EXPECT_EQ(g.Cell(5, 5), 1 + FlagEverCaptured);
  for (const Rc& cell : std::vector<Rc>{{4, 5}, {5, 4}, {5, 6}, {6, 5}}) {
    EXPECT_EQ(g.Cell(cell.first, cell.second), 0x16);
  }
  for (const Rc& cell : std::vector<Rc>{{4, 4}, {4, 6}, {6, 4}, {6, 6}}) {
    EXPECT_EQ(g.Cell(cell.first, cell.second), 0x04);
  }
  // The freed dot counts 128 in MoveValue but earns no point: player 1 scores the four enemy dots,
  // while player 2 loses the point it had for (5, 5).
  EXPECT_EQ(g.Form.UserInfo.Score[1], 4);
  EXPECT_EQ(g.Form.UserInfo.Score[2], 0);
  EXPECT_EQ(g.Consistency(), "");
}

TEST(Capture, FreedDotIsTakenAndScoredAgain) {
  fixture::Game g;
  g.Play(TakenThenFreed());
  g.Play(OuterSquare());
  // Player 1's sixteen plain dots, the freed dot again, and player 2's four dots freed.
  EXPECT_EQ(g.Form.MoveValue, (16 + 1 + 4) * 128);
  // A dot captured a second time has the same byte as one captured once: 1 + 0x04 + 0x10 = 0x15.
  EXPECT_EQ(g.Cell(5, 5), 0x15);
  EXPECT_EQ(g.Cell(3, 3), 0x15);
  EXPECT_EQ(g.Cell(4, 5), 2 + FlagEverCaptured);
  // This corner was already territory and stays so. It adds nothing to MoveValue, which is exactly
  // 21 * 128 = 2688 with no single points for empty cells.
  EXPECT_EQ(g.Cell(4, 4), 0x04);
  // The sixteen wall dots and the retaken (5, 5) make 17. Player 1's four points go back to 0
  // because the dots behind them are freed.
  EXPECT_EQ(g.Form.UserInfo.Score[2], 17);
  EXPECT_EQ(g.Form.UserInfo.Score[1], 0);
  EXPECT_EQ(g.Consistency(), "");
}

// In these cases a byte stops the fill only if it holds the filling player's own dot and that dot
// is not enclosed. For player 1, 0x11 (freed) is a wall while 0x15 (captured) is passed through;
// enemy dots, empty cells and territory are passable in every state listed.
TEST(Capture, PassableForTheFillingPlayer) {
  struct PassCase {
    int Player;
    std::uint8_t Byte;
    bool Passable;
  };
  const PassCase cases[] = {
      {1, 0x00, true},  {1, 0x04, true},  {1, 0x02, true},  {1, 0x16, true},  {1, 0x12, true},
      {1, 0x06, true},  {1, 0x15, true},  {1, 0x05, true},  {1, 0x01, false}, {1, 0x11, false},
      {1, 0x09, false}, {1, 0x81, false}, {1, 0x91, false}, {2, 0x16, true},  {2, 0x06, true},
      {2, 0x01, true},  {2, 0x15, true},  {2, 0x02, false}, {2, 0x12, false}, {2, 0x0A, false},
  };
  fixture::Game g;
  for (const PassCase& tc : cases) {
    // IsPassable receives just the byte, so the filling player has to be set on the form first.
    g.Form.Player = static_cast<std::uint8_t>(tc.Player);
    EXPECT_EQ(g.Form.IsPassable(tc.Byte), tc.Passable)
        << "player " << tc.Player << " byte " << int(tc.Byte);
  }
}

namespace {

// A square of player 1 round the nine cells (4..6, 4..6).
const char* kSquare = R"(
  1 1 1 1 1
  1 . . . 1
  1 . . . 1
  1 . . . 1
  1 1 1 1 1
)";

// Dot is a board cell, not a position within the picture. With Top and Left at 3, the centre of a
// five by five picture is (5, 5).
struct PlacedCase {
  const char* Name;
  const char* Picture; // cell bytes, top-left at Top, Left
  int Top;
  int Left;
  Rc Dot; // where player 2 plays
};

} // namespace

TEST(PlacedInside, DotInAClosedEmptyAreaIsCaught) {
  // AreaCells includes the cell the dot is played on, which is why the checks below subtract 1 to
  // get the empty cells. The own wall dot at (4, 4) lowers nine to eight.
  struct CaughtCase {
    PlacedCase Place;
    int AreaCells;
  };
  const CaughtCase cases[] = {
      {{"nine cells", kSquare, 3, 3, {5, 5}}, 9},
      {{"nine cells, dot off centre", kSquare, 3, 3, {4, 6}}, 9},
      {{"a hole of one", ". 1 . / 1 . 1 / . 1 .", 4, 4, {5, 5}}, 1},
      {{"an own wall dot inside",
        "1 1 1 1 1 / 1 1 . . 1 / 1 . . . 1 / 1 . . . 1 / 1 1 1 1 1",
        3,
        3,
        {5, 5}},
       8},
  };
  for (const CaughtCase& tc : cases) {
    fixture::Game g;
    g.SetCells(tc.Place.Picture, tc.Place.Top, tc.Place.Left);
    g.Play({{tc.Place.Dot.first, tc.Place.Dot.second, 2}});
    // A dot caught on placing gets FlagEnclosed without FlagEverCaptured: 0x06, where a dot
    // captured by a closing loop becomes 0x16.
    EXPECT_EQ(g.Cell(tc.Place.Dot.first, tc.Place.Dot.second), 2 + FlagEnclosed) << tc.Place.Name;
    // The value is negative because the mover loses the dot. Nine cells give -128 - 8 = -136, and
    // a hole of one gives -128.
    EXPECT_EQ(g.Form.MoveValue, -128 - (tc.AreaCells - 1)) << tc.Place.Name;
    EXPECT_EQ(CountBytes(g, FlagEnclosed), tc.AreaCells - 1) << tc.Place.Name;
    EXPECT_EQ(g.Form.UserInfo.Score[1], 1) << tc.Place.Name;
    // DotValue and CellValue are form state that outlives the move, so they must stand at 128 and
    // 1 afterwards or later captures would be valued wrongly.
    EXPECT_EQ(g.Form.DotValue, 128) << tc.Place.Name;
    EXPECT_EQ(g.Form.CellValue, 1) << tc.Place.Name;
    EXPECT_EQ(g.Consistency(), "") << tc.Place.Name;
  }
}

TEST(PlacedInside, FiveEmptyCellsGiveMinus132) {
  fixture::Game g;
  g.Play(Strip());
  g.Play({{5, 5, 2}});
  // One dot and the four other cells of the strip: -128 - 4.
  EXPECT_EQ(g.Form.MoveValue, -132);
  EXPECT_EQ(g.Cell(5, 5), 0x06);
  for (int c : {3, 4, 6, 7}) {
    EXPECT_EQ(g.Cell(5, c), 0x04) << c;
  }
  EXPECT_EQ(g.Form.UserInfo.Score[1], 1);
  EXPECT_EQ(g.Form.UserInfo.Score[2], 0);
  EXPECT_EQ(g.Consistency(), "");
}

// Each picture spoils the closed empty area in one way. From (5, 5), a ray is the straight line
// along its row or column, so (4, 5) lies on one and the corner (4, 4) does not. Picture bytes are
// hexadecimal: 12 is player 2's freed dot, 16 a captured one.
TEST(PlacedInside, NothingHappensUnlessTheAreaIsClosedAndEmpty) {
  const PlacedCase cases[] = {
      {"enemy dot in a corner of the area",
       "1 1 1 1 1 / 1 2 . . 1 / 1 . . . 1 / 1 . . . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"captured dot in a corner of the area",
       "1 1 1 1 1 / 1 16 . . 1 / 1 . . . 1 / 1 . . . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"freed dot in a corner of the area",
       "1 1 1 1 1 / 1 12 . . 1 / 1 . . . 1 / 1 . . . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"territory in a corner of the area",
       "1 1 1 1 1 / 1 4 . . 1 / 1 . . . 1 / 1 . . . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"enemy dot on a ray",
       "1 1 1 1 1 / 1 . 2 . 1 / 1 . . . 1 / 1 . . . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"territory on a ray",
       "1 1 1 1 1 / 1 . . . 1 / 1 . . 4 1 / 1 . . . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"captured dot on a ray",
       "1 1 1 1 1 / 1 . . . 1 / 1 . . . 1 / 1 . 16 . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"own freed dot on a ray, though it walls the area",
       "1 1 11 1 1 / 1 . . . 1 / 1 . . . 1 / 1 . . . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"area open to the edge round a corner",
       "1 . 1 1 1 / 1 . . . 1 / 1 . . . 1 / 1 . . . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"ray leaves the board",
       "1 1 . 1 1 / 1 . . . 1 / 1 . . . 1 / 1 . . . 1 / 1 1 1 1 1",
       3,
       3,
       {5, 5}},
      {"dot on the edge", "1 . 1 / . 1 .", 0, 4, {0, 5}},
  };
  for (const PlacedCase& tc : cases) {
    fixture::Game g;
    g.SetCells(tc.Picture, tc.Top, tc.Left);
    const auto before = dots_test::Take(g);
    g.Play({{tc.Dot.first, tc.Dot.second, 2}});
    auto after = dots_test::Take(g);
    EXPECT_EQ(after.Board[Index(g, tc.Dot)], 2) << tc.Name;
    // Emptying the placed cell again lets the whole board be compared, so a change to any other
    // cell shows up.
    after.Board[Index(g, tc.Dot)] = 0;
    EXPECT_EQ(after.Board, before.Board) << tc.Name;
    EXPECT_EQ(after.Score, before.Score) << tc.Name;
    EXPECT_EQ(g.Form.MoveValue, 0) << tc.Name;
    EXPECT_EQ(g.Form.DotValue, 128) << tc.Name;
    EXPECT_EQ(g.Form.CellValue, 1) << tc.Name;
    EXPECT_EQ(g.Consistency(), "") << tc.Name;
  }
}

TEST(PlacedInside, CaughtDotIsFreedAsAPlainDot) {
  fixture::Game g;
  g.Play(Hole());
  g.Play({{5, 5, 2}});
  ASSERT_EQ(g.Cell(5, 5), 0x06);
  ASSERT_EQ(g.Form.UserInfo.Score[1], 1);
  // Player 2 closes a diamond round player 1's four dots and its own caught dot.
  g.Play(Dots(2, {{3, 5}, {4, 4}, {5, 3}, {6, 4}, {4, 6}, {5, 7}, {6, 6}, {7, 5}}));
  // Four captured dots and the mover's own freed dot, at 128 each.
  EXPECT_EQ(g.Form.MoveValue, 5 * 128);
  // The dot returns to a plain 2, since being caught on placing never set FlagEverCaptured.
  // Compare the loop-captured dot, which is freed as 0x11.
  EXPECT_EQ(g.Cell(5, 5), 2);
  EXPECT_EQ(g.Cell(4, 5), 0x15);
  EXPECT_EQ(g.Form.UserInfo.Score[1], 0);
  EXPECT_EQ(g.Form.UserInfo.Score[2], 4);
  EXPECT_EQ(g.Consistency(), "");
}

namespace {

// Setup stops one move short of the capture, and Trial is the move that brings it about.
struct TrialCase {
  const char* Name;
  std::vector<Move> Setup;
  Move Trial;
};

std::vector<TrialCase> TrialCases() {
  return {
      {"four-dot capture", Join({Dots(2, {{5, 5}}), Dots(1, {{4, 5}, {5, 4}, {5, 6}})}), {6, 5, 1}},
      {"capture with territory",
       [] {
         // Takes off the closing dot (7, 5), which is then played as the trial.
         auto m = Join({Dots(2, {{5, 5}}), Octagon()});
         m.pop_back();
         return m;
       }(),
       {7, 5, 1}},
      {"freeing an own dot",
       [] {
         auto m = TakenThenFreed();
         m.pop_back();
         return m;
       }(),
       {7, 5, 1}},
      {"taking a freed dot again",
       [] {
         // The last move here is player 2's (8, 5), so the trial belongs to player 2.
         auto m = Join({TakenThenFreed(), OuterSquare()});
         m.pop_back();
         return m;
       }(),
       {8, 5, 2}},
      {"two areas at once",
       Join({Dots(2, {{5, 4}, {5, 6}}), Dots(1, {{4, 4}, {5, 3}, {6, 4}, {4, 6}, {5, 7}, {6, 6}})}),
       {5, 5, 1}},
      {"caught inside", Strip(), {5, 5, 2}},
      {"caught in a hole", Hole(), {5, 5, 2}},
      {"caught dot freed",
       Join({Hole(), Dots(2, {{5, 5}, {3, 5}, {4, 4}, {5, 3}, {6, 4}, {4, 6}, {5, 7}, {6, 6}})}),
       {7, 5, 2}},
  };
}

} // namespace

// A trial move must do on the board exactly what the real move does, draw nothing, and
// log each cell it changes once, with the byte it had.
TEST(TrialMove, LogsExactlyTheCellsItChanges) {
  // Two games start from the same setup: one plays the move for real and supplies the expected
  // board, score and value, the other makes it as a trial and then undoes it.
  for (const TrialCase& tc : TrialCases()) {
    fixture::Game real;
    real.Play(tc.Setup);
    real.Play({tc.Trial});
    const auto expected = dots_test::Take(real);
    const std::int32_t expectedValue = real.Form.MoveValue;
    // Guards the case itself: a setup that captured nothing would let the comparisons below pass
    // without testing a capture.
    ASSERT_NE(expectedValue, 0) << tc.Name;

    fixture::Game g;
    g.Play(tc.Setup);
    // TrialMove plays for whoever Form.Player names, so the turn must be set before it is called.
    dots_test::ToMove(g, tc.Trial.Player);
    const auto before = dots_test::Take(g);
    // The canvas log only needs its length compared: a trial that drew anything would have added
    // to it.
    const std::size_t opsBefore = g.BoardCanvas().Ops.size();
    const auto trial = dots_test::TrialMove(g, {tc.Trial.Row, tc.Trial.Col});
    ASSERT_EQ(trial.Accepted, 1) << tc.Name;
    EXPECT_EQ(g.BoardCanvas().Ops.size(), opsBefore) << tc.Name;
    EXPECT_EQ(trial.Value, expectedValue) << tc.Name;
    const auto after = dots_test::Take(g);
    EXPECT_EQ(after.Board, expected.Board) << tc.Name;
    EXPECT_EQ(after.Score, expected.Score) << tc.Name;
    // No border or fill marks left behind by a fill that did not draw.
    EXPECT_EQ(g.Consistency(), "") << tc.Name;
    for (std::uint16_t i = 0; i <= g.Form.LastIndex; ++i) {
      EXPECT_EQ(after.Board[i] & FlagBorder, 0) << tc.Name << ": cell " << i;
    }

    // trial.Log is a copy made by TrialMove, so it does not depend on the move record, whose log
    // pointer UndoTrial clears.
    EXPECT_EQ(dots_test::CheckLog(before, after, Index(g, {tc.Trial.Row, tc.Trial.Col}),
                                  tc.Trial.Player, trial.Log),
              "")
        << tc.Name;

    // The undo rewrites just the logged cells and the placed one, so equality with the earlier
    // snapshot also proves that the log is sufficient for the search to step back.
    dots_test::UndoTrial(g);
    EXPECT_EQ(dots_test::Take(g), before) << tc.Name;
    EXPECT_EQ(g.Consistency(), "") << tc.Name;
  }
}
