// The five-in-a-row engine's moves on positions drawn as text.

#include "LinesBoard.h"

#include "strong/lines/Searcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

using lines_board::FromPicture;
using lines_board::Name;

// Answers are offsets from the picture's top left cell and may be negative, for a cell just
// outside it. With the default Top 2 and Left 3, the answer {5, -1} is row 7, column 2 of the
// board. Top must leave room for a row of -1, and Left for a column of -1.
struct Case {
  const char* What;
  int Lines;
  int LineLength;
  const char* Picture;
  int ToMove;
  std::vector<std::pair<int, int>> Answers; // any of these cells, relative to the picture
  int Top = 2;                              // where the picture sits on the board
  int Left = 3;
};

// Turns the board cell back into picture offsets before looking it up. The player of the move is
// not compared here; ExpectAnswers does that.
bool IsOneOf(const strong::Move& m, const Case& c) {
  return std::find(c.Answers.begin(), c.Answers.end(),
                   std::make_pair(m.Row - c.Top, m.Column - c.Left)) != c.Answers.end();
}

// The side to move completes a row, whatever else is on the board and however little
// it may think.
const std::vector<Case> WinsInOne = {
    {"four in a row, open", 15, 5, ". x x x x . / . . o o o . / . o . . . .", 1, {{0, 0}, {0, 5}}},
    {"four with a gap, the opponent also has four",
     15,
     5,
     "x x . x x / o o o o . / . . . . .",
     1,
     {{0, 2}}},
    {"a row longer than needed wins too", 15, 5, "x x x . x x / o o o . o o", 1, {{0, 3}}},
    {"rising diagonal, the opponent has one beside it",
     15,
     5,
     ". . . . . / . . . x o / . . x o . / . x o . . / x o . . .",
     1,
     {{0, 4}, {5, -1}}},
    {"the second player, vertical", 15, 5, "o x / o x / o x / o . / . x", 2, {{4, 0}, {-1, 0}}},
    {"row of three on the smallest board", 3, 3, "x . x / o o . / . . .", 1, {{0, 1}}, 0, 0},
    {"row of six", 20, 6, "o o o . o o / x x x x x . / x . . . . .", 2, {{0, 3}}},
    {"row of four, falling diagonal",
     10,
     4,
     "x . . . / o x . . / o . x . / o . . .",
     1,
     {{3, 3}, {-1, -1}}},
    {"the opponent threatens two rows",
     15,
     5,
     "x x x x . / o o o o . / . . . . o",
     1,
     {{0, 4}, {0, -1}}},
    {"in the far corner of the largest board",
     64,
     5,
     "x o / x o / x o / x o / . .",
     1,
     {{4, 0}, {-1, 0}},
     59,
     62},
};

// The side to move cannot complete a row and must stop the opponent's.
const std::vector<Case> BlocksOfFive = {
    {"an open four cannot be stopped, but one end is taken",
     15,
     5,
     ". o o o o . / x x x . . .",
     1,
     {{0, 0}, {0, 5}}},
    {"a four with a gap", 15, 5, "o o . o o / x . x . x / . . . . .", 1, {{0, 2}}},
    {"a vertical four", 15, 5, "o . . / o . . / o . x / o . x / . x .", 1, {{4, 0}, {-1, 0}}},
    {"a falling diagonal four",
     15,
     5,
     "o x . . . . / . o x . . . / . . o . x . / . . . o . . / . . . . . . / . . . . . .",
     1,
     {{4, 4}, {-1, -1}}},
    {"a row of three on a board of three lines", 3, 3, "o o . / x . . / . . .", 1, {{0, 2}}, 0, 0},
    {"a four of the longer row of six", 20, 6, "x x x . x x / o o . o . o", 2, {{0, 3}}},
    {"the first player blocks", 15, 5, "x x x . / o o o o / x . . .", 1, {{1, 4}, {1, -1}}},
    {"in the corner of the largest board",
     64,
     5,
     "o . / o . / o x / . x / o x",
     1,
     {{3, 0}},
     59,
     62},
};

void ExpectAnswers(const std::vector<Case>& cases, const strong::Limits& limits) {
  // One searcher serves the whole list, although board size and row length change from case to
  // case, so nothing it keeps from one position may spoil the answer to the next.
  strong::lines::Searcher searcher(4);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    const auto game = FromPicture(c.Lines, c.LineLength, c.Picture, c.ToMove, c.Top, c.Left);
    const strong::Result r = searcher.Think(game, limits, {}, nullptr);
    // Without a move the checks below would have nothing to judge, so the list ends here; a wrong
    // move only fails its own case and the rest still run.
    ASSERT_TRUE(r.HasMove);
    EXPECT_TRUE(IsOneOf(r.Best, c)) << "played " << Name(r.Best);
    EXPECT_EQ(r.Best.Player, c.ToMove);
  }
}

TEST(LinesSearch, CompletesARowAtAnyBudget) {
  // A time of 0 means no clock, so the node count alone limits the search. With a budget of one
  // node the winning cell has to be found practically without searching.
  for (const std::uint64_t nodes : {1, 1000, 100000}) {
    ExpectAnswers(WinsInOne, {.TimeMs = 0, .Nodes = nodes, .Threads = 1});
  }
  // Here the clock is the limit, and the number of threads is left at its default.
  ExpectAnswers(WinsInOne, {.TimeMs = 30});
}

// Some of these positions are lost whatever is played, such as the open four with both ends free.
// The engine must still take one of the ends instead of giving up or playing elsewhere, which is
// why either end is accepted.
TEST(LinesSearch, StopsTheOpponentsRowAtAnyBudget) {
  for (const std::uint64_t nodes : {1, 1000, 100000}) {
    ExpectAnswers(BlocksOfFive, {.TimeMs = 0, .Nodes = nodes, .Threads = 1});
  }
  ExpectAnswers(BlocksOfFive, {.TimeMs = 30});
}

TEST(LinesSearch, AWinInOneIsValuedAsTheQuickestWin) {
  strong::lines::Searcher searcher(4);
  const auto r =
      searcher.Think(FromPicture(15, 5, "x x x x . / o o o . .", 1), {.TimeMs = 50}, {}, nullptr);
  // WinIn counts single moves of both sides, so a row completed by the move about to be played is
  // WinIn(1).
  EXPECT_EQ(r.Value, strong::lines::WinIn(1));
  // An open four: the opponent completes a row with the next move whatever is played.
  const auto lost = searcher.Think(FromPicture(15, 5, ". x x x x . / o o o . . .", 2, 2, 2),
                                   {.TimeMs = 50}, {}, nullptr);
  // The value is seen from the side to move, hence the minus. The first move is its own, the
  // second completes the opponent's row, which makes 2.
  EXPECT_EQ(lost.Value, -strong::lines::WinIn(2));
}

} // namespace

namespace {

TEST(LinesSearch, ABudgetOnOneThreadGivesTheSameMoveEveryTime) {
  // A repeatable result needs one thread and a node budget: a clock or several threads would let
  // timing decide where the search ends.
  const auto game = FromPicture(15, 5,
                                ". . . . . . / . . x o . . / . . o x x . / . o x o . . / "
                                ". . . . x . / . . . o . .",
                                1, 5, 5);
  // The searchers are created inside the loop, so each seed starts with unused ones. Results are
  // compared within a seed, never between the two.
  for (const std::uint64_t seed : {0, 9}) {
    const strong::Limits limits{.TimeMs = 0, .Nodes = 30000, .Threads = 1, .Seed = seed};
    strong::lines::Searcher first(8);
    const auto a = first.Think(game, limits, {}, nullptr);
    // The same searcher again, after a search of another position has filled its table.
    first.Think(FromPicture(15, 5, "x o / o x", 1, 7, 7), {.TimeMs = 0, .Nodes = 5000}, {},
                nullptr);
    const auto b = first.Think(game, limits, {}, nullptr);
    strong::lines::Searcher second(8);
    const auto c = second.Think(game, limits, {}, nullptr);
    // Equal node counts and depths ask for the same search, not merely the same move, so a
    // leftover table entry that only saved some work would also show up here.
    for (const auto* r : {&b, &c}) {
      EXPECT_EQ(r->Best, a.Best);
      EXPECT_EQ(r->Value, a.Value);
      EXPECT_EQ(r->Depth, a.Depth);
      EXPECT_EQ(r->Nodes, a.Nodes);
      EXPECT_EQ(r->Line, a.Line);
    }
    // Spending the whole budget shows that the position was not settled early, which would make
    // the comparison too easy.
    EXPECT_GE(a.Nodes, 30000u);
    EXPECT_GE(a.Depth, 2);
  }
}

} // namespace

namespace {

// With a clock and four threads no equal node counts can be asked for, so only the forced cells
// are checked.
TEST(LinesSearch, SeveralThreadsFindTheForcedAnswersToo) {
  ExpectAnswers(WinsInOne, {.TimeMs = 40, .Threads = 4});
  ExpectAnswers(BlocksOfFive, {.TimeMs = 40, .Threads = 4});
}

TEST(LinesSearch, TheStopFlagEndsAnUnboundedSearch) {
  const auto game = FromPicture(15, 5, ". x . / o x o / . . .", 1, 6, 6);
  strong::lines::Searcher searcher(8);
  for (const int threads : {1, 3}) {
    // The flag is made anew for each thread count, as the one from the round before is already
    // set.
    std::atomic<bool> stop{false};
    std::thread stopper([&stop] {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      stop = true;
    });
    // No clock and no budget: only the flag can end it.
    const auto r = searcher.Think(game, {.TimeMs = 0, .Threads = threads}, {}, &stop);
    // The join has to come before stop and stopper go out of scope: the thread writes to stop by
    // reference, and destroying a std::thread that is still joinable ends the program.
    stopper.join();
    EXPECT_TRUE(r.Stopped);
  }
  // A flag set before the call must also end the search at once and be reported as Stopped;
  // whether a move is given is not checked.
  std::atomic<bool> already{true};
  EXPECT_TRUE(searcher.Think(game, {.TimeMs = 0, .Threads = 2}, {}, &already).Stopped);
}

TEST(LinesSearch, ReportsFromSeveralThreads) {
  const auto game = FromPicture(15, 5, ". x . / o x o / . . .", 1, 6, 6);
  strong::lines::Searcher searcher(8);
  // This is a plain int changed inside the callback, so the test relies on reports coming one at a
  // time even with four threads.
  int reports = 0;
  searcher.Think(
      game, {.TimeMs = 0, .Nodes = 60000, .Threads = 4},
      [&](const strong::Progress& p) {
        ++reports;
        // The count is raised first, so the first report must have depth 1, the second depth 2 and
        // so on: no depth may be skipped, repeated or arrive late from another thread.
        EXPECT_EQ(p.Depth, reports);
      },
      nullptr);
  EXPECT_GE(reports, 2);
}

TEST(LinesSearch, ReportsEachDepthWithItsLine) {
  const auto game = FromPicture(15, 5, ". x . / o x o / . . .", 1, 6, 6);
  strong::lines::Searcher searcher(8);
  std::vector<strong::Progress> reports;
  const auto r = searcher.Think(
      game, {.TimeMs = 0, .Nodes = 20000, .Threads = 1},
      [&](const strong::Progress& p) { reports.push_back(p); }, nullptr);
  ASSERT_FALSE(reports.empty());
  for (std::size_t i = 0; i < reports.size(); ++i) {
    // Index 0 holds depth 1, so the reports must run without gaps from the first depth.
    EXPECT_EQ(reports[i].Depth, static_cast<int>(i) + 1);
    ASSERT_FALSE(reports[i].Line.empty());
    // The line starts with the reported best move itself, not with the reply to it.
    EXPECT_EQ(reports[i].Line.front(), reports[i].Best);
    EXPECT_EQ(reports[i].Best.Player, 1);
  }
  // The result may be deeper than the last report but must not fall behind it.
  EXPECT_GE(r.Depth, reports.back().Depth);
  // The line alternates the players from the side to move.
  for (std::size_t i = 0; i < r.Line.size(); ++i) {
    EXPECT_EQ(r.Line[i].Player, i % 2 == 0 ? 1 : 2);
  }
}

TEST(LinesSearch, RefusesWhatCannotBePlayed) {
  strong::lines::Searcher searcher(4);
  const strong::Limits quick{.TimeMs = 0, .Nodes = 1000, .Threads = 1};
  struct Refused {
    const char* What;
    strong::Game Game;
  };
  auto over = FromPicture(15, 5, "x x x x x / o o o o .", 2);
  auto taken = FromPicture(15, 5, "x o", 1);
  // The fields of a move are player, row and column. This one is added behind the picture's moves
  // and plays an occupied cell again.
  taken.Moves.push_back({1, 0, 1});
  auto outside = FromPicture(15, 5, "x o", 1);
  // Rows of a board of 15 lines run from 0 to 14, so row 15 is the first one outside.
  outside.Moves.push_back({1, 15, 3});
  // No line of this picture holds three alike, so it is refused for want of an empty cell and not
  // because somebody has won.
  auto full = FromPicture(3, 3, "x o x / x o o / o x x", 2);
  auto dots = FromPicture(15, 5, "x o", 1);
  // The position itself stays playable as a row game; only its kind makes it unfit for this
  // searcher.
  dots.Kind = KindDots;
  const Refused cases[] = {{"a finished game", over},
                           {"a cell played twice", taken},
                           {"a cell off the board", outside},
                           {"a full board", full},
                           {"the other game", dots}};
  // Both entry points must refuse: Think by a result without a move, ValueMoves by an empty list.
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_FALSE(searcher.Think(c.Game, quick, {}, nullptr).HasMove);
    EXPECT_TRUE(searcher.ValueMoves(c.Game, quick, nullptr).empty());
  }
}

TEST(LinesSearch, ValuesEveryMoveTheWinningOneFirst) {
  // The first player has one cell to complete a row; anything else loses to the other
  // player's open four.
  const auto game = FromPicture(15, 5, "o x x x x . . / . . o o o o . / . . . . . . .", 1, 4, 4);
  strong::lines::Searcher searcher(8);
  const auto values =
      searcher.ValueMoves(game, {.TimeMs = 0, .Nodes = 50000, .Threads = 1}, nullptr);
  ASSERT_GE(values.size(), 3u);
  // The picture starts at row 4, column 4 and its gap is at offset 5, which gives column 9. The
  // left end is closed by an "o", so this is the only winning cell.
  EXPECT_EQ(values[0].Cell, (strong::Move{1, 4, 9}));
  EXPECT_EQ(values[0].Value, strong::lines::WinIn(1));
  // Values may be equal but must not rise along the list. Each move after the first has to be
  // valued as a proven loss, at or below -WinValue.
  for (std::size_t i = 1; i < values.size(); ++i) {
    EXPECT_LE(values[i].Value, -strong::WinValue) << lines_board::Name(values[i].Cell);
    EXPECT_GE(values[i - 1].Value, values[i].Value);
  }
}

} // namespace

namespace {

// Wins by continuous fours: every move of the winner a four until an open four or a row.
struct FourCase {
  const char* What;
  const char* Picture;
  int Plies; // of the quickest win
  std::vector<std::pair<int, int>> First;
};

// Plies counts the moves of both sides. In the double four, {4, 4} makes a four in the row and one
// in the column; the opponent stops one and the other is completed, 3 moves. In the other two
// cases the first move makes a four and a three: the four is stopped, the three becomes an open
// four, one end is stopped and the other completed, 5 moves.
const std::vector<FourCase> FourWins = {
    {"a double four",
     ". . . . o . . . / . . . . x . . . / . . . . x . . . / . . . . x . . . / "
     "o x x x . . . . / . . . . . . . . / . . . . . . . .",
     3,
     {{4, 4}}},
    {"a four and a three",
     ". . . . . . . . / . . . . x . . . / . . . . x . . . / "
     "o x x x . . . . / . . . . . . . . / . . . . . . . .",
     5,
     {{3, 4}}},
    {"a four and a split three",
     ". . . . . . . . . / . . . . . . . . . / . o x x x . . . . / "
     ". . . . . . . . . / . . . . . . x . . / . . . . . . x . . / "
     ". . . . . . . . .",
     5,
     {{2, 6}}},
};

TEST(LinesFours, FindsTheQuickestWinByFours) {
  for (const FourCase& c : FourWins) {
    SCOPED_TRACE(c.What);
    const auto game = FromPicture(15, 5, c.Picture, 1, 3, 3);
    std::vector<strong::Move> line;
    const int v = strong::lines::FourWin(game, 20, 100000, &line);
    EXPECT_EQ(v, strong::lines::WinIn(c.Plies));
    ASSERT_FALSE(line.empty());
    // The picture is placed at row 3, column 3, so both are taken off to compare with First.
    const std::pair<int, int> first = {line[0].Row - 3, line[0].Column - 3};
    EXPECT_NE(std::find(c.First.begin(), c.First.end(), first), c.First.end()) << Name(line[0]);
    // The engine plays it at any budget, valued as that win.
    strong::lines::Searcher searcher(4);
    const auto r = searcher.Think(game, {.TimeMs = 0, .Nodes = 2000, .Threads = 1}, {}, nullptr);
    EXPECT_EQ(r.Best, line[0]);
    EXPECT_EQ(r.Value, strong::lines::WinIn(c.Plies));
  }
}

} // namespace

namespace {

TEST(LinesThreats, FindsAWinByADoubleThree) {
  // Two open twos cross where one stone makes two open threes: the other player can
  // stop only one of them.
  const auto game = FromPicture(15, 5,
                                ". . . . . . . / . . . . . . . / . . . x . . . / . . . x . . . / "
                                ". x x . . . . / . . . . . . . / o . . . . . o",
                                1, 3, 3);
  // No line holds more than two "x", so one stone cannot make a four and the search by fours alone
  // returns 0. The win needs a quieter first move.
  EXPECT_EQ(strong::lines::FourWin(game, 30, 100000, nullptr), 0);
  strong::lines::Searcher searcher(4);
  const auto r = searcher.Think(game, {.TimeMs = 0, .Nodes = 5000, .Threads = 1}, {}, nullptr);
  // Offset {4, 3} in the picture is row 7, column 6 on the board, where the row and the column
  // both become three.
  EXPECT_EQ(r.Best, (strong::Move{1, 7, 6}));
  // The five moves are the double three, a stop of one three, an open four from the other, a stop
  // at one end and the row. The two "o" lie six columns apart and cannot share a row of five.
  EXPECT_EQ(r.Value, strong::lines::WinIn(5));
}

} // namespace
