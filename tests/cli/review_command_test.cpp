// gorvel-cli review, and the values the window's analysis shows set against what
// gorvel-cli move --values prints for the same position.

#include "analysis/LevelAnalysis.h"
#include "analysis/Review.h"
#include "analysis/StrongAnalysis.h"
#include "cli/CliRunner.h"
#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using clitest::Data;
using clitest::Lines;
using clitest::RunCli;

} // namespace

// Runs the command as a separate program, then builds the same review in-process from the same
// file and level, and requires the two texts to agree line for line. Standard error must stay
// empty even though the run succeeds.
TEST(CliReview, PrintsTheReviewTheWindowSaves) {
  for (const int level : {2, 3}) {
    SCOPED_TRACE(level);
    const clitest::Result run =
        RunCli({"review", Data("example.gvl"), "--level", std::to_string(level)});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    fixture::Game g;
    g.Form.LoadPosition(Data("example.gvl"));
    // The evaluator below gets the same argument for both levels, so the level under test reaches
    // the review only through the form.
    g.Form.SetLevel(static_cast<std::uint8_t>(level));
    const auto review = analysis::ReviewGame(g.Form, analysis::LevelEvaluator(2));
    // A fatal check, because the optional is dereferenced on the next line.
    ASSERT_TRUE(review.has_value());
    EXPECT_EQ(Lines(run.Out), analysis::ReviewText(*review));
    EXPECT_EQ(Lines(run.Out).size(), g.Form.MovesPlayed);
  }
}

// With the strong engine on a node budget: one thread, so the same text every run, and
// the text the window's review of the same game with the same budget saves.
TEST(CliReview, StrongEngineOnANodeBudgetIsTheSameEveryRun) {
  const struct {
    const char* File;
    // One number feeds both sides: as text after --nodes and as limits.Nodes for the in-process
    // review.
    std::uint64_t Nodes;
  } cases[] = {{"example.krn", 5000}, {"bench/dots8.gvl", 500}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.File);
    const std::vector<std::string> arguments = {"review", Data(c.File), "--nodes",
                                                std::to_string(c.Nodes)};
    const clitest::Result first = RunCli(arguments);
    const clitest::Result second = RunCli(arguments);
    ASSERT_EQ(first.Exit, 0) << first.Err;
    EXPECT_EQ(first.Err, "");
    // Compares the raw output of two separate processes, so any run-to-run difference in the
    // search shows up here before the in-process comparison.
    EXPECT_EQ(first.Out, second.Out);
    fixture::Game g;
    g.Form.LoadPosition(Data(c.File));
    strong::Limits limits;
    // The command line names only a node budget, so time and threads are set here to match how the
    // command is expected to run in that case.
    limits.TimeMs = 0;
    limits.Nodes = c.Nodes;
    limits.Threads = 1;
    const auto review = analysis::ReviewGame(g.Form, analysis::StrongEvaluator(limits));
    ASSERT_TRUE(review.has_value());
    EXPECT_EQ(Lines(first.Out), analysis::ReviewText(*review));
    EXPECT_EQ(Lines(first.Out).size(), g.Form.MovesRecorded);
  }
  // On the clock: a line a move as well.
  const clitest::Result timed = RunCli({"review", Data("bench/lines4.krn"), "--time", "20"});
  // A search on the clock may reach different values each run, so only the number of lines is
  // compared, not the text.
  ASSERT_EQ(timed.Exit, 0) << timed.Err;
  fixture::Game g;
  g.Form.LoadPosition(Data("bench/lines4.krn"));
  EXPECT_EQ(Lines(timed.Out).size(), g.Form.MovesRecorded);
}

// Arguments that are malformed, out of range or in conflict must exit with 1, while a well-formed
// command naming a missing file exits with 2. Either way nothing reaches standard output and
// standard error says something.
TEST(CliReview, RefusesBadArguments) {
  const struct {
    std::vector<std::string> Arguments;
    int Exit;
  } cases[] = {
      {{"review"}, 1},
      {{"review", Data("example.gvl"), "--level", "9"}, 1},
      {{"review", Data("example.gvl"), "--level", "x"}, 1},
      {{"review", Data("example.gvl"), "--depth", "3"}, 1},
      {{"review", Data("example.gvl"), "--nodes", "0"}, 1},
      {{"review", Data("example.gvl"), "--nodes", "-5"}, 1},
      {{"review", Data("example.gvl"), "--time", "x"}, 1},
      {{"review", Data("example.gvl"), "--time", "3600001"}, 1},
      {{"review", Data("example.gvl"), "--time", "10", "--nodes", "10"}, 1},
      {{"review", Data("example.gvl"), "--level", "3", "--nodes", "10"}, 1},
      {{"review", Data("no-such-file.gvl")}, 2},
  };
  for (const auto& c : cases) {
    const clitest::Result run = RunCli(c.Arguments);
    EXPECT_EQ(run.Exit, c.Exit) << c.Arguments.back();
    EXPECT_EQ(run.Out, "");
    EXPECT_NE(run.Err, "");
  }
}

// What the analysis shows is what the reference search prints: every candidate, its
// value, in the same order.
TEST(CliReview, AnalysisValuesAreThoseOfMoveValues) {
  for (const char* file : {"example.gvl", "bench/dots16-middle.gvl", "bench/lines15.krn"}) {
    SCOPED_TRACE(file);
    const clitest::Result run = RunCli({"move", Data(file), "--values", "--level", "2"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    std::vector<analysis::CandidateValue> printed;
    fixture::Game g;
    g.Form.LoadPosition(Data(file));
    // Must equal the --level given to the command above, or the two sides would search
    // differently.
    g.Form.SetLevel(2);
    for (const std::string& line : Lines(run.Out)) {
      std::istringstream in(line);
      std::string word;
      // Read as int and narrowed afterwards, since extracting into a std::int8_t would normally
      // take a single character instead of a number.
      int row = 0;
      int col = 0;
      long long value = 0;
      // Lines of any other shape are skipped. For example, "value 3 4 120" becomes the cell index
      // of row 3, column 4 with value 120.
      if (in >> word && word == "value" && in >> row >> col >> value) {
        printed.push_back(
            {g.Form.CellIndex(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col)),
             value});
      }
    }
    // With nothing parsed, the prefix comparison below would pass without comparing anything.
    ASSERT_FALSE(printed.empty());
    const std::vector<analysis::CandidateValue> shown = analysis::LevelValues(g.Form, nullptr, 2);
    // Keeps the end iterator below within shown.
    ASSERT_GE(shown.size(), printed.size());
    // Only the leading part is compared: with 5 values printed and 7 shown, the first 5 must match
    // in cell, value and order.
    EXPECT_EQ(std::vector<analysis::CandidateValue>(
                  shown.begin(), shown.begin() + static_cast<long>(printed.size())),
              printed);
  }
}
