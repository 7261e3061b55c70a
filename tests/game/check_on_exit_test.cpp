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

} // namespace
