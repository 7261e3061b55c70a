// gorvel-cli brain as a manager drives it: scripted sessions over pipes with every line
// end, a whole game of the program against itself, END at once, and the pbrain- name.

#include "BrainProcess.h"
#include "protocol/Brain.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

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
    // A corner far from the stones, which a level never answers with: the cell is free.
    {"TURN 11,11", {"MOVE"}},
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
  // The strong engine against the computer of level 3.
  BrainProcess first({"brain"});
  BrainProcess second({"brain", "--level", "3", "--threads", "1"});
  for (BrainProcess* brain : {&first, &second}) {
    brain->Send("START 10");
    EXPECT_EQ(brain->Answer(), "OK");
    brain->Send("INFO timeout_turn 100");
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

// A position in the middle of a game on 20 lines, the brain to move.
void SendMiddleGame(BrainProcess& brain) {
  brain.Send("BOARD");
  for (const char* stone : {"9,9,2", "10,10,1", "10,9,2", "8,9,1", "11,8,2", "9,10,1", "11,10,2",
                            "12,7,1", "8,10,2", "11,9,1", "12,11,2"}) {
    brain.Send(stone);
  }
  brain.Send("DONE");
}

// END stops a long search at once: the time from sending it to the brain's end, in three
// tries (a loaded machine may delay one), must once be within 100 ms.
TEST(Brain, EndInTheMiddleOfASearchExitsAtOnce) {
  std::chrono::milliseconds best{60000};
  for (int attempt = 0; attempt < 3 && best > 100ms; ++attempt) {
    BrainProcess brain({"brain"});
    brain.Send("START 20");
    ASSERT_EQ(brain.Answer(), "OK");
    brain.Send("INFO timeout_turn 60000");
    SendMiddleGame(brain);
    // Thinking: its first depths are reported, and no move comes yet.
    const auto message = brain.Line(10s);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->rfind("MESSAGE depth ", 0), 0u) << *message;
    std::this_thread::sleep_for(200ms);
    const auto sent = std::chrono::steady_clock::now();
    brain.Send("END");
    EXPECT_EQ(brain.Exit(10s), 0);
    best = std::min(best, std::chrono::duration_cast<std::chrono::milliseconds>(
                              std::chrono::steady_clock::now() - sent));
  }
  EXPECT_LE(best.count(), 100);
}

// The strong engine answers within the turn time the manager gives (a generous bound:
// this is about the time being honoured, not about speed), and tells how it thinks.
TEST(Brain, TheStrongEngineMovesWithinTheTurnTimeAndReports) {
  BrainProcess brain({"brain"});
  brain.Send("START 20");
  ASSERT_EQ(brain.Answer(), "OK");
  brain.Send("INFO timeout_turn 300");
  brain.Send("INFO timeout_match 0");
  protocol::Position board(20);
  for (const std::string stone : {"9,9", "3,3", "15,15"}) {
    const auto sent = std::chrono::steady_clock::now();
    brain.Send("TURN " + stone);
    board.Put(*protocol::ParsePoint(stone), protocol::Owner::Opponent);
    bool reported = false;
    std::optional<std::string> line;
    while ((line = brain.Line(10s)) && line->rfind("MESSAGE", 0) == 0) {
      // "MESSAGE depth 3 eval +12 nodes 456 line 10,10 9,10 10,11"
      reported = reported || (line->find("depth ") != std::string::npos &&
                              line->find(" eval ") != std::string::npos &&
                              line->find(" line ") != std::string::npos);
    }
    const auto took = std::chrono::steady_clock::now() - sent;
    ASSERT_TRUE(line.has_value());
    const auto move = protocol::ParsePoint(*line);
    ASSERT_TRUE(move.has_value()) << *line;
    EXPECT_TRUE(board.Put(*move, protocol::Owner::Own));
    EXPECT_TRUE(reported);
    EXPECT_LT(took, 300ms + 2s);
  }
  brain.Send("END");
  EXPECT_EQ(brain.Exit(10s), 0);
}

// max_node and thread_num bind the strong engine: on one thread a node budget makes the
// move a function of the position alone, whatever the clock.
TEST(Brain, ANodeBudgetOnOneThreadGivesTheSameMoveEveryTime) {
  std::vector<std::string> moves;
  for (int run = 0; run < 2; ++run) {
    BrainProcess brain({"brain"});
    brain.Send("START 20");
    ASSERT_EQ(brain.Answer(), "OK");
    brain.Send("INFO max_node 30000");
    brain.Send("INFO thread_num 1");
    brain.Send(run == 0 ? "INFO timeout_turn 5000" : "INFO timeout_turn 100000");
    SendMiddleGame(brain);
    const auto move = brain.Answer(30s);
    ASSERT_TRUE(move.has_value());
    ASSERT_TRUE(protocol::ParsePoint(*move).has_value()) << *move;
    moves.push_back(*move);
  }
  EXPECT_EQ(moves[0], moves[1]);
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
