// Scripted sessions of the brain's side of the protocol: each step is a command line,
// what the brain answers at once, and, where it is to move, the move the search gives
// and the answer that makes.

#include "protocol/Brain.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using protocol::BrainSession;
using protocol::Owner;
using protocol::Point;

// One exchange with the session. Move stays empty where the brain must not think, and Played is
// then not looked at. Out is compared exactly, so an empty list means that the command must pass
// in silence.
struct Step {
  std::string In;
  std::vector<std::string> Out; // the answers at once
  std::optional<Point> Move;    // the brain is to move, and plays this
  std::string Played;           // the answer to the move
};

BrainSession NewSession() {
  return BrainSession({"gorvel", "1.2", "Someone", "Somewhere"});
}

// Passes each command to Handle and stands in for the search: where a reply asks to think, the
// scripted move goes to Play. Later steps rely on the stones left by earlier ones, across scripts
// too if they share a session.
void RunScript(BrainSession& session, const std::vector<Step>& script) {
  for (const Step& step : script) {
    SCOPED_TRACE(step.In);
    const protocol::Reply reply = session.Handle(step.In);
    EXPECT_EQ(reply.Lines, step.Out);
    // No step may end the session, so END cannot stand in a script and is checked by itself.
    EXPECT_FALSE(reply.End);
    EXPECT_EQ(reply.Think, step.Move.has_value());
    // Plays only if both sides agree, so a wrong Think fails above without a move being played out
    // of turn.
    if (step.Move && reply.Think) {
      EXPECT_EQ(session.Play(*step.Move), step.Played);
    }
  }
}

// A picture of the board, row 0 first: x the brain's stones, o the opponent's.
std::string Picture(const protocol::Position& position) {
  std::string text;
  for (int y = 0; y < position.Size(); ++y) {
    for (int x = 0; x < position.Size(); ++x) {
      const Owner who = position.At({x, y});
      text += who == Owner::Own ? 'x' : who == Owner::Opponent ? 'o' : '.';
    }
    // Each row ends in a slash, the last one too, while the pictures given to BoardOf have none at
    // the end; hence the "/" added in comparisons.
    text += '/';
  }
  return text;
}

// The BOARD command of a picture ("xo./..."), its stones row by row.
std::vector<Step> BoardOf(const std::string& picture) {
  // DONE is left out, as the callers look at its reply themselves. "xo./..." gives BOARD, "0,0,1"
  // and "1,0,2"; the size is not sent, so START must have set it to fit the picture.
  std::vector<Step> steps = {{"BOARD", {}, {}, {}}};
  int x = 0;
  int y = 0;
  for (const char ch : picture) {
    if (ch == '/') {
      ++y;
      x = 0;
      continue;
    }
    if (ch != '.') {
      steps.push_back(
          {std::to_string(x) + "," + std::to_string(y) + (ch == 'x' ? ",1" : ",2"), {}, {}, {}});
    }
    // Empty cells move x on too, otherwise the stones after them would slide to the left.
    ++x;
  }
  return steps;
}

// The brain's stones run from 7,7 to 11,7, five in a line, so the next TURN is refused although
// 0,4 would give the opponent five as well. The count of 4 shows that the refused stone was not
// set.
TEST(BrainSession, AWholeGameByBeginAndTurn) {
  BrainSession session = NewSession();
  RunScript(
      session,
      {
          {"START 15", {"OK"}, {}, {}},
          {"BEGIN", {}, Point{7, 7}, "7,7"},
          {"TURN 0,0", {}, Point{8, 7}, "8,7"},
          {"TURN 0,1", {}, Point{9, 7}, "9,7"},
          {"TURN 0,2", {}, Point{10, 7}, "10,7"},
          {"TURN 0,3", {}, Point{11, 7}, "11,7"},
          // The brain's row of five ends the game: no more moves.
          {"TURN 0,4", {"ERROR TURN: the game is over, a row of five is on the board"}, {}, {}},
      });
  EXPECT_EQ(session.Board().Count(Owner::Own), 5);
  EXPECT_EQ(session.Board().Count(Owner::Opponent), 4);
  EXPECT_EQ(session.Board().At({0, 4}), Owner::None);
}

TEST(BrainSession, BoardWithEitherPlayerFirst) {
  struct Case {
    const char* Picture;
    bool Think;
  };
  // The opponent may have as many stones as the brain or one more, here 2 to 2 and 3 to 2; 1 to 3
  // and 3 to 1 are refused.
  const Case cases[] = {
      // The brain began: as many stones each.
      {"...../.xo../..o../.x.../.....", true},
      // The opponent began: one stone more.
      {"...../.xo../..o../.x.o./.....", true},
      // The brain's turn cannot come with more stones of its own, or two fewer.
      {"...../.xo../..x../.x.../.....", false},
      {"...../.oo../..o../.x.../.....", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Picture);
    BrainSession session = NewSession();
    RunScript(session, {{"START 5", {"OK"}, {}, {}}});
    std::vector<Step> board = BoardOf(test.Picture);
    for (const Step& step : board) {
      EXPECT_TRUE(session.Handle(step.In).Lines.empty());
    }
    const protocol::Reply reply = session.Handle("DONE");
    EXPECT_EQ(reply.Think, test.Think);
    if (test.Think) {
      EXPECT_EQ(Picture(session.Board()), std::string(test.Picture) + "/");
      EXPECT_EQ(session.Play({4, 4}), "4,4");
      EXPECT_EQ(session.Board().At({4, 4}), Owner::Own);
    } else {
      ASSERT_EQ(reply.Lines.size(), 1u);
      // rfind with a position of 0 can match only at the start, so it tests for a prefix.
      EXPECT_EQ(reply.Lines[0].rfind("ERROR BOARD: not the brain's turn", 0), 0u);
      EXPECT_EQ(Picture(session.Board()), "...../...../...../...../...../");
    }
  }
}

TEST(BrainSession, BadBoardsChangeNothing) {
  const std::vector<std::vector<std::string>> boards = {
      {"1,1,1", "1,1,2"}, // a cell twice
      {"1,1,1", "5,1,2"}, // off the board
      {"1,1,3", "2,2,2"}, // a field of the continuous game
      {"1,1,1", "2,2,0"},
  };
  for (const auto& lines : boards) {
    BrainSession session = NewSession();
    // Puts one stone on the board before the bad BOARD, so that the last check can tell a kept
    // position from one that was cleared.
    RunScript(session, {{"START 5", {"OK"}, {}, {}}, {"BEGIN", {}, Point{2, 2}, "2,2"}});
    session.Handle("BOARD");
    for (const std::string& line : lines) {
      session.Handle(line);
    }
    const protocol::Reply reply = session.Handle("DONE");
    EXPECT_FALSE(reply.Think);
    ASSERT_EQ(reply.Lines.size(), 1u);
    EXPECT_EQ(reply.Lines[0].rfind("ERROR BOARD: ", 0), 0u) << reply.Lines[0];
    EXPECT_EQ(Picture(session.Board()), "...../...../..x../...../...../");
  }
}

TEST(BrainSession, ACommandInsideBoardRefusesTheBoardAndIsCarriedOut) {
  // ABOUT draws two answers, the error for the open BOARD and then its own. After that the session
  // is out of the board, so DONE is an unknown command, and BEGIN is accepted since the stone at
  // 1,1 was never set.
  BrainSession session = NewSession();
  RunScript(session,
            {{"START 6", {"OK"}, {}, {}},
             {"BOARD", {}, {}, {}},
             {"1,1,2", {}, {}, {}},
             {"ABOUT",
              {"ERROR BOARD: \"ABOUT\" before DONE",
               "name=\"gorvel\", version=\"1.2\", author=\"Someone\", country=\"Somewhere\""},
              {},
              {}},
             {"DONE", {"UNKNOWN command DONE"}, {}, {}},
             {"BEGIN", {}, Point{3, 3}, "3,3"}});
}

TEST(BrainSession, RestartAndTakeback) {
  BrainSession session = NewSession();
  // TAKEBACK removes a stone of either side, here the brain's 3,3 and then the opponent's 6,6.
  // What remains is 4,4 and 5,5, and the new TURN adds 6,4 and 2,2: four stones.
  RunScript(session, {
                         {"START 10", {"OK"}, {}, {}},
                         {"TURN 4,4", {}, Point{5, 5}, "5,5"},
                         {"TURN 6,6", {}, Point{3, 3}, "3,3"},
                         {"TAKEBACK 3,3", {"OK"}, {}, {}},
                         {"TAKEBACK 6,6", {"OK"}, {}, {}},
                         {"TAKEBACK 6,6", {"ERROR TAKEBACK 6,6: no stone there"}, {}, {}},
                         {"TAKEBACK 10,0", {"ERROR TAKEBACK 10,0: off the board"}, {}, {}},
                         // The opponent's other answer, on the position taken back.
                         {"TURN 6,4", {}, Point{2, 2}, "2,2"},
                     });
  EXPECT_EQ(session.Board().At({6, 6}), Owner::None);
  EXPECT_EQ(session.Board().At({3, 3}), Owner::None);
  EXPECT_EQ(session.Board().At({6, 4}), Owner::Opponent);
  EXPECT_EQ(session.Board().Stones().size(), 4u);
  // RESTART clears the stones but keeps the size of 10; BEGIN would be refused if a stone were
  // left.
  RunScript(session, {{"RESTART", {"OK"}, {}, {}}, {"BEGIN", {}, Point{5, 5}, "5,5"}});
  EXPECT_EQ(session.Board().Size(), 10);
  EXPECT_EQ(session.Board().Stones().size(), 1u);
}

TEST(BrainSession, IllegalAndOutOfTurnCommandsChangeNothing) {
  BrainSession session = NewSession();
  // Only START and the first TURN 3,3 change anything, so the final picture holds o at 3,3 and x
  // at 4,4. Whole numbers, even negative ones, are called off the board; text that is no number is
  // a fault of form.
  RunScript(session, {
                         {"BEGIN", {"ERROR no game: START comes first"}, {}, {}},
                         {"TURN 1,1", {"ERROR no game: START comes first"}, {}, {}},
                         {"RESTART", {"ERROR no game: START comes first"}, {}, {}},
                         {"TAKEBACK 1,1", {"ERROR no game: START comes first"}, {}, {}},
                         {"START 8", {"OK"}, {}, {}},
                         {"TURN 3,3", {}, Point{4, 4}, "4,4"},
                         {"TURN 4,4", {"ERROR TURN 4,4: the cell is taken"}, {}, {}},
                         {"TURN 3,3", {"ERROR TURN 3,3: the cell is taken"}, {}, {}},
                         {"TURN 8,1", {"ERROR TURN 8,1: off the board"}, {}, {}},
                         {"TURN -1,1", {"ERROR TURN -1,1: off the board"}, {}, {}},
                         {"TURN 1", {"ERROR TURN needs X,Y, not \"1\""}, {}, {}},
                         {"TURN a,b", {"ERROR TURN needs X,Y, not \"a,b\""}, {}, {}},
                         {"BEGIN", {"ERROR BEGIN on a board that is not empty"}, {}, {}},
                     });
  EXPECT_EQ(Picture(session.Board()),
            "......../......../......../...o..../....x.../......../......../......../");
}

TEST(BrainSession, UnknownCommandsAndEmptyLines) {
  BrainSession session = NewSession();
  // Blank lines bring no answer, and an unknown command is named without its arguments: "PLAY 1,1"
  // is answered with PLAY alone. SWAP2BOARD must not be mistaken for BOARD.
  RunScript(session, {
                         {"", {}, {}, {}},
                         {"   ", {}, {}, {}},
                         {"HELLO", {"UNKNOWN command HELLO"}, {}, {}},
                         {"PLAY 1,1", {"UNKNOWN command PLAY"}, {}, {}},
                         {"SWAP2BOARD", {"UNKNOWN command SWAP2BOARD"}, {}, {}},
                         // Names are taken in any case, as some managers write them.
                         {"start 7", {"OK"}, {}, {}},
                         {"  begin  ", {}, Point{3, 3}, "3,3"},
                     });
  EXPECT_TRUE(session.Handle("END").End);
}

TEST(BrainSession, FullBoardAndFinishedRows) {
  // Twelve stones of the brain and twelve of the opponent, no row of five; one cell free.
  const std::string nearlyFull = "xxxox/ooxxx/xxooo/xooxo/.ooox";
  {
    BrainSession session = NewSession();
    RunScript(session, {{"START 5", {"OK"}, {}, {}}});
    for (const Step& step : BoardOf(nearlyFull)) {
      session.Handle(step.In);
    }
    EXPECT_TRUE(session.Handle("DONE").Think);
    EXPECT_EQ(session.Play({0, 4}), "0,4");
    EXPECT_TRUE(session.Board().Full());
  }
  {
    // The opponent fills the last cell: nothing is left to play.
    BrainSession session = NewSession();
    RunScript(session, {{"START 5", {"OK"}, {}, {}}});
    std::string picture = nearlyFull;
    picture[1] = '.'; // a stone of the brain fewer: the opponent's turn came before
    for (const Step& step : BoardOf(picture)) {
      session.Handle(step.In);
    }
    EXPECT_TRUE(session.Handle("DONE").Think);
    EXPECT_EQ(session.Play({1, 0}), "1,0");
    // After 1,0 the only free cell is 0,4. The TURN is refused even so, as the brain would have no
    // cell to answer on, and the stone is not set.
    RunScript(session, {{"TURN 0,4", {"ERROR TURN: the board is full"}, {}, {}}});
    EXPECT_EQ(session.Board().At({0, 4}), Owner::None);
  }
  // Rows of five in every direction, of either player, and of six.
  const char* finished[] = {
      "ooooo/xx.../xx.../xx.../.....", "o..../o.x../o.x../o.x../o.x..",
      "o..../.ox../..ox./..xo./.x..o", "....o/..xo./..o../.oxx./o.x..",
      "xxxxx/oooo./o..../...../.....", "......./oooooo/xxxxx../......./......./......./.......",
  };
  // The first picture has six stones of the brain to five of the opponent, which is not the
  // brain's turn either; the expected answer shows that a finished row is reported first.
  for (const char* picture : finished) {
    SCOPED_TRACE(picture);
    BrainSession session = NewSession();
    // Taken from the first row, which must be full width; later rows may stop short, as "oooooo"
    // does on the board of 7.
    const int size = static_cast<int>(std::string(picture).find('/'));
    RunScript(session, {{"START " + std::to_string(size), {"OK"}, {}, {}}});
    for (const Step& step : BoardOf(picture)) {
      session.Handle(step.In);
    }
    const protocol::Reply reply = session.Handle("DONE");
    EXPECT_FALSE(reply.Think);
    EXPECT_EQ(reply.Lines, std::vector<std::string>{
                               "ERROR BOARD: the game is over, a row of five is on the board"});
    EXPECT_TRUE(session.Board().Stones().empty());
  }
  // Four in a row, however many, is no win.
  BrainSession session = NewSession();
  RunScript(session, {{"START 6", {"OK"}, {}, {}}});
  // Each player has five stones in one line with a gap after the fourth, so counting stones per
  // line instead of unbroken runs would end the game here.
  for (const Step& step : BoardOf("oooo.o/xxxx.x/....../....../....../......")) {
    session.Handle(step.In);
  }
  EXPECT_TRUE(session.Handle("DONE").Think);
}

TEST(BrainSession, SizesThatCannotBePlayed) {
  BrainSession session = NewSession();
  // The number is capped while it is read: 99999999999 is answered as 1000000, so a huge size
  // still ends in an ordinary refusal. A refused start creates no game, as the answer to BEGIN
  // shows.
  RunScript(
      session,
      {
          {"START 4", {"ERROR a board of 4 lines is not played: 5 to 64"}, {}, {}},
          {"START 65", {"ERROR a board of 65 lines is not played: 5 to 64"}, {}, {}},
          {"START 0", {"ERROR a board of 0 lines is not played: 5 to 64"}, {}, {}},
          {"START 99999999999", {"ERROR a board of 1000000 lines is not played: 5 to 64"}, {}, {}},
          {"START", {"ERROR START needs the board's size, not \"\""}, {}, {}},
          {"START 2x", {"ERROR START needs the board's size, not \"2x\""}, {}, {}},
          {"RECTSTART 15,20",
           {"ERROR a board of 15 x 20 is not played: only square boards"},
           {},
           {}},
          {"RECTSTART 70,70", {"ERROR a board of 70 lines is not played: 5 to 64"}, {}, {}},
          {"BEGIN", {"ERROR no game: START comes first"}, {}, {}},
          {"RECTSTART 20,20", {"OK"}, {}, {}},
          {"START 64", {"OK"}, {}, {}},
          {"TURN 63,63", {}, Point{0, 0}, "0,0"},
          // A refused START leaves the game that was.
          {"START 3", {"ERROR a board of 3 lines is not played: 5 to 64"}, {}, {}},
      });
  // The size and the two stones are those of the last accepted START; its corner 63,63 shows that
  // coordinates run from 0 to size - 1.
  EXPECT_EQ(session.Board().Size(), 64);
  EXPECT_EQ(session.Board().Stones().size(), 2u);
}

TEST(BrainSession, EveryInfoKey) {
  BrainSession session = NewSession();
  // Known keys are stored in silence, and an unknown one such as some_new_key is passed over in
  // silence. The folder's value is the whole rest of the line, so it may hold a space.
  RunScript(session, {
                         {"INFO timeout_turn 5000", {}, {}, {}},
                         {"INFO timeout_match 180000", {}, {}, {}},
                         {"INFO time_left 170000", {}, {}, {}},
                         {"INFO max_memory 83886080", {}, {}, {}},
                         {"INFO game_type 2", {}, {}, {}},
                         {"INFO rule 0", {}, {}, {}},
                         {"INFO folder /tmp/a folder", {}, {}, {}},
                         {"INFO max_depth 12", {}, {}, {}},
                         {"INFO max_node 100000", {}, {}, {}},
                         {"INFO thread_num 3", {}, {}, {}},
                         {"INFO evaluate 3,4", {}, {}, {}},
                         {"INFO some_new_key 1", {}, {}, {}},
                         {"INFO timeout_turn -5",
                          {"ERROR INFO timeout_turn needs a whole number from 0, not \"-5\""},
                          {},
                          {}},
                         {"INFO max_node lots",
                          {"ERROR INFO max_node needs a whole number from 0, not \"lots\""},
                          {},
                          {}},
                     });
  // A refused value leaves the one before it: TimeoutTurn is still 5000 after "-5", and MaxNode
  // still 100000 after "lots".
  const protocol::Settings& told = session.Info();
  EXPECT_EQ(told.TimeoutTurn, 5000);
  EXPECT_EQ(told.TimeoutMatch, 180000);
  EXPECT_EQ(told.TimeLeft, 170000);
  EXPECT_EQ(told.MaxMemory, 83886080);
  EXPECT_EQ(told.GameType, 2);
  EXPECT_EQ(told.Rule, 0);
  EXPECT_EQ(told.Folder, "/tmp/a folder");
  EXPECT_EQ(told.MaxDepth, 12);
  EXPECT_EQ(told.MaxNode, 100000u);
  EXPECT_EQ(told.ThreadNum, 3);
}

TEST(BrainSession, RulesOtherThanFreeStyleAreRefusedAtOnce) {
  // Rule numbers add up like flags: 5 = 1 + 4 is answered with both exact five and renju.
  const struct {
    const char* Rule;
    const char* Answer;
  } cases[] = {
      {"1", "ERROR rule 1 (exact five) is not played: only free-style rows of five (rule 0)"},
      {"2", "ERROR rule 2 (continuous game) is not played: only free-style rows of five (rule 0)"},
      {"4", "ERROR rule 4 (renju) is not played: only free-style rows of five (rule 0)"},
      {"8", "ERROR rule 8 (caro) is not played: only free-style rows of five (rule 0)"},
      {"5",
       "ERROR rule 5 (exact five, renju) is not played: only free-style rows of five (rule 0)"},
  };
  for (const auto& test : cases) {
    BrainSession session = NewSession();
    // The refusal comes at INFO and is repeated for BEGIN and TURN until rule 0 is set. The
    // refused TURN 7,7 leaves no stone, or the same TURN at the end would find the cell taken.
    RunScript(session, {{"START 15", {"OK"}, {}, {}},
                        {std::string("INFO rule ") + test.Rule, {test.Answer}, {}, {}},
                        {"BEGIN", {test.Answer}, {}, {}},
                        {"TURN 7,7", {test.Answer}, {}, {}},
                        {"INFO rule 0", {}, {}, {}},
                        {"TURN 7,7", {}, Point{8, 8}, "8,8"}});
  }
}

TEST(BrainSession, AboutNamesTheBrain) {
  BrainSession session = NewSession();
  RunScript(session,
            {{"ABOUT",
              {"name=\"gorvel\", version=\"1.2\", author=\"Someone\", country=\"Somewhere\""},
              {},
              {}}});
}

TEST(BrainSession, AMoveNotFoundUndoesItsCommand) {
  BrainSession session = NewSession();
  RunScript(session, {{"START 9", {"OK"}, {}, {}}, {"TURN 4,4", {}, Point{5, 5}, "5,5"}});
  // Think leaves the command waiting for one of two ends, Play with a move or Refuse without.
  // Refuse must also take the opponent's stone off the board again.
  ASSERT_TRUE(session.Handle("TURN 1,1").Think);
  EXPECT_EQ(session.Refuse("no move found"), "ERROR no move found");
  EXPECT_EQ(session.Board().At({1, 1}), Owner::None);
  // A move on a taken cell is no move either.
  ASSERT_TRUE(session.Handle("TURN 1,1").Think);
  // 4,4 holds the opponent's stone, so Play fails just as Refuse does and takes 1,1 back; the two
  // stones left are 4,4 and 5,5.
  EXPECT_EQ(session.Play({4, 4}), "ERROR no move found");
  EXPECT_EQ(session.Board().Stones().size(), 2u);
  RunScript(session, {{"TURN 1,1", {}, Point{2, 2}, "2,2"}});
}

TEST(ThinkingTime, TurnAndMatchTimes) {
  // In these cases -1 stands for a time that was not told.
  const auto with = [](std::int64_t turn, std::int64_t match, std::int64_t left) {
    protocol::Settings settings;
    settings.TimeoutTurn = turn;
    settings.TimeoutMatch = match;
    settings.TimeLeft = left;
    return settings;
  };
  // The expected values fit a margin of 30 plus a twentieth of the time, at most 500: 1000 - 80 =
  // 920, 5000 - 280 = 4720, 60000 - 500 = 59500. Match time is shared over a quarter of the empty
  // cells, kept between 8 and 40: 100 cells give 25, 225 give 40 and 20 give 8.
  const struct {
    protocol::Settings Told;
    int Empty;
    std::int64_t Expected;
  } cases[] = {
      // The turn time less its margin.
      {with(1000, -1, -1), 225, 920},
      {with(5000, 0, -1), 225, 4720},
      {with(60000, 0, 50000), 225, 59500},
      // At once.
      {with(0, 180000, 100000), 225, 1},
      // The match time left shared over the moves to come.
      {with(5000, 180000, 100000), 225, (100000 - 500) / 40},
      {with(30000, 180000, 8000), 400, (8000 - 430) / 40},
      {with(30000, 180000, 8000), 20, (8000 - 430) / 8},
      {with(-1, 100000, -1), 100, (100000 - 500) / 25},
      // Nearly out of time: still a move.
      {with(5000, 180000, 20), 225, 1},
      // Nothing told.
      {with(-1, -1, -1), 225, 4720},
  };
  // The smaller limit wins: 5000 a turn allows 4720, but 100000 left allows 99500 / 40 = 2487, so
  // 2487 is expected. With 20 left the margin eats up everything and the result is raised to 1. A
  // match time of 0 sets no match limit, so the 50000 left in the third case plays no part.
  for (const auto& test : cases) {
    EXPECT_EQ(protocol::ThinkingTime(test.Told, test.Empty), test.Expected)
        << test.Told.TimeoutTurn << " " << test.Told.TimeoutMatch << " " << test.Told.TimeLeft;
  }
}

} // namespace
