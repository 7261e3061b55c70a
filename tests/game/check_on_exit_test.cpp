// The sanitizer build stops at the first move or take-back that leaves the game
// inconsistent, naming the operation and the fault.

#include "support/Fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(CheckOnExitDeathTest, EachOperationStopsOnAFault) {
#ifndef GORVEL_CHECK_MOVES
  GTEST_SKIP() << "only the sanitizer build checks every move";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* Operation;
    std::function<void(TForm1&)> Run;
  };
  const Case cases[] = {
      {"MakeMove", [](TForm1& f) { f.MakeMove(7, 7, PlayerButton[f.Player]); }},
      {"TakeBack", [](TForm1& f) { f.TakeBack(); }},
      {"StepBack", [](TForm1& f) { f.StepBack(); }},
      {"StepForward", [](TForm1& f) { f.StepForward(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Operation);
    fixture::Game g;
    g.Play({{3, 3, 1}, {4, 4, 2}, {5, 5, 1}});
    g.Form.StepBack();
    ASSERT_EQ(g.Consistency(), "");
    // Nothing the operations do mends this, and nothing outside a search may do it.
    g.Form.ChangeLogsInUse = 1;
    EXPECT_DEATH(c.Run(g.Form),
                 std::string(c.Operation) + " left the game inconsistent: 1 change logs in use");
  }
#endif
}

// A search checks every trial move against its own root: a mark slipped into the
// candidate maps in the middle of the computer's move stops it; and when the move is
// made, the root is forgotten, also after a search on worker copies.
TEST(CheckOnExitDeathTest, SearchStopsOnAMapFaultAndForgetsItsRoot) {
#ifndef GORVEL_CHECK_MOVES
  GTEST_SKIP() << "only the sanitizer build checks every move";
#else
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* Name;
    bool Exhaustive;
    int Threads; // with more than one, this engine makes no trial move of its own
  };
  for (const Case& c : {Case{"reference search", true, 1}, Case{"bounded search", false, 1},
                        Case{"bounded search on workers", false, 4}}) {
    SCOPED_TRACE(c.Name);
    const auto start = [&c](fixture::Game& g) {
      g.Play({{7, 7, 1}, {8, 8, 2}, {7, 9, 1}, {9, 8, 2}});
      g.Form.SetLevel(2);
      g.Form.Search.Exhaustive = c.Exhaustive;
      g.Form.Search.Threads = c.Threads;
      ASSERT_EQ(g.Consistency(), "");
    };
    if (c.Threads == 1) {
      fixture::Game g;
      start(g);
      bool slipped = false;
      g.Host.ProcessMessagesHook = [&g, &slipped] {
        if (!slipped && g.Form.ChangeLogsInUse == 1) {
          ++g.Form.WideMap[g.Form.CellIndex(0, 0)];
          slipped = true;
        }
      };
      EXPECT_DEATH(g.Form.ComputerMove(), "left the game inconsistent: candidate maps on cell 0 ");
    }
    fixture::Game g;
    start(g);
    g.Form.ComputerMove();
    EXPECT_EQ(g.Form.MovesPlayed, 5);
    EXPECT_FALSE(g.Form.Search.MapsSnapshot.Taken);
  }
#endif
}

} // namespace
