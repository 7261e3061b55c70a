// The strong opponent in the window: switched on from the game menu it answers the
// person's dots within its time, shows its progress, stops on Esc with no move, and
// gives the answers back to the level when switched off.

#include "GuiFixture.h"

#include <gtest/gtest.h>

#include <chrono>

using gui::Window;

TEST(StrongOpponent, AnswersStopsAndHandsBackToTheLevel) {
  Window w;
  ASSERT_TRUE(w.Active);
  gui::ModalWatcher watcher;
  QAction* item = w.Action(w.Form.StrongItem);
  ASSERT_NE(item, nullptr);
  ASSERT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
  item->trigger();
  EXPECT_TRUE(w.Form.StrongOpponent);
  EXPECT_TRUE(item->isChecked());
  w.Form.StrongTimeMs = 1000;
  const int level = w.Form.Level;

  // An answer within its time, generously bounded for a loaded machine.
  const auto start = std::chrono::steady_clock::now();
  bool progressShown = false;
  {
    gui::DuringSearch during(w.Form, [&] {
      progressShown = progressShown || w.StatusText().rfind(" Глубина ", 0) == 0;
    });
    w.Click(7, 7);
  }
  const auto took = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(w.Form.MovesPlayed, 2);
  EXPECT_EQ(w.Form.Moves[1].Player, 2);
  EXPECT_LT(took, std::chrono::seconds(10));
  EXPECT_TRUE(progressShown) << "the status bar never showed the search";
  EXPECT_TRUE(watcher.Messages.empty());

  // Esc once the search has shown its progress: no move, the position as it was.
  std::vector<std::uint8_t> expected = w.Form.Board;
  expected[w.Form.CellIndex(9, 9)] = 1;
  w.Form.StrongTimeMs = 60000;
  bool sent = false;
  std::chrono::steady_clock::time_point sentAt;
  {
    gui::DuringSearch during(w.Form, [&] {
      if (!sent && w.StatusText().rfind(" Глубина ", 0) == 0) {
        sent = true;
        sentAt = std::chrono::steady_clock::now();
        w.Key(Qt::Key_Escape);
      }
    });
    w.Click(9, 9);
  }
  ASSERT_TRUE(sent);
  EXPECT_LT(std::chrono::steady_clock::now() - sentAt, std::chrono::seconds(5))
      << "the stop did not end the search";
  EXPECT_EQ(watcher.Messages, std::vector<std::string>{"Ход не сделан"});
  EXPECT_EQ(w.Form.MovesPlayed, 3);
  EXPECT_EQ(w.Form.Board, expected);
  EXPECT_EQ(w.Form.CheckConsistency(), "");
  EXPECT_TRUE(w.Action(w.Form.N1)->isEnabled());
  EXPECT_FALSE(w.Action(w.Form.N19)->isEnabled());

  // Off again: the level answers, at the level it had.
  item->trigger();
  EXPECT_FALSE(w.Form.StrongOpponent);
  EXPECT_FALSE(item->isChecked());
  w.Action(w.Form.N25)->trigger(); // "Походить": the level's move for player 2
  EXPECT_EQ(w.Form.MovesPlayed, 4);
  EXPECT_EQ(w.Form.Level, level);
}
