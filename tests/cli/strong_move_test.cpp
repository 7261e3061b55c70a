// gorvel-cli move --strong: what it prints, a move that is a function of the position
// and the seed under a node budget on one thread, the stop by Ctrl-C, and the refusals.

#include "cli/CliRunner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using clitest::Data;
using clitest::Result;
using clitest::RunCli;

// The value of the first line that begins with key and a blank.
std::string Field(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + " ", 0) == 0) {
      return line.substr(key.size() + 1);
    }
  }
  return "(none)";
}

} // namespace

TEST(StrongMove, BudgetOnOneThreadGivesTheSameMoveEveryTime) {
  const std::vector<std::string> args = {"move",     Data("bench/dots16-middle.gvl"),
                                         "--strong", "--nodes",
                                         "600",      "--threads",
                                         "1",        "--seed",
                                         "7"};
  const Result first = RunCli(args);
  ASSERT_EQ(first.Exit, 0) << first.Err;
  for (int run = 0; run < 2; ++run) {
    const Result again = RunCli(args);
    ASSERT_EQ(again.Exit, 0) << again.Err;
    for (const char* key : {"move", "evaluation", "depth", "nodes", "line"}) {
      EXPECT_EQ(Field(again.Out, key), Field(first.Out, key)) << key;
    }
  }
  EXPECT_EQ(Field(first.Out, "nodes"), "600");
  // The move is the line's first, and the state block shows it played.
  const std::string move = Field(first.Out, "move");
  EXPECT_EQ(Field(first.Out, "line").substr(0, move.size() + 1), " " + move);
  EXPECT_NE(Field(first.Out, "moves"), "(none)");
}

TEST(StrongMove, PlaysOnBoardsOfEverySizeWithinItsTime) {
  for (const char* file : {"bench/dots8.gvl", "bench/dots64.gvl", "example.gvl"}) {
    SCOPED_TRACE(file);
    const Result r = RunCli({"move", Data(file), "--strong", "--time", "200"});
    ASSERT_EQ(r.Exit, 0) << r.Err;
    EXPECT_NE(Field(r.Out, "move"), "(none)");
    EXPECT_NE(Field(r.Out, "evaluation"), "(none)");
  }
}

TEST(StrongMove, CtrlCStopsWithNoMove) {
  const Result r = clitest::RunCliInterrupted(
      {"move", Data("bench/dots16-middle.gvl"), "--strong", "--time", "60000"},
      std::chrono::milliseconds(500));
  EXPECT_EQ(r.Exit, 2);
  EXPECT_NE(r.Err.find("Ход не сделан"), std::string::npos) << r.Err;
  EXPECT_EQ(Field(r.Out, "move"), "(none)");
}

TEST(StrongMove, RefusesWhatDoesNotFit) {
  const std::string file = Data("bench/dots8.gvl");
  const std::vector<std::vector<std::string>> rows = {
      {"move", file, "--strong", "--time", "0"},  {"move", file, "--strong", "--time", "x"},
      {"move", file, "--strong", "--nodes", "0"}, {"move", file, "--strong", "--level", "3"},
      {"move", file, "--strong", "--exhaustive"}, {"move", file, "--time", "100"},
      {"move", file, "--nodes", "100"},
  };
  for (const auto& args : rows) {
    SCOPED_TRACE(args[2] + " " + args[3]);
    const Result r = RunCli(args);
    EXPECT_EQ(r.Exit, 1);
    EXPECT_TRUE(r.Out.empty());
  }
}
