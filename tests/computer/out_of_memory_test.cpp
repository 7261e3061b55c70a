// The computer's move when memory runs out in the middle of its search, on the calling
// thread (the progress text, the window's events) with or without workers running: no
// move, the message, and the position the search started from, with every worker
// stopped and joined before the error left the search.

#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

namespace {

TEST(SearchOutOfMemory, EndsWithNoMoveAndThePositionItStartedFrom) {
  struct Case {
    const char* Name;
    std::uint8_t Kind;
    int Threads;
    bool InPolls; // thrown where the window's events run, else from the root's observer
    int Fail;     // the call that throws
  };
  const Case cases[] = {
      {"DotsOneThreadDeepInTheSearch", KindDots, 1, true, 3},
      {"DotsOneThreadAtTheRoot", KindDots, 1, false, 2},
      {"DotsFourThreadsAtTheRoot", KindDots, 4, false, 2},
      {"DotsFourThreadsBetweenDecisions", KindDots, 4, true, 2},
      {"LinesOneThreadDeepInTheSearch", KindLines, 1, true, 4},
      {"LinesFourThreadsAtTheRoot", KindLines, 4, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fixture::Game g(c.Kind, 15);
    g.Form.SetLevel(4);
    g.Play({{7, 7, 1}, {7, 8, 2}, {8, 7, 1}, {8, 8, 2}, {6, 6, 1}, {9, 9, 2}});
    g.Form.Search.Threads = c.Threads;
    const fixture::Position before = fixture::TakePosition(g.Form);
    int calls = 0;
    bool thrown = false;
    const auto fail = [&] {
      if (++calls == c.Fail) {
        thrown = true;
        throw std::bad_alloc();
      }
    };
    if (c.InPolls) {
      g.Host.ProcessMessagesHook = fail;
    } else {
      g.Form.RootValueObserver = [&](std::uint16_t, std::int64_t) { fail(); };
    }
    g.Form.ComputerMove();
    g.Host.ProcessMessagesHook = nullptr;
    g.Form.RootValueObserver = nullptr;
    ASSERT_TRUE(thrown);
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{"Недостаточно памяти"});
    EXPECT_EQ(fixture::TakePosition(g.Form), before)
        << fixture::Diff(before, fixture::TakePosition(g.Form));
    EXPECT_EQ(g.Form.MovesRecorded, g.Form.MovesPlayed);
    EXPECT_FALSE(g.Form.Thinking);
    EXPECT_TRUE(g.Form.N10.Enabled()) << "the menus are given back";
    EXPECT_EQ(g.Consistency(), "");
    // The game goes on: the next search moves.
    g.Host.Messages.clear();
    g.Form.ComputerMove();
    EXPECT_EQ(g.Form.MovesPlayed, before.MovesPlayed + 1);
  }
}

} // namespace
