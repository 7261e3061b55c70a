// gorvel-cli move and bench: the order of the checks, the output, and the search's
// signature on the repository's fixed positions.

#include "cli/CliRunner.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

using filetest::CrLf;
using filetest::ReadBytes;
using filetest::TempDir;
using filetest::WriteBytes;

using clitest::Data;
using clitest::Lines;
using clitest::Result;
using clitest::RunCli;

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.rfind(prefix, 0) == 0;
}

// The output without the one line that depends on the clock.
std::string WithoutTime(const std::string& out) {
  std::string kept;
  for (const std::string& line : Lines(out)) {
    if (!StartsWith(line, "ms ")) {
      kept += line + "\n";
    }
  }
  return kept;
}

std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char ch : text) {
    hash = (hash ^ static_cast<unsigned char>(ch)) * 1099511628211ull;
  }
  return hash;
}

} // namespace

TEST(CliMove, ChecksInOrder) {
  TempDir dir;
  WriteBytes(dir.Path("bad.gvl"), CrLf({"!Gorvel v0.1", "BoardSize=15", "#a - b", "1:7"}));
  const std::string good = Data("example.gvl"); // 16 lines: levels 2 to 4
  const std::string over = Data("example.krn"); // a finished game
  const std::string bad = dir.Path("bad.gvl");
  struct Case {
    const char* Name;
    std::vector<std::string> Arguments;
    int Exit;
    bool StateBlock;
    const char* ErrorText;
  };
  const Case cases[] = {
      {"no file", {"move"}, 1, false, "gorvel-cli: "},
      {"two files", {"move", good, good}, 1, false, "gorvel-cli: "},
      {"level without value", {"move", good, "--level"}, 1, false, "--level"},
      {"level not a number", {"move", good, "--level", "3x"}, 1, false, "--level"},
      {"negative seed", {"move", good, "--seed", "-1"}, 1, false, "--seed"},
      {"seed too large", {"move", good, "--seed", "4294967296"}, 1, false, "--seed"},
      {"unknown option", {"move", good, "--depth", "3"}, 1, false, "--depth"},
      {"no threads", {"move", good, "--threads", "0"}, 1, false, "--threads"},
      {"threads not a number", {"move", good, "--threads", "two"}, 1, false, "--threads"},
      {"too many threads", {"move", good, "--threads", "257"}, 1, false, "--threads"},
      {"threads without value", {"move", good, "--threads"}, 1, false, "--threads"},
      // Arguments come before the load, the load before the level, the level before
      // the end of the game.
      {"bad argument, missing file",
       {"move", dir.Path("none.gvl"), "--level", "x"},
       1,
       false,
       "--level"},
      {"bad file", {"move", bad}, 2, true, "Ошибка в файле"},
      {"bad file, bad level", {"move", bad, "--level", "9"}, 2, true, "Ошибка в файле"},
      {"level too high", {"move", good, "--level", "5"}, 1, false, "from 2 to 4"},
      {"level too low", {"move", good, "--level", "1"}, 1, false, "from 2 to 4"},
      {"finished, bad level", {"move", over, "--level", "9"}, 1, false, "--level"},
      {"finished", {"move", over}, 2, true, " Игра окончена\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const Result r = RunCli(c.Arguments);
    EXPECT_EQ(r.Exit, c.Exit);
    EXPECT_NE(r.Err.find(c.ErrorText), std::string::npos) << r.Err;
    EXPECT_EQ(r.Out.find("move "), std::string::npos) << "no move is made";
    if (c.StateBlock) {
      EXPECT_TRUE(StartsWith(r.Out, "kind ")) << r.Out;
    } else {
      EXPECT_EQ(r.Out, "");
    }
  }
}

TEST(CliMove, OpeningMoveIsSeeded) {
  TempDir dir;
  WriteBytes(dir.Path("empty.gvl"), CrLf({"!Gorvel v0.1", "BoardSize=15", "#a - b"}));
  std::vector<std::string> seen;
  for (const char* seed : {"7", "7", "8"}) {
    const Result r = RunCli({"move", dir.Path("empty.gvl"), "--seed", seed});
    ASSERT_EQ(r.Exit, 0) << r.Err;
    const auto lines = Lines(r.Out);
    ASSERT_GE(lines.size(), 4u);
    int row = -1;
    int col = -1;
    ASSERT_EQ(std::sscanf(lines[0].c_str(), "move %d %d", &row, &col), 2) << lines[0];
    EXPECT_TRUE(row >= 6 && row <= 8 && col >= 6 && col <= 8) << lines[0];
    EXPECT_EQ(lines[1], "nodes 0");
    EXPECT_TRUE(StartsWith(lines[2], "ms "));
    EXPECT_EQ(lines[3], "kind 0");
    EXPECT_NE(r.Out.find("\nmoves 1\n"), std::string::npos);
    seen.push_back(lines[0]);
  }
  EXPECT_EQ(seen[0], seen[1]) << "the same seed, the same move";
}

TEST(CliMove, MessagesAfterTheMoveGoToStandardError) {
  TempDir dir;
  // Three in a row wins; player 1 completes the top row at (0, 2).
  WriteBytes(dir.Path("win.krn"), CrLf({"!Gorvel v0.1", "Lines=3", "BoardSize=4", "#a - b", "1:0,0",
                                        "2:4,4", "1:0,1", "2:4,3"}));
  const Result r = RunCli({"move", dir.Path("win.krn"), "--level", "2", "--seed", "1"});
  EXPECT_EQ(r.Exit, 0);
  EXPECT_EQ(r.Err, " Игра окончена\n");
  EXPECT_TRUE(StartsWith(r.Out, "move 0 2\n")) << r.Out;
  EXPECT_NE(r.Out.find("\nlinemade 1\n"), std::string::npos);
  EXPECT_NE(r.Out.find("\nlevel 2\n"), std::string::npos);
}

// The values, the move and the node count on the fixed positions are part of the
// search's behaviour: the same on every run and in every build type.
TEST(CliMove, ValuesOnTheFixedPositions) {
  struct Case {
    const char* File;
    const char* Level;
    std::size_t Candidates;
    const char* Move;
    const char* Nodes;
    std::uint64_t ValuesHash;
  };
  const Case cases[] = {
      {"dots16-early.gvl", "3", 20, "3 6", "15798", 10964618904612745363ull},
      {"dots16-middle.gvl", "3", 36, "12 1", "79156", 10811191929929262457ull},
      {"lines15.krn", "3", 31, "4 6", "21901", 11529160497376947523ull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const std::vector<std::string> arguments = {
        "move", Data("bench/") + c.File, "--level", c.Level, "--seed", "1", "--values"};
    const Result first = RunCli(arguments);
    const Result second = RunCli(arguments);
    ASSERT_EQ(first.Exit, 0) << first.Err;
    EXPECT_EQ(WithoutTime(first.Out), WithoutTime(second.Out));
    std::string values;
    std::string move;
    std::string nodes;
    std::size_t count = 0;
    for (const std::string& line : Lines(first.Out)) {
      if (StartsWith(line, "value ")) {
        values += line + "\n";
        ++count;
      } else if (StartsWith(line, "move ")) {
        move = line;
      } else if (StartsWith(line, "nodes ")) {
        nodes = line;
      }
    }
    EXPECT_EQ(count, c.Candidates);
    EXPECT_EQ(move, std::string("move ") + c.Move);
    EXPECT_EQ(nodes, std::string("nodes ") + c.Nodes);
    EXPECT_EQ(Fnv1a(values), c.ValuesHash) << values;
  }
}

// Without --exhaustive the bounded search answers: the same move and the same state after
// it, with no more trial moves; --values brings the reference back, as only it values
// every candidate exactly.
TEST(CliMove, BoundedSearchPlaysTheReferenceMove) {
  struct Case {
    const char* File;
    const char* Level;
    const char* ReferenceNodes;
  };
  const Case cases[] = {
      {"dots16-early.gvl", "3", "15798"},
      {"dots16-middle.gvl", "3", "79156"},
      {"lines15.krn", "3", "21901"},
  };
  const auto nodesOf = [](const std::string& out) {
    for (const std::string& line : Lines(out)) {
      if (StartsWith(line, "nodes ")) {
        return line.substr(6);
      }
    }
    return std::string();
  };
  // The output without the counts that differ between the searches.
  const auto decision = [](const std::string& out) {
    std::string kept;
    for (const std::string& line : Lines(out)) {
      if (!StartsWith(line, "ms ") && !StartsWith(line, "nodes ") && !StartsWith(line, "value ")) {
        kept += line + "\n";
      }
    }
    return kept;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.File);
    const std::vector<std::string> base = {
        "move", Data("bench/") + c.File, "--level", c.Level, "--seed", "5"};
    auto with = [&base](std::vector<std::string> extra) {
      extra.insert(extra.begin(), base.begin(), base.end());
      return RunCli(extra);
    };
    const Result reference = with({"--exhaustive"});
    const Result values = with({"--values", "--threads", "4"});
    const Result bounded = with({"--threads", "1"});
    const Result parallel = with({"--threads", "3"});
    const Result byDefault = with({});
    for (const Result* r : {&reference, &values, &bounded, &parallel, &byDefault}) {
      ASSERT_EQ(r->Exit, 0) << r->Err;
      EXPECT_EQ(decision(r->Out), decision(reference.Out));
    }
    EXPECT_EQ(nodesOf(reference.Out), c.ReferenceNodes);
    EXPECT_EQ(nodesOf(values.Out), c.ReferenceNodes) << "--values runs the reference";
    EXPECT_NE(values.Out.find("\nvalue "), std::string::npos);
    EXPECT_EQ(bounded.Out.find("value "), std::string::npos);
    // On one thread the bounded search plays a part of the reference's trial moves;
    // workers may search ahead further than needed.
    EXPECT_LE(std::stoull(nodesOf(bounded.Out)), std::stoull(c.ReferenceNodes));
  }
}

// Ctrl-C in the middle of a long search stops it as Esc does in the window: the message
// on stderr, the state block of the position as loaded, exit status 2. The reference at
// level 4 runs for minutes here; the bounded search would be done before the signal, and
// it takes the stop in through the same poll.
TEST(CliMove, InterruptStopsTheSearch) {
  const std::string file = Data("bench/dots16-crowded.gvl");
  const Result loaded = RunCli({"state", file});
  ASSERT_EQ(loaded.Exit, 0);
  const Result r = clitest::RunCliInterrupted({"move", file, "--level", "4", "--exhaustive"},
                                              std::chrono::milliseconds(300));
  EXPECT_EQ(r.Exit, 2) << r.Out;
  EXPECT_EQ(r.Err, "Ход не сделан\n");
  // The position as loaded; the level is the one given.
  std::string expected = loaded.Out;
  const auto at = expected.find("\nlevel ");
  ASSERT_NE(at, std::string::npos);
  expected.replace(at, 8, "\nlevel 4");
  EXPECT_EQ(r.Out, expected);
}
