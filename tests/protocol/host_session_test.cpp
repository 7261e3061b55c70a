// The host's side of the protocol, as text: which command asks for a move, and what each
// answer of an engine means, the faults among them.

#include "protocol/Host.h"

#include <gtest/gtest.h>

namespace {

using protocol::AnswerKind;
using protocol::EngineClient;
using protocol::Owner;
using protocol::Point;
using protocol::Position;
using Event = EngineClient::Event;

// A line that misses the exact form of its keyword falls to Other with the whole line as Text, so
// "SUGGEST 3" keeps its keyword, while a recognised MESSAGE or ERROR gives only what follows the
// word. Spaces round a coordinate and lower-case "ok" are accepted.
TEST(ParseAnswer, EveryKindOfLine) {
  const struct {
    const char* Line;
    AnswerKind Kind;
    Point At;
    const char* Text;
  } cases[] = {
      {"7,8", AnswerKind::Move, {7, 8}, ""},
      {" 10 , 0 ", AnswerKind::Move, {10, 0}, ""},
      {"OK", AnswerKind::Ok, {}, ""},
      {"ok", AnswerKind::Ok, {}, ""},
      {"MESSAGE depth 4 eval 12", AnswerKind::Message, {}, "depth 4 eval 12"},
      {"DEBUG x", AnswerKind::Debug, {}, "x"},
      {"ERROR no such size", AnswerKind::Error, {}, "no such size"},
      {"UNKNOWN RECTSTART", AnswerKind::Unknown, {}, "RECTSTART"},
      {"SUGGEST 3,4", AnswerKind::Suggest, {3, 4}, ""},
      {"SUGGEST 3", AnswerKind::Other, {}, "SUGGEST 3"},
      {"OK then", AnswerKind::Other, {}, "OK then"},
      {"7,8,1", AnswerKind::Other, {}, "7,8,1"},
      {"7;8", AnswerKind::Other, {}, "7;8"},
      {"hello", AnswerKind::Other, {}, "hello"},
      {"MESSAGES", AnswerKind::Other, {}, "MESSAGES"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Line);
    const protocol::Answer answer = protocol::ParseAnswer(test.Line);
    EXPECT_EQ(answer.Kind, test.Kind);
    EXPECT_EQ(answer.At, test.At);
    EXPECT_EQ(answer.Text, test.Text);
  }
}

// Stones go in by the order of the list, and that order matters: the tests expect BOARD to repeat
// it. A refused Put is reported with EXPECT because ASSERT cannot be used in a function that
// returns a value.
Position With(int size, const std::vector<protocol::Stone>& stones) {
  Position position(size);
  for (const protocol::Stone& stone : stones) {
    EXPECT_TRUE(position.Put(stone.At, stone.Who));
  }
  return position;
}

// One client is carried through the whole game, so each expected command depends on the stones
// that the earlier commands and answers left it believing the engine holds.
TEST(EngineClient, AGameByBeginTurnAndBoard) {
  EngineClient client;
  EXPECT_EQ(client.StartGame(15, {{"timeout_turn", "1000"}, {"rule", "0"}}),
            (std::vector<std::string>{"START 15", "INFO timeout_turn 1000", "INFO rule 0"}));
  EXPECT_EQ(client.Waiting(), EngineClient::Expecting::StartOk);
  // A DEBUG line does not use up the wait for OK; the OK after it still gives Ready.
  EXPECT_EQ(client.Take("DEBUG starting").What, Event::None);
  EXPECT_EQ(client.Take("OK").What, Event::Ready);
  EXPECT_EQ(client.Size(), 15);

  // The engine begins.
  EXPECT_EQ(client.AskMove(Position(15)), std::vector<std::string>{"BEGIN"});
  // A message during thinking leaves the request for a move open, so the 7,7 that follows counts
  // as the answer.
  const Event message = client.Take("MESSAGE thinking");
  EXPECT_EQ(message.What, Event::Message);
  EXPECT_EQ(message.Text, "thinking");
  const Event moved = client.Take("7,7");
  EXPECT_EQ(moved.What, Event::Moved);
  EXPECT_EQ(moved.At, (Point{7, 7}));

  // The person answers: one stone more than the engine knows.
  Position now = With(15, {{{7, 7}, Owner::Own}, {{8, 8}, Owner::Opponent}});
  EXPECT_EQ(client.AskMove(now), std::vector<std::string>{"TURN 8,8"});
  EXPECT_EQ(client.Take("6,6").What, Event::Moved);

  // A take-back of both: what the engine knows is no longer the position.
  now = With(15, {{{7, 7}, Owner::Own}, {{9, 9}, Owner::Opponent}});
  // The engine holds 7,7 8,8 6,6, and the second stone now differs, so one TURN cannot bring it up
  // to date and the whole board is sent, 1 marking its own stones and 2 the opponent's.
  EXPECT_EQ(client.AskMove(now), (std::vector<std::string>{"BOARD", "7,7,1", "9,9,2", "DONE"}));
  EXPECT_EQ(client.Take("5,5").What, Event::Moved);
  // Nor after a stone of the engine's own side placed by hand.
  now = With(15, {{{7, 7}, Owner::Own},
                  {{9, 9}, Owner::Opponent},
                  {{5, 5}, Owner::Own},
                  {{1, 1}, Owner::Own}});
  // This is again just one stone more than the engine knows, but the stone is the engine's own,
  // and TURN can only tell of an opponent's.
  EXPECT_EQ(client.AskMove(now),
            (std::vector<std::string>{"BOARD", "7,7,1", "9,9,2", "5,5,1", "1,1,1", "DONE"}));
}

TEST(EngineClient, ABoardAfterALoadBeforeTheFirstMove) {
  EngineClient client;
  client.StartGame(10, {});
  client.Take("OK");
  const Position loaded = With(10, {{{1, 2}, Owner::Opponent}});
  // One opponent's stone on a board the engine believes empty is still a single step, so TURN is
  // enough even though no BEGIN came first.
  EXPECT_EQ(client.AskMove(loaded), (std::vector<std::string>{"TURN 1,2"}));
  client.Take("2,2");
  const Position other = With(10, {{{3, 3}, Owner::Opponent}});
  // The engine now holds 1,2 and its own 2,2, neither of which is in this position, so it needs a
  // full BOARD.
  EXPECT_EQ(client.AskMove(other), (std::vector<std::string>{"BOARD", "3,3,2", "DONE"}));
}

TEST(EngineClient, FaultsOfTheEngine) {
  // Stones of both sides stand here, so that a move onto either is seen as occupied. With size 9
  // the coordinates run from 0 to 8, which puts 9,0 just over the edge; -1,2 still reads as a
  // point and is faulted for its place, not as an unreadable answer.
  const Position asked =
      With(9, {{{4, 4}, Owner::Opponent}, {{3, 3}, Owner::Own}, {{5, 5}, Owner::Opponent}});
  const struct {
    const char* Line;
    const char* Fault;
  } cases[] = {
      {"5,5", "ход на занятую клетку 5,5"},
      {"3,3", "ход на занятую клетку 3,3"},
      {"9,0", "ход за край доски 9,0"},
      {"-1,2", "ход за край доски -1,2"},
      {"ERROR cannot", "отказ ходить: ERROR cannot"},
      {"UNKNOWN TURN", "отказ ходить: UNKNOWN TURN"},
      {"banana", "непонятный ответ \"banana\""},
      {"1,2,3", "непонятный ответ \"1,2,3\""},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.Line);
    // Each line needs a new client, because the fault before it ends the game.
    EngineClient client;
    client.StartGame(9, {});
    ASSERT_EQ(client.Take("OK").What, Event::Ready);
    client.AskMove(asked);
    const Event event = client.Take(test.Line);
    EXPECT_EQ(event.What, Event::Fault);
    EXPECT_EQ(event.Text, test.Fault);
    EXPECT_EQ(client.Waiting(), EngineClient::Expecting::Nothing);
    // What the engine knew is lost with it: the next game starts anew.
    EXPECT_FALSE(client.Started());
  }
}

TEST(EngineClient, AnswersOutOfTurn) {
  EngineClient client;
  client.StartGame(12, {});
  const Event refused = client.Take("ERROR size");
  EXPECT_EQ(refused.What, Event::Fault);
  EXPECT_EQ(refused.Text, "отказ начать партию: ERROR size");

  // The same client can start again after a refused START.
  client.StartGame(12, {});
  client.Take("OK");
  // A move nobody asked for is a fault; an ERROR about an INFO is only shown.
  const Event info = client.Take("ERROR max_memory too small");
  // The same word ERROR that was a fault while START was pending is only a message once nothing is
  // awaited.
  EXPECT_EQ(info.What, Event::Message);
  // A spare OK is passed over and leaves the game running.
  EXPECT_EQ(client.Take("OK").What, Event::None);
  const Event unasked = client.Take("3,3");
  EXPECT_EQ(unasked.What, Event::Fault);
  EXPECT_EQ(unasked.Text, "ход 3,3, о котором не просили");
}

} // namespace
