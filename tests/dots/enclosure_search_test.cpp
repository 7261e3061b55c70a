// The link count, the walk's neighbour order, the contour and the inside test.

#include "dots/DotsSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using dots_test::Index;
using dots_test::Rc;

namespace {

struct LinksCase {
  const char* Name;
  const char* Ring; // 3 x 3 around the tested cell, which is the centre
  int Expected;
};

// Player 1 is asked; "2" and flagged bytes stand for everything that is not a plain dot.
const LinksCase kLinks[] = {
    {"no own neighbour", ". . . / . . . / . . .", 0},
    {"one own neighbour", ". 1 . / . . . / . . .", 1},
    {"left and right", ". . . / 1 . 1 / . . .", 2},
    {"up and down", ". 1 . / . . . / . 1 .", 2},
    {"up and left touch diagonally", ". 1 . / 1 . . / . . .", 1},
    {"down and right touch diagonally", ". . . / . . 1 / . 1 .", 1},
    {"up-left and up-right, empty above", "1 . 1 / . . . / . . .", 2},
    {"up-left alone, counted at the ring's end", "1 . . / . . . / . . .", 1},
    {"left alone", ". . . / 1 . . / . . .", 1},
    {"up-left and left, one group across the start", "1 . . / 1 . . / . . .", 1},
    {"up-left and up, one group", "1 1 . / . . . / . . .", 1},
    {"left and up-left and up", "1 1 . / 1 . . / . . .", 1},
    {"four diagonals", "1 . 1 / . . . / 1 . 1", 4},
    {"four orthogonals", ". 1 . / 1 . 1 / . 1 .", 0},
    {"all eight", "1 1 1 / 1 . 1 / 1 1 1", 0},
    {"ring broken once", "1 1 1 / 1 . 1 / 1 . 1", 1},
    {"three corners and a side", "1 . 1 / . . 1 / 1 . .", 3},
    {"enemy dots", "2 . 2 / . . . / 2 . 2", 0},
    {"freed dot", ". . . / 1 . 11 / . . .", 1},
    {"dot held by a loop", ". . . / 1 . 15 / . . .", 1},
    {"dot caught inside", ". . . / 1 . 5 / . . .", 1},
    {"dot on the walk", ". . . / 1 . 9 / . . .", 1},
    {"dot with a border mark", ". . . / 1 . 81 / . . .", 1},
};

} // namespace

TEST(CountLinks, GroupsAroundACell) {
  for (const LinksCase& tc : kLinks) {
    fixture::Game g;
    g.SetCells(tc.Ring, 4, 4);
    g.Form.Player = 1;
    EXPECT_EQ(g.Form.CountLinks(5, 5), tc.Expected) << tc.Name;
  }
}

TEST(CountLinks, StaysOnTheBoard) {
  struct EdgeCase {
    Rc Cell;
    std::vector<Rc> Own;
    int Expected;
  };
  // Own dots that a neighbour index would wrap onto from the edge must not count.
  const EdgeCase cases[] = {
      {{0, 0}, {{0, 1}, {1, 0}}, 1},
      {{0, 5}, {{0, 4}, {0, 6}}, 2},
      {{5, 0}, {{4, 15}, {5, 15}, {6, 15}}, 0},
      {{5, 15}, {{4, 0}, {5, 0}, {6, 0}}, 0},
      {{0, 15}, {{0, 14}, {1, 15}}, 1},
  };
  for (const EdgeCase& tc : cases) {
    fixture::Game g;
    for (const Rc& own : tc.Own) {
      g.Form.Board[Index(g, own)] = 1;
    }
    g.Form.Player = 1;
    EXPECT_EQ(g.Form.CountLinks(static_cast<std::int8_t>(tc.Cell.first),
                                static_cast<std::int8_t>(tc.Cell.second)),
              tc.Expected)
        << tc.Cell.first << "," << tc.Cell.second;
  }
}

TEST(NextPathDot, TriesNeighboursInItsFixedOrder) {
  // Up, up-left, up-right, down, down-left, down-right, left, right.
  const std::vector<Rc> order = {{4, 5}, {4, 4}, {4, 6}, {6, 5}, {6, 4}, {6, 6}, {5, 4}, {5, 6}};
  for (std::size_t first = 0; first < order.size(); ++first) {
    fixture::Game g;
    for (std::size_t k = first; k < order.size(); ++k) {
      g.Form.Board[Index(g, order[k])] = 1;
    }
    g.Form.Player = 1;
    EXPECT_EQ(g.Form.NextPathDot(Index(g, {5, 5})), Index(g, order[first])) << first;
  }
}

TEST(NextPathDot, SkipsWhatIsNotAPlainOwnDot) {
  fixture::Game g;
  g.SetCells("9 2 15 / 11 . 5 / 41 81 .", 4, 4);
  g.Form.Player = 1;
  EXPECT_EQ(g.Form.NextPathDot(Index(g, {5, 5})), NoCell);
  g.Form.Board[Index(g, {6, 6})] = 1;
  EXPECT_EQ(g.Form.NextPathDot(Index(g, {5, 5})), Index(g, {6, 6}));
}

TEST(NextPathDot, NeverWrapsAroundTheEdge) {
  struct EdgeCase {
    Rc Cell;
    std::vector<Rc> Bait;
  };
  // Each bait sits where an unchecked neighbour index of the cell would land.
  const EdgeCase cases[] = {
      {{5, 0}, {{4, 15}, {3, 15}, {5, 15}}},
      {{5, 15}, {{6, 0}, {5, 0}, {7, 0}}},
      {{0, 5}, {}},
      {{15, 5}, {}},
  };
  for (const EdgeCase& tc : cases) {
    fixture::Game g;
    for (const Rc& bait : tc.Bait) {
      g.Form.Board[Index(g, bait)] = 1;
    }
    g.Form.Player = 1;
    EXPECT_EQ(g.Form.NextPathDot(Index(g, tc.Cell)), NoCell)
        << tc.Cell.first << "," << tc.Cell.second;
  }
}

TEST(IsAdjacent, EightNeighboursOnly) {
  fixture::Game g;
  const auto adjacent = [&](Rc a, Rc b) { return g.Form.IsAdjacent(Index(g, a), Index(g, b)); };
  EXPECT_FALSE(adjacent({5, 5}, {5, 5}));
  EXPECT_TRUE(adjacent({5, 5}, {4, 4}));
  EXPECT_TRUE(adjacent({5, 5}, {6, 5}));
  EXPECT_FALSE(adjacent({5, 5}, {5, 7}));
  EXPECT_FALSE(adjacent({5, 5}, {3, 5}));
  // Consecutive indices on two rows are not neighbours.
  EXPECT_FALSE(adjacent({4, 15}, {5, 0}));
  EXPECT_FALSE(adjacent({5, 0}, {4, 15}));
}

// Four dots of player 1 around a dot of player 2 at (5, 5), the last one below it.
TEST(FindEnclosures, FourDotCaptureWalksAndBoxesAsTheRulesSay) {
  fixture::Game g;
  g.Play({{5, 5, 2}, {4, 5, 1}, {5, 4, 1}, {5, 6, 1}});
  g.Form.Player = 1;
  EXPECT_EQ(g.Form.CountLinks(6, 5), 2);

  g.Play({{6, 5, 1}});
  TForm1& f = g.Form;
  // The walk: the new dot, left, up, right; a dead end next to the new dot.
  const std::vector<Rc> walk = {{6, 5}, {5, 4}, {4, 5}, {5, 6}};
  for (std::size_t i = 0; i < walk.size(); ++i) {
    EXPECT_EQ(f.Path[i], Index(g, walk[i])) << "path " << i;
    EXPECT_EQ(f.Contour[i], Index(g, walk[i])) << "contour " << i;
  }
  EXPECT_EQ(f.ContourLen, 4);
  EXPECT_EQ(f.ContourBox.Top, 4);
  EXPECT_EQ(f.ContourBox.Left, 4);
  EXPECT_EQ(f.ContourBox.Bottom, 6);
  EXPECT_EQ(f.ContourBox.Right, 6);
  EXPECT_EQ(f.PathLen, 0);
  EXPECT_EQ(f.PathStart, NoCell);

  // Below, left of the column, above, on the row: one crossing.
  const std::uint16_t target = Index(g, {5, 5});
  const std::uint8_t codes[] = {1, 0, 2, 4};
  for (std::size_t i = 0; i < walk.size(); ++i) {
    EXPECT_EQ(f.CrossingCode(target, Index(g, walk[i])), codes[i]) << i;
  }
  EXPECT_TRUE(f.InsideContour(target));

  EXPECT_EQ(g.Cell(5, 5), 2 + FlagEnclosed + FlagEverCaptured);
  EXPECT_EQ(f.UserInfo.Score[1], 1);
  EXPECT_EQ(f.MoveValue, 128);
  EXPECT_EQ(std::count(f.Board.begin(), f.Board.end(), FlagEnclosed), 0);
  for (const Rc& dot : walk) {
    EXPECT_EQ(g.Cell(dot.first, dot.second), 1);
  }
  EXPECT_EQ(g.Consistency(), "");
}

TEST(FindEnclosures, DotsThatAreNotPlainBreakTheLoop) {
  // The dot above the enemy carries a flag; the other three are plain.
  for (const char* above : {"11", "15", "5"}) {
    fixture::Game g;
    g.SetCells(std::string(". ") + above + " . / 1 2 1 / . . .", 4, 4);
    g.Play({{6, 5, 1}});
    EXPECT_EQ(g.Cell(5, 5), 2) << above;
    EXPECT_EQ(g.Form.MoveValue, 0) << above;
    EXPECT_EQ(g.Cell(4, 5), std::stoi(above, nullptr, 16)) << above;
    EXPECT_EQ(g.Consistency(), "") << above;
  }
}

TEST(FindEnclosures, LeavesNoWalkMarks) {
  // A ring around empty cells with a tail and a branch; the last dot closes it.
  fixture::Game g;
  g.PlayPicture(". 1 . . . . / 1 1 1 1 . 1 / 1 . . 1 1 . / 1 . . 1 . . / 1 1 . 1 . .", 2, 3);
  g.Play({{6, 5, 1}});
  EXPECT_EQ(g.Form.MoveValue, 0);
  for (int i = 0; i <= g.Form.LastIndex; ++i) {
    if ((g.Form.Board[i] & OwnerMask) != 0) {
      EXPECT_EQ(g.Form.Board[i], 1) << i;
    }
  }
  EXPECT_EQ(g.Form.UserInfo.DotCount[1], 15);
  EXPECT_EQ(g.Consistency(), "");
}

// A ring with a notch: the cell in the notch lies inside the box but outside the ring.
TEST(FindEnclosures, EnemyInTheBoxButOutsideTheRingStays) {
  fixture::Game g;
  // Player 1's ring closes with its last dot, (8, 5); player 2's (7, 7) sits in the notch.
  g.PlayPicture(R"(
    . 1 1 1 .
    1 . 2 . 1
    1 . 1 1 .
    1 . 1 2 .
    . 1 . . .
  )",
                4, 4);
  TForm1& f = g.Form;
  EXPECT_EQ(f.ContourBox.Top, 4);
  EXPECT_EQ(f.ContourBox.Left, 4);
  EXPECT_EQ(f.ContourBox.Bottom, 8);
  EXPECT_EQ(f.ContourBox.Right, 8);
  EXPECT_FALSE(f.InsideContour(Index(g, {7, 7})));
  EXPECT_EQ(g.Cell(7, 7), 2);
  EXPECT_EQ(g.Cell(5, 6), 2 + FlagEnclosed + FlagEverCaptured);
  // One dot and four empty cells: (5, 5), (5, 7), (6, 5), (7, 5).
  EXPECT_EQ(f.MoveValue, 128 + 4);
  EXPECT_EQ(g.Consistency(), "");
}

namespace {

struct InsideCase {
  const char* Name;
  std::vector<Rc> Contour;
  Rc Target;
  bool Expected;
};

// A ring with a bay cut in from the right: (4, 4) to (4, 6) are outside.
const std::vector<Rc> kBay = {{2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {3, 6}, {3, 5},
                              {3, 4}, {4, 3}, {5, 4}, {5, 5}, {5, 6}, {6, 6}, {7, 5},
                              {7, 4}, {7, 3}, {7, 2}, {6, 2}, {5, 2}, {4, 2}, {3, 2}};
// A ring whose top dips down to row 5 right of (5, 3) and goes back up.
const std::vector<Rc> kDip = {{2, 1},  {2, 2}, {2, 3}, {2, 4}, {3, 5},  {4, 5},  {5, 6},
                              {5, 7},  {4, 8}, {3, 8}, {2, 9}, {3, 10}, {4, 10}, {5, 10},
                              {6, 10}, {7, 9}, {7, 8}, {7, 7}, {7, 6},  {7, 5},  {7, 4},
                              {7, 3},  {7, 2}, {6, 1}, {5, 1}, {4, 1},  {3, 1}};

const InsideCase kInside[] = {
    {"diamond", {{6, 5}, {5, 4}, {4, 5}, {5, 6}}, {5, 5}, true},
    {"diamond, target beside it", {{6, 5}, {5, 4}, {4, 5}, {5, 6}}, {5, 3}, false},
    {"bay, in it", kBay, {4, 4}, false},
    {"bay, at its mouth", kBay, {4, 6}, false},
    {"bay, above it", kBay, {3, 3}, true},
    {"bay, below it", kBay, {6, 4}, true},
    {"bay, below its end", kBay, {5, 3}, true},
    {"dip touches the row only", kDip, {5, 3}, true},
    {"dip, under it", kDip, {6, 7}, true},
    {"dip, above it", kDip, {3, 7}, false},
    {"right of everything", kDip, {5, 12}, false},
    // Wholly within the three rows around the target and not left of it.
    {"no cell away from the ray", {{4, 3}, {4, 4}, {5, 4}, {6, 4}, {6, 3}}, {5, 3}, false},
};

} // namespace

TEST(InsideContour, RayParityOnTheGrid) {
  for (const InsideCase& tc : kInside) {
    fixture::Game g;
    TForm1& f = g.Form;
    f.ContourLen = static_cast<std::uint16_t>(tc.Contour.size());
    for (std::size_t i = 0; i < tc.Contour.size(); ++i) {
      f.Contour[i] = Index(g, tc.Contour[i]);
    }
    EXPECT_EQ(f.InsideContour(Index(g, tc.Target)), tc.Expected) << tc.Name;
  }
}

TEST(BuildContour, TakesTheShortestChainThroughThePath) {
  // From each dot the chain jumps to the highest path dot that touches it.
  fixture::Game g;
  TForm1& f = g.Form;
  const std::vector<Rc> path = {{6, 4}, {5, 3}, {4, 3}, {3, 4}, {3, 5}, {4, 5}, {5, 5}};
  f.PathLen = static_cast<std::uint16_t>(path.size());
  for (std::size_t i = 0; i < path.size(); ++i) {
    f.Path[i] = Index(g, path[i]);
  }
  f.BuildContour();
  // From the new dot the top is out of reach although it touches; (3, 4) skips (3, 5).
  const std::vector<Rc> expected = {{6, 4}, {5, 3}, {4, 3}, {3, 4}, {4, 5}, {5, 5}};
  ASSERT_EQ(f.ContourLen, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(f.Contour[i], Index(g, expected[i])) << i;
  }
}
