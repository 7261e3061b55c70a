// The review of a game: the move that threw away a five or left a capture open is
// marked, the text has one line a move, and the game is left exactly as it was.

#include "analysis/LevelAnalysis.h"
#include "analysis/Review.h"
#include "analysis/SameGame.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

using fixture::Game;
using fixture::InTurn;

namespace {

const analysis::ReviewMove& Largest(const analysis::Review& review) {
  return *std::max_element(review.Moves.begin(), review.Moves.end(),
                           [](const auto& a, const auto& b) { return a.Loss < b.Loss; });
}

struct Blunder {
  const char* Name;
  std::uint8_t Kind;
  int Level;
  std::vector<std::pair<int, int>> Cells;
  int Number; // the move that should be marked
};

const Blunder Blunders[] = {
    // The first player has four in a row open at both ends and plays in the corner.
    {"missed five",
     KindLines,
     3,
     {{7, 3}, {2, 2}, {7, 4}, {2, 12}, {7, 5}, {12, 2}, {7, 6}, {12, 12}, {0, 0}, {3, 9}},
     9},
    // The second player leaves the one open end of a four.
    {"five let through",
     KindLines,
     2,
     {{7, 3}, {7, 2}, {7, 4}, {2, 12}, {7, 5}, {12, 2}, {7, 6}, {12, 12}},
     8},
    // The second player's dot at 5,5 is closed in on three sides; the fourth is left open.
    {"capture left open",
     KindDots,
     3,
     {{4, 5}, {5, 5}, {5, 4}, {10, 10}, {6, 5}, {12, 12}, {5, 6}},
     6},
};

} // namespace

TEST(Review, MarksTheKnownBlunder) {
  for (const Blunder& b : Blunders) {
    SCOPED_TRACE(b.Name);
    Game g(b.Kind, 14);
    g.Form.SetLevel(static_cast<std::uint8_t>(b.Level));
    g.Play(InTurn(b.Cells));
    const auto review = analysis::ReviewGame(g.Form, analysis::LevelEvaluator(2));
    ASSERT_TRUE(review.has_value());
    ASSERT_EQ(review->Moves.size(), b.Cells.size());
    const analysis::ReviewMove& blunder = review->Moves[b.Number - 1];
    EXPECT_TRUE(blunder.Marked);
    EXPECT_EQ(Largest(*review).Number, b.Number);
    EXPECT_GT(blunder.Loss, 0);
    // The best move there would not have lost anything.
    EXPECT_NE(blunder.Verdict.Best, blunder.Played);
    const int marked = static_cast<int>(std::count_if(review->Moves.begin(), review->Moves.end(),
                                                      [](const auto& m) { return m.Marked; }));
    EXPECT_LE(marked, analysis::MostMarked);
    EXPECT_EQ(review->Curve.size(), review->Moves.size() + 1);
  }
}

TEST(Review, TextHasOneLineAMove) {
  Game g(KindLines, 14);
  g.Form.SetLevel(3);
  g.Play(InTurn(Blunders[0].Cells));
  const auto review = analysis::ReviewGame(g.Form, analysis::LevelEvaluator(1));
  ASSERT_TRUE(review.has_value());
  const std::vector<std::string> lines = analysis::ReviewText(*review);
  ASSERT_EQ(lines.size(), Blunders[0].Cells.size());
  // The first move of a game has no value: no search stands behind it.
  EXPECT_EQ(lines[0], "1 1 7,3 - - - -");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::istringstream in(lines[i]);
    std::string number, player, move, value, best, bestValue, loss, mark;
    in >> number >> player >> move >> value >> best >> bestValue >> loss >> mark;
    EXPECT_EQ(number, std::to_string(i + 1));
    EXPECT_EQ(player, i % 2 == 0 ? "1" : "2");
    EXPECT_EQ(move, std::to_string(Blunders[0].Cells[i].first) + "," +
                        std::to_string(Blunders[0].Cells[i].second));
    EXPECT_EQ(mark, review->Moves[i].Marked ? "??" : "") << lines[i];
  }
  // Four in a row and a win for the taking, at level 3: a row now weighs (3 + 1)^2,
  // the same row two moves later (3 - 2 + 1)^2.
  EXPECT_EQ(lines[8], "9 1 0,0 +4.00 7,2 +16.00 12.00 ??");
}

TEST(Review, FormatsLevelValuesInDots) {
  const std::int64_t unit = std::int64_t{128} << 15;
  const struct {
    std::int64_t Value;
    const char* Text;
  } cases[] = {
      {0, "0.00"},
      {unit, "+1.00"},
      {-unit, "-1.00"},
      {unit / 2, "+0.50"},
      {37, "0.00"},
      {-37, "0.00"},
      {unit * 16 + 50, "+16.00"},
      {-unit * 3 / 4, "-0.75"},
      {unit / 200, "0.00"},
      {unit / 100 + 1, "+0.01"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(analysis::FormatLevelValue(c.Value, unit), c.Text) << c.Value;
  }
}

// The review, the hint and the values, asked in the middle of a game with moves taken
// back for redo, leave the game, the list, the redo tail and the generator as they were,
// and so the computer's next move too.
TEST(Review, ChangesNothingOfTheGame) {
  for (const std::uint8_t kind : {KindDots, KindLines}) {
    SCOPED_TRACE(kind == KindDots ? "dots" : "lines");
    const auto setUp = [kind](Game& g) {
      g.Form.SetLevel(3);
      g.Play(
          InTurn({{7, 7}, {7, 8}, {8, 8}, {6, 6}, {8, 7}, {9, 9}, {6, 8}, {8, 6}, {5, 9}, {9, 7}}));
      g.Form.StepBack();
      g.Form.StepBack();
      g.Form.StepBack();
      g.Form.Randomize(77);
    };
    Game used(kind, 15);
    Game untouched(kind, 15);
    setUp(used);
    setUp(untouched);

    ASSERT_TRUE(analysis::ReviewGame(used.Form, analysis::LevelEvaluator(2)).has_value());
    ASSERT_TRUE(analysis::HintOfLevel(used.Form, nullptr, 2).HasMove);
    ASSERT_FALSE(analysis::LevelValues(used.Form, nullptr, 2).empty());

    analysis_test::ExpectSameGameAndNextMove(used, untouched);
  }
}

TEST(Review, CoversTheRedoTailAndStops) {
  Game g(KindLines, 14);
  g.Form.SetLevel(2);
  g.Play(InTurn(Blunders[1].Cells));
  const auto whole = analysis::ReviewGame(g.Form, analysis::LevelEvaluator(1));
  for (int i = 0; i < 4; ++i) {
    g.Form.StepBack();
  }
  int calls = 0;
  const auto back =
      analysis::ReviewGame(g.Form, analysis::LevelEvaluator(1), [&calls](int done, int total) {
        ++calls;
        EXPECT_EQ(done, calls);
        EXPECT_EQ(total, 8);
      });
  ASSERT_TRUE(whole && back);
  EXPECT_EQ(calls, 8);
  EXPECT_EQ(analysis::ReviewText(*whole), analysis::ReviewText(*back));
  const std::atomic<bool> stop{true};
  EXPECT_FALSE(analysis::ReviewGame(g.Form, analysis::LevelEvaluator(1), {}, &stop).has_value());
  EXPECT_EQ(g.Form.MovesPlayed, 4);
  EXPECT_EQ(g.Form.MovesRecorded, 8);
}
