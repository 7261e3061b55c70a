// The window hosting real programs as its opponent through QProcess: gorvel-cli's own
// brain for a whole game, and stand-in engines that hang, crash, answer garbage, play a
// taken cell, end, or never start. Each fault gives its message and leaves the game.

#include "GuiFixture.h"
#include "record/file_test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Links under the names the window is given, in a folder of their own.
struct Engines {
  std::string Link(const std::string& name, const std::string& target) {
    const std::string path = Dir.Path(name);
    std::filesystem::create_symlink(target, path);
    return path;
  }
  filetest::TempDir Dir;
};

void NewFiveInARow(TForm1& form, int lines) {
  form.LoadPositionData("!Gorvel v0.1\r\nLines=5\r\nBoardSize=" + std::to_string(lines - 1) +
                            "\r\n#Человек - Программа\r\n",
                        "new.krn");
}

bool WaitNotWaiting(TForm1& form, int ms) {
  return QTest::qWaitFor([&] { return !form.HostedEngine().Waiting(); }, ms);
}

TEST(EngineHost, AWholeGameAgainstTheProgramsOwnBrain) {
  gui::Window window;
  ASSERT_TRUE(window.Active);
  gui::ModalWatcher watcher;
  Engines engines;
  TForm1& form = window.Form;
  NewFiveInARow(form, 10);
  // Short moves, and patience for a loaded machine: this game is about the whole game.
  form.StrongTimeMs = 200;
  form.HostedEngine().ToleranceMs = 60000;
  form.HostedEngine().Choose(engines.Link("pbrain-gorvel", GORVEL_BINARY_DIR "/gorvel-cli"));
  ASSERT_TRUE(form.VsComputer);
  // The program begins; the person answers on the first free cell, row by row, with
  // real clicks, until the game ends.
  form.N25Click();
  int moves = 0;
  while (!form.GameOver() && moves < 100) {
    ASSERT_TRUE(WaitNotWaiting(form, 70000)) << "no answer after " << moves << " moves";
    ASSERT_TRUE(watcher.Messages.empty() || form.GameOver()) << watcher.Messages.front();
    if (form.GameOver()) {
      break;
    }
    ASSERT_EQ(form.Player, 2);
    ++moves;
    int cell = 0;
    while (form.Board[static_cast<std::size_t>(cell)] != 0) {
      ++cell;
    }
    const int before = form.MovesPlayed;
    window.Click(cell / 10, cell % 10, Qt::RightButton);
    ASSERT_EQ(form.MovesPlayed, before + 1);
    ++moves;
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.Messages.empty(); }, 5000));
  EXPECT_TRUE(form.GameOver());
  EXPECT_EQ(watcher.Messages, std::vector<std::string>{" Игра окончена"});
  // The brain made the row: a person who fills rows from the corner does not win.
  EXPECT_EQ(form.UserInfo.Score[1], 1);
  EXPECT_EQ(form.CheckConsistency(), "");
  EXPECT_TRUE(window.Action(form.N1)->isEnabled());
}

TEST(EngineHost, EveryMisbehavingProgramIsStoppedAndTheGameKept) {
  gui::Window window;
  ASSERT_TRUE(window.Active);
  gui::ModalWatcher watcher;
  Engines engines;
  // A file that is there but is no program.
  std::ofstream(engines.Dir.Path("pbrain-text")) << "not a program\n";
  struct Case {
    std::string Name;
    std::string Path;
    std::string What;
  };
  const std::vector<Case> cases = {
      {"pbrain-hang", engines.Link("pbrain-hang", GORVEL_STANDIN_ENGINE),
       "не ответила ходом за 0,7 с"},
      {"pbrain-crash", engines.Link("pbrain-crash", GORVEL_STANDIN_ENGINE),
       "завершилась сигналом 11"},
      {"pbrain-garbage", engines.Link("pbrain-garbage", GORVEL_STANDIN_ENGINE),
       "непонятный ответ \"bananas\""},
      {"pbrain-taken", engines.Link("pbrain-taken", GORVEL_STANDIN_ENGINE),
       "ход на занятую клетку 4,4"},
      {"pbrain-exit", engines.Link("pbrain-exit", GORVEL_STANDIN_ENGINE),
       "завершилась сама, код 3"},
      {"pbrain-text", engines.Dir.Path("pbrain-text"), "не запускается"},
      {"pbrain-none", engines.Dir.Path("pbrain-none"), "не запускается"},
  };
  TForm1& form = window.Form;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.Name);
    NewFiveInARow(form, 9);
    form.HostedEngine().Choose(test.Path);
    form.StrongTimeMs = 200;
    form.HostedEngine().ToleranceMs = 500;
    watcher.Messages.clear();
    // The person's move, then the program's turn.
    window.Click(4, 4);
    ASSERT_EQ(form.MovesPlayed, 1);
    const std::vector<std::uint8_t> board = form.Board;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watcher.Messages.empty(); }, 15000));
    ASSERT_EQ(watcher.Messages.size(), 1u);
    const std::string& message = watcher.Messages[0];
    EXPECT_EQ(message.rfind("Программа-соперник «" + test.Name + "» остановлена: " + test.What, 0),
              0u)
        << message;
    EXPECT_NE(message.find("Партия осталась как была"), std::string::npos) << message;
    EXPECT_EQ(form.Board, board);
    EXPECT_EQ(form.MovesPlayed, 1);
    EXPECT_EQ(form.Player, 2);
    EXPECT_FALSE(form.HostedEngine().Waiting());
    EXPECT_TRUE(window.Action(form.N1)->isEnabled());
    EXPECT_EQ(form.CheckConsistency(), "");
    if (test.Path.find("none") == std::string::npos &&
        test.Path.find("text") == std::string::npos) {
      // What it wrote to its standard error is kept.
      EXPECT_EQ(form.HostedEngine().ErrorOutput(),
                "stand-in engine: " + test.Name.substr(7) + "\n");
    }
  }
}

} // namespace
