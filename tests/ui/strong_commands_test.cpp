// The strong opponent's menu items: the check item and the time a move, asked in seconds.

#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(StrongTimeCommand, AsksUntilTheAnswerIsATimeFromATenthToAMinute) {
  const struct {
    std::vector<std::string> Answers;
    int Ms;
    std::size_t Asked;
  } rows[] = {
      {{"2"}, 2000, 1},
      {{"0,5"}, 500, 1},
      {{"0.1"}, 100, 1},
      {{"60"}, 60000, 1},
      {{" 1,25 "}, 1250, 1},
      {{"0,09", "61", "abc", "", "1,5,"}, 1000, 6}, // each refused, then Cancel
      {{"-1", "3"}, 3000, 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Answers.front());
    fixture::Game g;
    for (const std::string& answer : row.Answers) {
      g.Host.InputAnswers.push_back(answer);
    }
    g.Form.StrongTimeItem.Click();
    EXPECT_EQ(g.Form.StrongTimeMs, row.Ms);
    ASSERT_EQ(g.Host.Events.size(), row.Asked);
    EXPECT_EQ(g.Host.Events[0].Text,
              " Время на ход |Введите время на ход в секундах (от 0,1 до 60)|1");
  }
}

TEST(StrongItem, ChecksAndLeavesTheLevelAlone) {
  fixture::Game g;
  const int level = g.Form.Level;
  EXPECT_EQ(g.Form.StrongItem.Caption(), "Сильный соперник");
  EXPECT_EQ(g.Form.StrongTimeItem.Caption(), "Время на ход...");
  g.Form.StrongItem.Click();
  EXPECT_TRUE(g.Form.StrongOpponent);
  EXPECT_TRUE(g.Form.StrongItem.Checked());
  EXPECT_EQ(g.Form.Level, level);
  g.Form.StrongItem.Click();
  EXPECT_FALSE(g.Form.StrongOpponent);
  EXPECT_FALSE(g.Form.StrongItem.Checked());
  EXPECT_EQ(g.Form.Level, level);
}

// The strong opponent's answer to a person's dot, with no window: the move is made and
// recorded like any, and only one.
TEST(StrongItem, AnswersThePersonsDot) {
  fixture::Game g(KindDots, 9, 5, true);
  g.Form.StrongItem.Click();
  g.Form.StrongTimeMs = 100;
  g.Form.BoardClick(4, 4, PlayerButton[1]);
  ASSERT_EQ(g.Form.MovesPlayed, 2);
  EXPECT_EQ(g.Form.Moves[1].Player, 2);
  EXPECT_EQ(g.Form.Player, 1);
  EXPECT_EQ(g.Form.CheckConsistency(), "");
  EXPECT_FALSE(g.Form.Thinking);
}
