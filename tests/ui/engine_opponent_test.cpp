// Another program as the computer opponent, played by scripts of the headless backend:
// what it is told (START, INFO, BEGIN, TURN, BOARD after a load, a take-back or an edit),
// and every fault it can make, each leaving the game exactly as it was.

#include "support/Fixture.h"

#include <gtest/gtest.h>

namespace {

using headless::ScriptedProcess;

// A five-in-a-row game on 15 lines against the program at /opt/engines/pbrain-test, whose
// script answers START with OK and every request for a move with the next of Moves.
struct Hosted {
  explicit Hosted(int boardMax = 14, int lineLength = 5)
      : Game(KindLines, boardMax, lineLength, true) {
    Game.Host.ProcessSetup = [this](ScriptedProcess& process) {
      process.Script = [this](ScriptedProcess& self, const std::string& line) {
        if (line.rfind("START", 0) == 0) {
          self.Answer("OK");
        } else if (line == "BEGIN" || line.rfind("TURN", 0) == 0 || line == "DONE") {
          if (!Replies.empty()) {
            self.Answer(Replies.front());
            Replies.erase(Replies.begin());
          }
        }
      };
    };
    Game.Host.FileAnswers.push_back("/opt/engines/pbrain-test");
    Game.Form.ProgramOpponentClick();
  }
  ScriptedProcess& Program() { return *Game.Host.Processes.back(); }
  // The lines the program was sent from the index on.
  std::vector<std::string> SentFrom(std::size_t first) {
    const auto& received = Program().Received;
    return {received.begin() + static_cast<std::ptrdiff_t>(std::min(first, received.size())),
            received.end()};
  }
  std::vector<std::uint8_t> Board() const { return Game.Form.Board; }

  fixture::Game Game;
  std::vector<std::string> Replies;
};

const std::vector<std::string> Greeting = {"START 15",
                                           "INFO timeout_turn 1000",
                                           "INFO timeout_match 0",
                                           "INFO max_memory 536870912",
                                           "INFO game_type 0",
                                           "INFO rule 0",
                                           "INFO folder /tmp/gorvel-engine"};

std::vector<std::string> Then(std::vector<std::string> lines,
                              const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

TEST(EngineOpponent, TheChoiceStartsItInItsFolderWithNoArguments) {
  Hosted hosted;
  TForm1& form = hosted.Game.Form;
  EXPECT_TRUE(form.ProgramOpponentItem.Checked());
  EXPECT_TRUE(form.VsComputer);
  EXPECT_TRUE(hosted.Game.Host.Processes.empty()); // started only when a move is wanted
  form.N25Click();
  ScriptedProcess& program = hosted.Program();
  EXPECT_EQ(program.Program, "/opt/engines/pbrain-test");
  EXPECT_TRUE(program.Arguments.empty());
  EXPECT_EQ(program.Folder, "/opt/engines");
  EXPECT_EQ(program.Received, Greeting);
  EXPECT_EQ(program.TimeoutMs, 10000);
  program.Deliver();
  EXPECT_EQ(program.Received, Then(Greeting, {"BEGIN"}));
  // The window waits for the answer, its menus as during a search.
  EXPECT_TRUE(form.HostedEngine().Waiting());
  EXPECT_FALSE(form.N1.Enabled());
  EXPECT_TRUE(form.N19.Enabled());
  EXPECT_EQ(program.TimeoutMs, 4000);
  program.Answer("7,7");
  program.Deliver();
  EXPECT_FALSE(form.HostedEngine().Waiting());
  EXPECT_TRUE(form.N1.Enabled());
  EXPECT_FALSE(form.N19.Enabled());
  ASSERT_EQ(form.MovesPlayed, 1);
  EXPECT_EQ(hosted.Game.Cell(7, 7), 1);
  EXPECT_EQ(form.Player, 2);
}

TEST(EngineOpponent, TurnAfterAPersonsMoveAndBoardAfterATakeBackLoadOrEdit) {
  Hosted hosted;
  TForm1& form = hosted.Game.Form;
  hosted.Replies = {"7,7", "8,8", "6,6", "5,5", "4,4"};
  form.N25Click();
  hosted.Program().Deliver();
  // A person's move: the program knows the rest.
  form.BoardClick(7, 8, PlayerButton[form.Player]);
  EXPECT_EQ(hosted.SentFrom(Greeting.size() + 1), std::vector<std::string>{"TURN 8,7"});
  hosted.Program().Deliver();
  EXPECT_EQ(hosted.Game.Cell(8, 8), 1);

  // Back by a move and its answer: the position goes whole, the engine's stones as 1.
  form.N23Click();
  ASSERT_EQ(form.MovesPlayed, 1);
  std::size_t sent = hosted.Program().Received.size();
  form.BoardClick(0, 0, PlayerButton[form.Player]);
  EXPECT_EQ(hosted.SentFrom(sent), (std::vector<std::string>{"BOARD", "7,7,1", "0,0,2", "DONE"}));
  hosted.Program().Deliver();
  EXPECT_EQ(hosted.Game.Cell(6, 6), 1);

  // Two dots of the person placed in edit mode, then the computer's move asked for.
  form.N7Click();
  form.BoardClick(3, 10, PlayerButton[2]);
  form.BoardClick(3, 11, PlayerButton[2]);
  form.N7Click();
  ASSERT_EQ(form.Player, 1);
  sent = hosted.Program().Received.size();
  form.N25Click();
  EXPECT_EQ(hosted.SentFrom(sent), (std::vector<std::string>{"BOARD", "7,7,1", "0,0,2", "6,6,1",
                                                             "10,3,2", "11,3,2", "DONE"}));
  hosted.Program().Deliver();
  EXPECT_EQ(hosted.Game.Cell(5, 5), 1);

  // A loaded game of another size: a new game for the program, then the position.
  form.LoadPositionData(
      "!Gorvel v0.1\r\nLines=5\r\nBoardSize=9\r\n#a - b\r\n1:2,3\r\n2:5,5\r\n1:4,6\r\n", "a.krn");
  ASSERT_EQ(form.MovesPlayed, 3);
  sent = hosted.Program().Received.size();
  form.N25Click();
  hosted.Program().Deliver();
  EXPECT_EQ(hosted.SentFrom(sent),
            Then({"START 10"}, Then({Greeting.begin() + 1, Greeting.end()},
                                    {"BOARD", "3,2,2", "5,5,1", "6,4,2", "DONE"})));
  EXPECT_EQ(hosted.Game.Cell(4, 4), 2);
  EXPECT_EQ(form.MovesPlayed, 4);
  // One program all along.
  EXPECT_EQ(hosted.Game.Host.Processes.size(), 1u);
}

TEST(EngineOpponent, ANewGameOfTheSameSizeIsStartedAnew) {
  Hosted hosted;
  TForm1& form = hosted.Game.Form;
  hosted.Replies = {"7,7", "3,3"};
  form.N25Click();
  hosted.Program().Deliver();
  form.LoadPositionData("!Gorvel v0.1\r\nLines=5\r\nBoardSize=14\r\n#a - b\r\n", "a.krn");
  const std::size_t sent = hosted.Program().Received.size();
  form.N25Click();
  hosted.Program().Deliver();
  EXPECT_EQ(hosted.SentFrom(sent), Then(Greeting, {"BEGIN"}));
  EXPECT_EQ(hosted.Game.Cell(3, 3), 1);
}

// Each fault: the message names the program and what it did; the game is as it was, the
// program is told END, and the menus are back.
TEST(EngineOpponent, EveryFaultStopsItAndLeavesTheGame) {
  struct Case {
    const char* Name;
    std::function<void(Hosted&)> Misbehave;
    const char* Message;
  };
  const std::string head = "Программа-соперник «pbrain-test» остановлена: ";
  const std::string tail = ".\r\nПартия осталась как была";
  const std::vector<Case> cases = {
      {"taken cell",
       [](Hosted& h) {
         h.Program().Answer("7,7");
         h.Program().Deliver();
       },
       "ход на занятую клетку 7,7"},
      {"off the board",
       [](Hosted& h) {
         h.Program().Answer("15,2");
         h.Program().Deliver();
       },
       "ход за край доски 15,2"},
      {"garbage",
       [](Hosted& h) {
         h.Program().Answer("I resign");
         h.Program().Deliver();
       },
       "непонятный ответ \"I resign\""},
      {"refusal",
       [](Hosted& h) {
         h.Program().Answer("ERROR out of memory");
         h.Program().Deliver();
       },
       "отказ ходить: ERROR out of memory"},
      {"exit", [](Hosted& h) { h.Program().Exit(3, false); }, "завершилась сама, код 3"},
      {"crash", [](Hosted& h) { h.Program().Exit(11, true); }, "завершилась сигналом 11"},
      {"silence", [](Hosted& h) { h.Program().Expire(); }, "не ответила ходом за 4 с"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    Hosted hosted;
    TForm1& form = hosted.Game.Form;
    hosted.Replies = {"7,7"};
    form.N25Click();
    hosted.Program().Deliver();
    form.BoardClick(8, 8, PlayerButton[form.Player]);
    const auto board = hosted.Board();
    const int moves = form.MovesPlayed;
    ASSERT_TRUE(form.HostedEngine().Waiting());
    hosted.Game.Host.Messages.clear();
    test.Misbehave(hosted);
    EXPECT_EQ(hosted.Game.Host.Messages, std::vector<std::string>{head + test.Message + tail});
    EXPECT_EQ(hosted.Board(), board);
    EXPECT_EQ(form.MovesPlayed, moves);
    EXPECT_EQ(form.Player, 1);
    EXPECT_FALSE(form.HostedEngine().Waiting());
    EXPECT_TRUE(form.N1.Enabled());
    EXPECT_TRUE(form.N21.Enabled());
    EXPECT_FALSE(form.N19.Enabled());
    EXPECT_TRUE(hosted.Program().Stopped);
    EXPECT_EQ(hosted.Program().LastWords, "END\r\n");
    EXPECT_EQ(form.CheckConsistency(), "");
    // The person may move on; the next move asks a program started anew.
    hosted.Replies = {"0,0"};
    form.N25Click();
    EXPECT_EQ(hosted.Game.Host.Processes.size(), 2u);
    hosted.Program().Deliver();
    EXPECT_EQ(hosted.SentFrom(Greeting.size()),
              (std::vector<std::string>{"BOARD", "7,7,1", "8,8,2", "DONE"}));
    EXPECT_EQ(hosted.Game.Cell(0, 0), 1);
  }
}

TEST(EngineOpponent, AProgramThatNeverStartsOrNeverGreets) {
  for (const bool starts : {false, true}) {
    Hosted hosted;
    TForm1& form = hosted.Game.Form;
    hosted.Game.Host.ProcessSetup = [starts](ScriptedProcess& process) {
      if (!starts) {
        process.StartFailure = "No such file or directory";
      }
    };
    form.N25Click();
    if (starts) {
      EXPECT_EQ(hosted.Program().Received.front(), "START 15");
      EXPECT_EQ(hosted.Program().TimeoutMs, 10000);
      hosted.Program().Expire();
    }
    EXPECT_EQ(
        hosted.Game.Host.Messages,
        std::vector<std::string>{
            std::string("Программа-соперник «pbrain-test» остановлена: ") +
            (starts ? "не начала партию за 10 с" : "не запускается (No such file or directory)") +
            ".\r\nПартия осталась как была"});
    EXPECT_EQ(form.MovesPlayed, 0);
    EXPECT_TRUE(form.N1.Enabled());
    EXPECT_FALSE(form.HostedEngine().Waiting());
  }
}

TEST(EngineOpponent, StopEndsTheProgramWithNoMove) {
  Hosted hosted;
  TForm1& form = hosted.Game.Form;
  form.N25Click();
  ASSERT_TRUE(form.HostedEngine().Waiting());
  // The board is the program's to move on: a click changes nothing.
  form.image1MouseDown(0, form.Margin, form.Margin);
  EXPECT_EQ(form.MovesPlayed, 0);
  form.N19Click();
  EXPECT_EQ(hosted.Game.Host.Messages, std::vector<std::string>{"Ход не сделан"});
  EXPECT_EQ(hosted.Program().LastWords, "END\r\n");
  EXPECT_FALSE(form.HostedEngine().Waiting());
  EXPECT_TRUE(form.N1.Enabled());
  // An answer that comes after is not heard.
  hosted.Program().Answer("7,7");
  hosted.Program().Deliver();
  EXPECT_EQ(form.MovesPlayed, 0);
}

TEST(EngineOpponent, MessagesGoToTheStatusBarAndErrorsAreKept) {
  Hosted hosted;
  TForm1& form = hosted.Game.Form;
  form.N25Click();
  hosted.Program().OnErrorOutput("loading weights\n");
  hosted.Program().OnErrorOutput("done\n");
  hosted.Program().Answer("MESSAGE depth 5 eval +12");
  hosted.Program().Answer("DEBUG not shown");
  hosted.Program().Deliver();
  EXPECT_EQ(form.StatusBar1.SimpleText(), "pbrain-test: depth 5 eval +12");
  hosted.Game.Host.Messages.clear();
  form.ProgramErrorsClick();
  EXPECT_EQ(hosted.Game.Host.Messages,
            std::vector<std::string>{
                "Поток ошибок программы «pbrain-test»:\r\nloading weights\r\ndone\r\n"});
}

TEST(EngineOpponent, OnlyFiveInARowWithRowsOfFiveAndTheChoiceUndone) {
  {
    // Rows of six: the program is not asked.
    Hosted hosted(14, 6);
    hosted.Game.Form.N25Click();
    EXPECT_TRUE(hosted.Game.Host.Processes.empty());
    EXPECT_EQ(
        hosted.Game.Host.Messages,
        std::vector<std::string>{"Программа-соперник «pbrain-test» играет только пять в ряд, а "
                                 "в этой игре линия из 6.\r\nХод не сделан"});
    EXPECT_TRUE(hosted.Game.Form.N1.Enabled());
  }
  {
    // The dots game is the levels' whatever the choice.
    fixture::Game dots(KindDots, 15, 5, true);
    dots.Host.ProcessSetup = [](ScriptedProcess&) {};
    dots.Host.FileAnswers.push_back("/opt/engines/pbrain-test");
    dots.Form.ProgramOpponentClick();
    dots.Form.N25Click();
    EXPECT_TRUE(dots.Host.Processes.empty());
    EXPECT_EQ(dots.Form.MovesPlayed, 1);
  }
  Hosted hosted;
  TForm1& form = hosted.Game.Form;
  form.N25Click();
  // Clicked again, the choice is undone and the program ended; the level plays.
  form.ProgramOpponentClick();
  EXPECT_FALSE(form.ProgramOpponentItem.Checked());
  EXPECT_TRUE(hosted.Program().Stopped);
  EXPECT_TRUE(form.HostedEngine().Program().empty());
  form.N25Click();
  EXPECT_EQ(form.MovesPlayed, 1);
  EXPECT_EQ(hosted.Game.Host.Processes.size(), 1u);
}

} // namespace

namespace {

// The chosen program is remembered between runs, and giving it up is remembered too.
TEST(EngineOpponent, TheChoiceIsKeptByTheSettings) {
  headless::MemorySettings store;
  {
    headless::HeadlessPlatform host;
    host.SettingsStore = &store;
    TForm1 form(host);
    form.FormCreate();
    host.FileAnswers = {"/opt/engines/pbrain-test"};
    form.ProgramOpponentClick();
    EXPECT_TRUE(form.FormClose());
  }
  EXPECT_EQ(store.Values.at("game/engine"), "/opt/engines/pbrain-test");
  {
    headless::HeadlessPlatform host;
    host.SettingsStore = &store;
    TForm1 form(host);
    form.FormCreate();
    EXPECT_EQ(form.HostedEngine().Program(), "/opt/engines/pbrain-test");
    EXPECT_TRUE(form.ProgramOpponentItem.Checked());
    EXPECT_TRUE(host.Messages.empty());
    form.ProgramOpponentClick();
    EXPECT_TRUE(form.FormClose());
  }
  EXPECT_EQ(store.Values.at("game/engine"), "");
}

} // namespace

namespace {

// With the strong opponent on as well, the chosen program plays five-in-a-row.
TEST(EngineOpponent, TheProgramPlaysBeforeTheStrongOpponent) {
  Hosted hosted;
  TForm1& form = hosted.Game.Form;
  form.StrongItemClick();
  ASSERT_TRUE(form.StrongItem.Checked());
  hosted.Replies = {"7,7", "6,6"};
  form.N25Click();
  ASSERT_EQ(hosted.Game.Host.Processes.size(), 1u);
  hosted.Program().Deliver();
  EXPECT_EQ(hosted.Game.Cell(7, 7), 1);
  // The answer to a person's move too.
  form.BoardClick(0, 0, PlayerButton[form.Player]);
  hosted.Program().Deliver();
  EXPECT_EQ(hosted.Game.Cell(6, 6), 1);
  EXPECT_EQ(form.MovesPlayed, 3);
}

} // namespace
