// The hint, the values on the board and the review as the window runs them: in the
// background, on copies, shown over the board, gone with the position they belong to,
// and never changing the game.

#include "analysis/LevelAnalysis.h"
#include "analysis/Review.h"
#include "analysis/StrongAnalysis.h"
#include "record/file_test_util.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

using fixture::Game;

namespace {

// Hands the background work's results to the window until pred holds, or fails. The
// bound is only against a hang: the strong engine's review of a whole game takes about
// 18 seconds under AddressSanitizer, over a minute under ThreadSanitizer.
template <typename Pred> bool WaitFor(Game& g, Pred pred, int ms = 180000) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    g.Host.RunPosted();
    if (pred()) {
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// A middle game of the dots game against the computer, level 3, a fixed seed.
void MiddleGame(Game& g) {
  g.Form.SetLevel(3);
  for (const auto& [r, c] : {std::pair{7, 7}, {8, 9}, {6, 9}, {9, 6}}) {
    g.Form.BoardClick(static_cast<std::int8_t>(r), static_cast<std::int8_t>(c), 0);
  }
  ASSERT_EQ(g.Form.MovesPlayed, 8);
}

vcl::TPoint Pixel(const TForm1& f, std::uint16_t cell) {
  std::int8_t row = 0;
  std::int8_t col = 0;
  f.CellOf(cell, row, col);
  return {f.Margin + col * f.CellStep, f.Margin + row * f.CellStep};
}

// The marks filled with a colour (the values), each at its cell's pixel.
std::vector<vcl::TPoint> FilledAt(const TForm1& f) {
  std::vector<vcl::TPoint> points;
  for (const vcl::TBoardMark& m : f.image1.Marks()) {
    if (m.Filled) {
      points.push_back({m.X, m.Y});
    }
  }
  return points;
}

std::vector<vcl::TPoint> PixelsOf(const TForm1& f, const std::vector<analysis::CandidateValue>& v) {
  std::vector<vcl::TPoint> points;
  for (const analysis::CandidateValue& c : v) {
    points.push_back(Pixel(f, c.Cell));
  }
  return points;
}

// The strong opponent on, its views on a node budget on one thread: the same answer as
// the engine gives on its own.
constexpr std::uint64_t ViewNodes = 2000;
strong::Limits ViewBudget() {
  strong::Limits limits;
  limits.TimeMs = 0;
  limits.Nodes = ViewNodes;
  limits.Threads = 1;
  return limits;
}
void StrongSource(TForm1& f) {
  f.StrongViewNodes = ViewNodes;
  f.StrongItem.Click();
  ASSERT_TRUE(f.StrongOpponent);
}

void ClickCell(TForm1& f, int row, int col, int button = 0) {
  f.image1.OnMouseDown(button, f.Margin + col * f.CellStep, f.Margin + row * f.CellStep);
}

} // namespace

TEST(HintView, MarksTheComputersMoveUntilTheNextClick) {
  Game g(KindDots, 15, 5, true);
  MiddleGame(g);
  TForm1& f = g.Form;
  const analysis::LevelHint expected = analysis::HintOfLevel(f);
  f.HintItem.Click();
  ASSERT_TRUE(WaitFor(g, [&] { return f.HintCell() != NoCell; }));
  EXPECT_EQ(f.HintCell(), expected.Cell);
  ASSERT_EQ(f.image1.Marks().size(), 1U);
  const vcl::TBoardMark& mark = f.image1.Marks()[0];
  EXPECT_EQ((vcl::TPoint{mark.X, mark.Y}), Pixel(f, expected.Cell));
  EXPECT_GT(mark.FrameWidth, 0);
  EXPECT_EQ(mark.Frame, f.UserInfo.PlayerColor[f.Player]);
  const std::string text = f.StatusBar1.SimpleText();
  EXPECT_EQ(
      text.rfind("Подсказка: " + analysis::CellText(f.BoardMax, expected.Cell) + ", оценка ", 0),
      0U)
      << text;
  EXPECT_EQ(f.MovesPlayed, 8) << "the hint never plays";

  // A click off the intersections changes nothing of the game but ends the hint.
  f.image1.OnMouseDown(0, f.Margin + f.CellStep / 2, f.Margin + f.CellStep / 2);
  EXPECT_EQ(f.HintCell(), NoCell);
  EXPECT_TRUE(f.image1.Marks().empty());
  EXPECT_EQ(f.StatusBar1.SimpleText(), "Промазал!");

  // Asked again, then a move: gone with the position.
  f.HintItem.Click();
  ASSERT_TRUE(WaitFor(g, [&] { return f.HintCell() != NoCell; }));
  f.N18.Click();
  EXPECT_EQ(f.HintCell(), NoCell);
  EXPECT_TRUE(f.image1.Marks().empty());
  EXPECT_NE(f.StatusBar1.SimpleText().rfind("Подсказка", 0), 0U);
}

TEST(AnalysisView, ValuesOnEveryCandidateAndGoneWhenOff) {
  Game g(KindDots, 15, 5, true);
  MiddleGame(g);
  TForm1& f = g.Form;
  const std::vector<analysis::CandidateValue> values = analysis::LevelValues(f);
  ASSERT_FALSE(values.empty());
  f.AnalysisItem.Click();
  EXPECT_TRUE(f.AnalysisItem.Checked());
  ASSERT_TRUE(WaitFor(g, [&] { return f.AnalysisShown(); }));
  EXPECT_EQ(FilledAt(f), PixelsOf(f, values));
  // The best cell green, its number in dots.
  const std::uint16_t best = analysis::BestCell(values);
  for (const vcl::TBoardMark& m : f.image1.Marks()) {
    if (vcl::TPoint{m.X, m.Y} == Pixel(f, best)) {
      EXPECT_GT(vcl::GreenOf(m.Fill), vcl::RedOf(m.Fill));
      EXPECT_FALSE(m.Text.empty());
    }
  }
  f.AnalysisItem.Click();
  EXPECT_FALSE(f.AnalysisItem.Checked());
  EXPECT_TRUE(f.image1.Marks().empty());
  EXPECT_FALSE(WaitFor(
      g, [&] { return !f.image1.Marks().empty(); }, 300))
      << "a result came in after the analysis was switched off";
}

// Values found for the position before a take-back reach the window after it: they are
// dropped, and the marks are the new position's.
TEST(AnalysisView, ANewPositionDropsTheOldValuesAtOnce) {
  for (const bool strongSource : {false, true}) {
    SCOPED_TRACE(strongSource ? "strong engine" : "level");
    Game g(KindDots, 15, 5, true);
    MiddleGame(g);
    TForm1& f = g.Form;
    if (strongSource) {
      StrongSource(f);
    }
    const auto valuesNow = [&f, strongSource] {
      strong::Engine engine(analysis::StrongViewMegabytes);
      return strongSource ? analysis::StrongValues(engine, f, ViewBudget())
                          : analysis::LevelValues(f);
    };
    f.AnalysisItem.Click();
    ASSERT_TRUE(WaitFor(g, [&] { return f.AnalysisShown(); }));
    const auto before = FilledAt(f);

    // Another move is taken back while the values of the position before are on their way.
    f.N18.Click();
    EXPECT_TRUE(f.image1.Marks().empty()) << "the old colours stayed after the take-back";
    const std::vector<analysis::CandidateValue> now = valuesNow();
    ASSERT_TRUE(WaitFor(g, [&] { return f.AnalysisShown(); }));
    EXPECT_EQ(FilledAt(f), PixelsOf(f, now));
    EXPECT_NE(FilledAt(f), before);

    // Stale results that were already queued: the take-back comes before the queue runs.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    f.N28.Click();
    f.N18.Click();
    EXPECT_TRUE(f.image1.Marks().empty());
    g.Host.RunPosted();
    EXPECT_TRUE(FilledAt(f).empty()) << "a mark of an earlier run was shown";
    ASSERT_TRUE(WaitFor(g, [&] { return f.AnalysisShown(); }));
    EXPECT_EQ(FilledAt(f), PixelsOf(f, now));
  }
}

TEST(AnalysisView, WaitsWhileTheComputerThinks) {
  Game g(KindDots, 15, 5, true);
  MiddleGame(g);
  TForm1& f = g.Form;
  f.AnalysisItem.Click();
  ASSERT_TRUE(WaitFor(g, [&] { return f.AnalysisShown(); }));
  int passes = 0;
  bool shownMeanwhile = false;
  g.Host.ProcessMessagesHook = [&] {
    if (f.Thinking) {
      ++passes;
      // Let a worker that was still running finish and post.
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      g.Host.RunPosted();
      shownMeanwhile = shownMeanwhile || !f.image1.Marks().empty();
    }
  };
  f.Search.Threads = 1;
  ClickCell(f, 5, 5);
  g.Host.ProcessMessagesHook = nullptr;
  ASSERT_EQ(f.MovesPlayed, 10);
  EXPECT_GT(passes, 0);
  EXPECT_FALSE(shownMeanwhile);
  const std::vector<analysis::CandidateValue> now = analysis::LevelValues(f);
  ASSERT_TRUE(WaitFor(g, [&] { return f.AnalysisShown(); }));
  EXPECT_EQ(FilledAt(f), PixelsOf(f, now));
}

// With all three used in the middle of a game, a moved taken back for redo, the game,
// the list, the redo tail and the computer's next move are what they would have been;
// with the level's search as their source, and with the strong engine's.
TEST(AnalysisView, TheThreeChangeNothingOfTheGame) {
  for (const bool strongSource : {false, true}) {
    SCOPED_TRACE(strongSource ? "strong engine" : "level");
    Game used(KindDots, 15, 5, true);
    Game untouched(KindDots, 15, 5, true);
    for (Game* g : {&used, &untouched}) {
      MiddleGame(*g);
      g->Form.N23.Click();
      g->Form.Randomize(99);
    }
    TForm1& f = used.Form;
    if (strongSource) {
      StrongSource(f);
    }
    f.AnalysisItem.Click();
    f.HintItem.Click();
    f.ReviewItem.Click();
    ASSERT_TRUE(WaitFor(used, [&] {
      return f.AnalysisShown() && f.HintCell() != NoCell && f.ReviewPanel1.Result().has_value();
    }));
    if (strongSource) {
      // The level's move comes next in both.
      f.StrongItem.Click();
      ASSERT_FALSE(f.StrongOpponent);
    }
    EXPECT_EQ(fixture::Diff(fixture::TakePosition(untouched.Form), fixture::TakePosition(f)), "");
    ASSERT_EQ(f.MovesRecorded, untouched.Form.MovesRecorded);
    for (int i = 0; i < f.MovesRecorded; ++i) {
      EXPECT_EQ(f.Moves[i].Index, untouched.Form.Moves[i].Index);
      EXPECT_EQ(f.Moves[i].Player, untouched.Form.Moves[i].Player);
    }
    EXPECT_TRUE(f.Rng == untouched.Form.Rng);
    EXPECT_EQ(f.N24.Enabled(), untouched.Form.N24.Enabled());
    // The next exchange: the person's dot and the computer's answer.
    ClickCell(f, 10, 10);
    ClickCell(untouched.Form, 10, 10);
    EXPECT_EQ(fixture::Diff(fixture::TakePosition(untouched.Form), fixture::TakePosition(f)), "");
    EXPECT_TRUE(f.Rng == untouched.Form.Rng);
  }
}

// The strong opponent on: the hint is the strong engine's move with its value and line,
// the values on the board its own, the review its judgement.
TEST(AnalysisView, TheStrongEngineIsTheSourceWhenItIsTheOpponent) {
  for (const std::uint8_t kind : {KindDots, KindLines}) {
    SCOPED_TRACE(kind == KindDots ? "dots" : "lines");
    Game g(kind, 15, 5, true);
    TForm1& f = g.Form;
    f.SetLevel(3);
    for (const auto& [r, c] : {std::pair{7, 7}, {8, 9}}) {
      f.BoardClick(static_cast<std::int8_t>(r), static_cast<std::int8_t>(c), 0);
    }
    ASSERT_EQ(f.MovesPlayed, 4);
    StrongSource(f);
    strong::Engine engine(analysis::StrongViewMegabytes);
    const analysis::LevelHint expected = analysis::StrongHint(engine, f, ViewBudget());
    const std::vector<analysis::CandidateValue> values =
        analysis::StrongValues(engine, f, ViewBudget());
    ASSERT_TRUE(expected.HasMove);
    ASSERT_FALSE(values.empty());

    f.HintItem.Click();
    ASSERT_TRUE(WaitFor(g, [&] { return f.HintCell() != NoCell; }));
    EXPECT_EQ(f.HintCell(), expected.Cell);
    const std::string text = f.StatusBar1.SimpleText();
    EXPECT_EQ(text.rfind("Подсказка: " + analysis::CellText(f.BoardMax, expected.Cell) +
                             ", оценка " +
                             strong::FormatValue(analysis::StrongUnscale(expected.Value)),
                         0),
              0U)
        << text;

    f.AnalysisItem.Click();
    ASSERT_TRUE(WaitFor(g, [&] { return f.AnalysisShown(); }));
    std::vector<vcl::TPoint> filled = FilledAt(f);
    std::vector<vcl::TPoint> engines = PixelsOf(f, values);
    const auto byPlace = [](const vcl::TPoint& a, const vcl::TPoint& b) {
      return std::pair{a.X, a.Y} < std::pair{b.X, b.Y};
    };
    std::sort(filled.begin(), filled.end(), byPlace);
    std::sort(engines.begin(), engines.end(), byPlace);
    EXPECT_EQ(filled, engines);
    // The engine's best green, with its value in the engine's hundredths.
    for (const vcl::TBoardMark& m : f.image1.Marks()) {
      if (m.Filled && vcl::TPoint{m.X, m.Y} == Pixel(f, values.front().Cell)) {
        EXPECT_GT(vcl::GreenOf(m.Fill), vcl::RedOf(m.Fill));
        EXPECT_EQ(m.Text, analysis::ShortStrongValue(values.front().Value));
      }
    }

    f.ReviewItem.Click();
    ASSERT_TRUE(WaitFor(g, [&] { return f.ReviewPanel1.Result().has_value(); }));
    const auto review = analysis::ReviewGame(f, analysis::StrongEvaluator(ViewBudget()));
    ASSERT_TRUE(review.has_value());
    EXPECT_EQ(analysis::ReviewText(*f.ReviewPanel1.Result()), analysis::ReviewText(*review));

    // Off again: the level's values, as before.
    f.StrongItem.Click();
    ASSERT_TRUE(WaitFor(g, [&] { return f.AnalysisShown(); }));
    EXPECT_EQ(FilledAt(f), PixelsOf(f, analysis::LevelValues(f)));
  }
}

TEST(ReviewView, GoesToAPickedMoveAsTheStepsDo) {
  Game g(KindDots, 15, 5, true);
  MiddleGame(g);
  TForm1& f = g.Form;
  f.N18.Click();
  f.N18.Click();
  f.ReviewItem.Click();
  EXPECT_TRUE(f.ReviewPanel1.Visible());
  ASSERT_TRUE(WaitFor(g, [&] { return f.ReviewPanel1.Result().has_value(); }));
  EXPECT_EQ(f.ReviewPanel1.Done(), 8);
  EXPECT_EQ(f.ReviewPanel1.Result()->Moves.size(), 8U);
  for (const int target : {0, 3, 8, 1, 6, 6, 2}) {
    SCOPED_TRACE(target);
    Game twin(KindDots, 15, 5, true);
    MiddleGame(twin);
    twin.Form.N18.Click();
    twin.Form.N18.Click();
    // The twin walks from where the window stands, one half-move at a time.
    while (twin.Form.MovesPlayed != f.MovesPlayed) {
      if (twin.Form.MovesPlayed > f.MovesPlayed) {
        twin.Form.N18.Click();
      } else {
        twin.Form.N28.Click();
      }
    }
    while (twin.Form.MovesPlayed > target) {
      twin.Form.N18.Click();
    }
    while (twin.Form.MovesPlayed < target) {
      twin.Form.N28.Click();
    }
    f.ReviewPanel1.OnPick(target);
    EXPECT_EQ(f.MovesPlayed, target);
    EXPECT_EQ(f.ReviewPanel1.Current(), target);
    EXPECT_EQ(fixture::Diff(fixture::TakePosition(twin.Form), fixture::TakePosition(f)), "");
    EXPECT_EQ(f.MovesRecorded, 8);
    const auto menus = [](const TForm1& form) {
      return std::vector<bool>{form.N23.Enabled(), form.N18.Enabled(), form.N24.Enabled(),
                               form.N28.Enabled(), form.N22.Enabled()};
    };
    EXPECT_EQ(menus(f), menus(twin.Form));
  }
  // Another game: the review no longer applies to it.
  f.ReviewPanel1.OnPick(0);
  ClickCell(f, 12, 12);
  const std::uint16_t played = f.MovesPlayed;
  f.ReviewPanel1.OnPick(5);
  EXPECT_EQ(f.MovesPlayed, played);
}

TEST(ReviewView, SavesTheTextAndCancels) {
  Game g(KindDots, 15, 5, true);
  MiddleGame(g);
  TForm1& f = g.Form;
  f.ReviewItem.Click();
  ASSERT_TRUE(WaitFor(g, [&] { return f.ReviewPanel1.Result().has_value(); }));
  filetest::TempDir dir;
  g.Host.FileAnswers.push_back(dir.Path("review.txt"));
  f.ReviewPanel1.OnSave();
  const auto lines = filetest::SplitCrLf(filetest::ReadBytes(dir.Path("review.txt")));
  std::vector<std::string> expected = analysis::ReviewText(*f.ReviewPanel1.Result());
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(g.Host.Messages.empty());

  f.ReviewItem.Click();
  EXPECT_TRUE(f.ReviewPanel1.Running());
  f.ReviewPanel1.OnCancel();
  EXPECT_FALSE(f.ReviewPanel1.Running());
  EXPECT_FALSE(f.ReviewPanel1.Result().has_value());
  g.Host.RunPosted();
  EXPECT_FALSE(f.ReviewPanel1.Result().has_value()) << "a cancelled review still came in";
}
