// The strong engine as the source of the hint, the values and the review: what it gives
// is the engine's own evaluation, a known blunder is marked, the output is the same on
// every run with a node budget, and nothing of the game is touched.

#include "analysis/Review.h"
#include "analysis/SameGame.h"
#include "analysis/StrongAnalysis.h"
#include "strong/GameOf.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <algorithm>

using fixture::Game;
using fixture::InTurn;

namespace {

strong::Limits Budget(std::uint64_t nodes) {
  strong::Limits limits;
  limits.TimeMs = 0;
  limits.Nodes = nodes;
  limits.Threads = 1;
  return limits;
}

struct Blunder {
  const char* Name;
  std::uint8_t Kind;
  std::uint64_t Nodes;
  std::vector<std::pair<int, int>> Cells;
  int Number; // the move that should be marked
};

const Blunder Blunders[] = {
    // The second player leaves the one open end of the first player's four, who then
    // plays in the corner in place of the five.
    {"missed five",
     KindLines,
     20000,
     {{7, 3}, {7, 2}, {7, 4}, {2, 12}, {7, 5}, {12, 2}, {7, 6}, {12, 12}, {0, 0}, {7, 7}},
     9},
    // The second player leaves the one open end of a four.
    {"five let through",
     KindLines,
     20000,
     {{7, 3}, {7, 2}, {7, 4}, {2, 12}, {7, 5}, {12, 2}, {7, 6}, {12, 12}},
     8},
    // The second player's two dots at 5,5 and 5,6 are closed in but for 5,4, which is
    // left open.
    {"capture left open",
     KindDots,
     3000,
     {{4, 5}, {5, 5}, {4, 6}, {5, 6}, {5, 7}, {10, 10}, {6, 6}, {12, 12}, {6, 5}, {2, 12}, {5, 4}},
     10},
};

} // namespace

TEST(StrongReview, MarksTheKnownBlunder) {
  for (const Blunder& b : Blunders) {
    SCOPED_TRACE(b.Name);
    Game g(b.Kind, 14);
    g.Play(InTurn(b.Cells));
    const auto review = analysis::ReviewGame(g.Form, analysis::StrongEvaluator(Budget(b.Nodes)));
    ASSERT_TRUE(review.has_value());
    ASSERT_EQ(review->Moves.size(), b.Cells.size());
    const analysis::ReviewMove& blunder = review->Moves[b.Number - 1];
    EXPECT_TRUE(blunder.Marked);
    EXPECT_NE(blunder.Verdict.Best, blunder.Played);
    if (b.Kind == KindLines) {
      // A win thrown away or let through: beyond every loss that leaves the game open.
      EXPECT_GT(blunder.Loss, analysis::StrongDecided / 2);
      EXPECT_EQ(review->Moves[6].Loss, 0) << "the four made is the best move";
    } else {
      const auto largest =
          std::max_element(review->Moves.begin(), review->Moves.end(),
                           [](const auto& x, const auto& y) { return x.Loss < y.Loss; });
      EXPECT_EQ(largest->Number, b.Number);
    }
    EXPECT_EQ(review->Curve.size(), review->Moves.size() + 1);
  }
}

// The values shown are the engine's own, in its order, cell for cell; the hint is its
// move, value and line. With a budget on one thread they are the same on every run.
TEST(StrongValues, AreTheEnginesOwnEvaluation) {
  for (const std::uint8_t kind : {KindDots, KindLines}) {
    SCOPED_TRACE(kind == KindDots ? "dots" : "lines");
    Game g(kind, 12);
    g.Play(InTurn({{5, 5}, {6, 6}, {5, 6}, {6, 5}, {4, 7}, {7, 4}}));
    const strong::Limits limits = Budget(kind == KindDots ? 3000 : 20000);
    strong::Engine own(analysis::StrongViewMegabytes);
    const std::vector<strong::MoveValue> engine = own.ValueMoves(strong::GameOf(g.Form), limits);
    ASSERT_GT(engine.size(), 3U);
    strong::Engine views(analysis::StrongViewMegabytes);
    const std::vector<analysis::CandidateValue> shown =
        analysis::StrongValues(views, g.Form, limits);
    ASSERT_EQ(shown.size(), engine.size());
    bool contested = false;
    for (std::size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i].Cell, g.Form.CellIndex(static_cast<std::int8_t>(engine[i].Cell.Row),
                                                static_cast<std::int8_t>(engine[i].Cell.Column)));
      EXPECT_EQ(shown[i].Value, analysis::StrongScale(engine[i].Value));
      contested = contested || engine[i].Value != engine[0].Value;
    }
    EXPECT_TRUE(contested) << "a position where every move is alike proves little";
    // Asked again on the same engine: the same answer.
    EXPECT_EQ(analysis::StrongValues(views, g.Form, limits), shown);

    const strong::Result move = own.Think(strong::GameOf(g.Form), limits);
    const analysis::LevelHint hint = analysis::StrongHint(views, g.Form, limits);
    ASSERT_TRUE(move.HasMove && hint.HasMove && hint.HasValue);
    EXPECT_EQ(hint.Cell, g.Form.CellIndex(static_cast<std::int8_t>(move.Best.Row),
                                          static_cast<std::int8_t>(move.Best.Column)));
    EXPECT_EQ(analysis::StrongUnscale(hint.Value), move.Value);
    ASSERT_EQ(hint.Line.size(), move.Line.size());
    EXPECT_EQ(hint.Line.front(), hint.Cell);
  }
}

TEST(StrongValues, ScaleAndText) {
  const struct {
    int Value;
    const char* Text;
    const char* Short;
  } cases[] = {
      {0, "0.00", "0"},
      {35, "+0.35", "0.4"},
      {-120, "-1.20", "-1.2"},
      {1600, "+16.00", "16"},
      {1034, "+10.34", "10"},
      {-1250, "-12.50", "-13"},
      {949, "+9.49", "9.5"},
      {951, "+9.51", "10"},
      {strong::MaxValue - 1, "+#1", "#1"},
      {-(strong::MaxValue - 2), "-#1", "-#1"},
      {strong::MaxValue - 13, "+#7", "#7"},
      {-(strong::MaxValue - 8), "-#4", "-#4"},
      // A value of the game beyond the scale's reach keeps below a decided one.
      {strong::WinValue - 1, "+99.99", "100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Value);
    const std::int64_t scaled = analysis::StrongScale(c.Value);
    EXPECT_EQ(analysis::FormatStrongValue(scaled), c.Text);
    EXPECT_EQ(analysis::ShortStrongValue(scaled), c.Short);
    if (strong::IsDecided(c.Value)) {
      EXPECT_EQ(analysis::StrongUnscale(scaled), c.Value);
      EXPECT_EQ(strong::FormatValue(analysis::StrongUnscale(scaled)), strong::FormatValue(c.Value));
    }
  }
  // Nearer wins farther from zero, as in the engine.
  EXPECT_GT(analysis::StrongScale(strong::MaxValue - 1),
            analysis::StrongScale(strong::MaxValue - 3));
  EXPECT_GT(analysis::StrongScale(strong::MaxValue - 3),
            analysis::StrongScale(strong::WinValue - 1));
}

// The hint, the values and the review with the strong engine, asked in the middle of a
// game with moves taken back for redo, leave the game, the list, the redo tail and the
// generator as they were, and so the level's next move too.
TEST(StrongReview, ChangesNothingOfTheGame) {
  for (const std::uint8_t kind : {KindDots, KindLines}) {
    SCOPED_TRACE(kind == KindDots ? "dots" : "lines");
    const auto setUp = [kind](Game& g) {
      g.Form.SetLevel(3);
      g.Play(InTurn({{7, 7}, {7, 8}, {8, 8}, {6, 6}, {8, 7}, {9, 9}, {6, 8}, {8, 6}}));
      g.Form.StepBack();
      g.Form.StepBack();
      g.Form.Randomize(77);
    };
    Game used(kind, 15);
    Game untouched(kind, 15);
    setUp(used);
    setUp(untouched);

    const strong::Limits limits = Budget(kind == KindDots ? 500 : 5000);
    strong::Engine engine(analysis::StrongViewMegabytes);
    ASSERT_TRUE(analysis::ReviewGame(used.Form, analysis::StrongEvaluator(limits)).has_value());
    ASSERT_TRUE(analysis::StrongHint(engine, used.Form, limits).HasMove);
    ASSERT_FALSE(analysis::StrongValues(engine, used.Form, limits).empty());

    analysis_test::ExpectSameGameAndNextMove(used, untouched);
  }
}

// With a budget on one thread the review is a function of the game alone; a stop ends it
// with nothing.
TEST(StrongReview, SameOnEveryRunAndStops) {
  Game g(KindDots, 10);
  g.Play(InTurn({{4, 4}, {4, 5}, {5, 5}, {5, 4}, {3, 4}, {6, 5}}));
  const strong::Limits limits = Budget(800);
  const auto first = analysis::ReviewGame(g.Form, analysis::StrongEvaluator(limits));
  const auto second = analysis::ReviewGame(g.Form, analysis::StrongEvaluator(limits));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(analysis::ReviewText(*first), analysis::ReviewText(*second));
  EXPECT_EQ(first->Curve, second->Curve);
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(
      analysis::ReviewGame(g.Form, analysis::StrongEvaluator(limits), {}, &stop).has_value());
}

// A stand-in source whose every position leans 3 units to its side to move, and whose
// played moves are worth what the next position says: the moves are judged by the next
// position, and the graph shows no lean that changes sides with every move.
TEST(StrongReview, JudgesByTheNextPositionAndEvensOutTheLean) {
  Game g(KindDots, 10);
  g.Play(InTurn({{4, 4}, {4, 5}, {5, 5}, {5, 4}, {3, 4}, {6, 5}}));
  analysis::Evaluator leaning;
  std::vector<bool> askedForPlayed;
  leaning.Judge = [&askedForPlayed](const TGameEngine& position, std::uint16_t played,
                                    bool playedToo, const std::atomic<bool>*) {
    askedForPlayed.push_back(playedToo);
    analysis::PositionVerdict v;
    v.Valued = true;
    // The best move is the cell after the one played; the position's own value leans.
    v.Best = static_cast<std::uint16_t>(played + 1);
    v.BestValue = 100 * position.MovesPlayed;
    v.RootValue = 300;
    v.PlayedValue = playedToo ? 50 : -999999;
    return v;
  };
  leaning.Format = analysis::FormatStrongValue;
  leaning.Units = [](std::int64_t v) { return static_cast<double>(v) / 100.0; };
  leaning.MarkFrom = 50;
  leaning.CountsScore = true;
  leaning.PlayedFromNext = true;
  const auto plain = analysis::ReviewGame(g.Form, leaning);
  leaning.SmoothCurve = true;
  const auto smooth = analysis::ReviewGame(g.Form, leaning);
  ASSERT_TRUE(plain && smooth);
  // Only the last move has no next position to be judged by.
  EXPECT_EQ(askedForPlayed, std::vector<bool>({false, false, false, false, false, true, //
                                               false, false, false, false, false, true}));
  for (std::size_t k = 0; k + 1 < plain->Moves.size(); ++k) {
    EXPECT_EQ(plain->Moves[k].Verdict.PlayedValue, -300) << k;
    EXPECT_EQ(plain->Moves[k].Loss, 100 * static_cast<std::int64_t>(k) + 300) << k;
  }
  EXPECT_EQ(plain->Moves.back().Verdict.PlayedValue, 50);
  EXPECT_EQ(analysis::ReviewText(*plain), analysis::ReviewText(*smooth));
  // Best values 0, 1, 2, ... for the side to move: for player 1 0, -1, 2, -3, 4, -5,
  // and after the last move 0.5 for player 2, -0.5.
  const std::vector<std::optional<double>> raw = {0, -1, 2, -3, 4, -5, -0.5};
  EXPECT_EQ(plain->Curve, raw);
  const std::vector<std::optional<double>> evened = {
      (2 * 0 - 1) / 3.0,  (0 - 2 + 2) / 4.0,    (-1 + 4 - 3) / 4.0, (2 - 6 + 4) / 4.0,
      (-3 + 8 - 5) / 4.0, (4 - 10 - 0.5) / 4.0, (-5 - 1) / 3.0};
  ASSERT_EQ(smooth->Curve.size(), evened.size());
  for (std::size_t k = 0; k < evened.size(); ++k) {
    EXPECT_DOUBLE_EQ(*smooth->Curve[k], *evened[k]) << k;
  }
}
