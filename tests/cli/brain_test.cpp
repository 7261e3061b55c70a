// gorvel-cli brain as a manager drives it: scripted sessions over pipes with every line
// end, a whole game of the program against itself, END at once, and the pbrain- name.

#include "BrainProcess.h"
#include "protocol/Brain.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using clitest::BrainProcess;
using namespace std::chrono_literals;

// An expected answer: a line exactly, or "MOVE" for a move on a free cell of the board the
// script has built, which then goes on it for the brain.
struct Exchange {
  std::string Send;
  std::vector<std::string> Expect;
};

void RunScript(BrainProcess& brain, const std::vector<Exchange>& script, const std::string& end) {
  protocol::Position board;
  for (const Exchange& step : script) {
    SCOPED_TRACE(step.Send);
    ASSERT_TRUE(brain.SendRaw(step.Send + end));
    const protocol::CommandLine command = protocol::SplitCommand(step.Send);
    if (command.Name == "START") {
      board = protocol::Position(std::stoi(command.Argument));
    } else if (command.Name == "RESTART" || command.Name == "BOARD") {
      board = protocol::Position(board.Size());
    } else if (command.Name == "TAKEBACK") {
      board.Remove(protocol::ParsePoint(command.Argument).value_or(protocol::Point{-1, -1}));
    } else if (const auto at = protocol::ParsePoint(command.Argument)) {
      board.Put(*at, protocol::Owner::Opponent);
    } else if (const auto stone = protocol::ParseBoardLine(step.Send)) {
      board.Put(stone->At, stone->Field == 1 ? protocol::Owner::Own : protocol::Owner::Opponent);
    }
    for (const std::string& expected : step.Expect) {
      const auto answer = brain.Answer();
      ASSERT_TRUE(answer.has_value()) << "no answer, expected " << expected;
      if (expected != "MOVE") {
        EXPECT_EQ(*answer, expected);
        continue;
      }
      const auto move = protocol::ParsePoint(*answer);
      ASSERT_TRUE(move.has_value()) << *answer;
      EXPECT_TRUE(board.Put(*move, protocol::Owner::Own)) << *answer << " is not a free cell";
    }
  }
}

const std::vector<Exchange> Session = {
    {"BEGIN", {"ERROR no game: START comes first"}},
    {"START 4", {"ERROR a board of 4 lines is not played: 5 to 64"}},
    {"START 12", {"OK"}},
    {"INFO timeout_turn 2000", {}},
    {"INFO rule 0", {}},
    {"", {}},
    {"BEGIN", {"MOVE"}},
    {"TURN 0,0", {"MOVE"}},
    {"TURN 0,0", {"ERROR TURN 0,0: the cell is taken"}},
    {"TURN 12,0", {"ERROR TURN 12,0: off the board"}},
    {"TAKEBACK 0,0", {"OK"}},
    {"TURN 0,0", {"ERROR TURN: not the brain's turn with 2 own and 1 opponent's stones"}},
    // The refused move left the cell empty.
    {"TAKEBACK 0,0", {"ERROR TAKEBACK 0,0: no stone there"}},
    {"TURN 1,1", {"ERROR TURN: not the brain's turn with 2 own and 1 opponent's stones"}},
    {"FOO bar", {"UNKNOWN command FOO"}},
    {"RESTART", {"OK"}},
    {"BOARD", {}},
    {"5,5,2", {}},
    {"4,4,1", {}},
    {"6,6,2", {}},
    {"DONE", {"MOVE"}},
    {"TURN 3,3", {"MOVE"}},
};

TEST(Brain, ScriptedSessionWithEveryLineEnd) {
  for (const std::string end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(end == "\r\n" ? "CR LF" : end == "\n" ? "LF" : "CR");
    BrainProcess brain({"brain", "--level", "3"});
    RunScript(brain, Session, end);
    brain.Send("END");
    EXPECT_EQ(brain.Exit(10s), 0);
  }
}

// The program against itself: each brain's move is told to the other, until a row of five
// or a full board.
TEST(Brain, AWholeGameAgainstItself) {
  BrainProcess first({"brain", "--level", "3"});
  BrainProcess second({"brain", "--level", "2", "--threads", "1"});
  for (BrainProcess* brain : {&first, &second}) {
    brain->Send("START 10");
    EXPECT_EQ(brain->Answer(), "OK");
  }
  protocol::Position board(10);
  first.Send("BEGIN");
  BrainProcess* moving = &first;
  int moves = 0;
  while (!board.HasRow() && !board.Full()) {
    const auto answer = moving->Answer();
    ASSERT_TRUE(answer.has_value());
    const auto move = protocol::ParsePoint(*answer);
    ASSERT_TRUE(move.has_value()) << *answer;
    ASSERT_TRUE(
        board.Put(*move, moving == &first ? protocol::Owner::Own : protocol::Owner::Opponent))
        << *answer << " after " << moves << " moves";
    ++moves;
    moving = moving == &first ? &second : &first;
    if (!board.HasRow() && !board.Full()) {
      moving->Send("TURN " + *answer);
    }
  }
  EXPECT_GE(moves, 9);
  // The game is over for both: the loser's brain refuses a further move.
  moving->Send("TURN " + protocol::FormatPoint(board.Stones().front().At));
  EXPECT_EQ(moving->Answer()->rfind("ERROR", 0), 0u);
  for (BrainProcess* brain : {&first, &second}) {
    brain->Send("END");
    EXPECT_EQ(brain->Exit(10s), 0);
  }
}

TEST(Brain, TheMoveInHandIsAnsweredWhenTheInputCloses) {
  BrainProcess brain({"brain", "--level", "3"});
  brain.SendRaw("START 15\nBEGIN\nTURN 0,0\n");
  brain.CloseInput();
  int moves = 0;
  while (const auto answer = brain.Answer(30s)) {
    moves += protocol::ParsePoint(*answer) ? 1 : 0;
  }
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(brain.Exit(10s), 0);
}

TEST(Brain, AboutNamesTheProgramAndItsBuild) {
  BrainProcess brain({"brain"});
  brain.Send("ABOUT");
  const std::string author = GORVEL_TEST_AUTHOR;
  EXPECT_EQ(brain.Answer(), "name=\"gorvel\", version=\"" GORVEL_TEST_VERSION "\", author=\"" +
                                (author.empty() ? "Gorvel developers" : author) +
                                "\", country=\"" GORVEL_TEST_COUNTRY "\"");
}

TEST(Brain, UnderAPbrainNameTheProgramIsTheBrain) {
  filetest::TempDir dir;
  const std::string link = dir.Path("pbrain-gorvel");
  std::filesystem::create_symlink(GORVEL_BINARY_DIR "/gorvel-cli", link);
  BrainProcess brain({"--level", "2"}, link);
  brain.Send("START 8");
  EXPECT_EQ(brain.Answer(), "OK");
  brain.Send("TURN 4,4");
  EXPECT_TRUE(protocol::ParsePoint(brain.Answer().value_or("")).has_value());
  brain.Send("END");
  EXPECT_EQ(brain.Exit(10s), 0);
}

} // namespace
