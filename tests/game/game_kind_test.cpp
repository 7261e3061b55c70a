// A game of a kind the program does not know stops the checked build at the first
// thing that depends on the kind, rather than being played by some other kind's rules.

#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(GameKindDeathTest, UnknownKindStopsAtOnce) {
#ifndef GORVEL_CHECK_MOVES
  GTEST_SKIP() << "only the checked build stops on an unknown kind";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* Operation;
    std::function<void(TForm1&)> Run;
  };
  const Case cases[] = {
      {"a dot placed", [](TForm1& f) { f.BoardClick(8, 8, PlayerButton[f.Player]); }},
      {"a trial move",
       [](TForm1& f) {
         f.Thinking = true;
         f.MakeMove(8, 8, PlayerButton[f.Player]);
       }},
      {"the end of the game asked", [](TForm1& f) { (void)f.GameOver(); }},
      {"the computer's move", [](TForm1& f) { f.ComputerMove(); }},
      {"a step back", [](TForm1& f) { f.StepBack(); }},
      {"the save dialog", [](TForm1& f) { f.N11Click(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Operation);
    fixture::Game g;
    g.Play({{7, 7, 1}, {7, 8, 2}, {6, 7, 1}});
    g.Form.GameKind = KindCount;
    EXPECT_DEATH(c.Run(g.Form), "unknown game kind 2");
  }
#endif
}

} // namespace
