// The strong opponent's move in the window with one allocation failing, on either
// thread, for allocation numbers across the whole move: the move is made, or memory is
// said to have run out and the game is as before; the window never stays thinking and
// the program never ends.

#include "record/counted_new.h"
#include "support/Fixture.h"
#include "text/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <string>

namespace {

using fixture::Game;

struct Case {
  std::uint8_t Kind;
  std::vector<fixture::Move> Moves;
};

TEST(StrongMoveMemory, TheMoveIsWholeOrTheGameAsBefore) {
  const Case cases[] = {
      {KindDots, {{7, 7, 1}, {7, 8, 2}, {8, 8, 1}, {6, 7, 2}}},
      {KindLines, {{7, 7, 1}, {7, 8, 2}, {8, 8, 1}, {6, 6, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind == KindDots ? "dots" : "lines");
    // A short think, so that a few hundred of them take seconds.
    const auto start = [&](Game& g) {
      g.Play(c.Moves);
      g.Form.SetStrongOpponent(true);
      g.Form.StrongTimeMs = 20;
    };
    long total = 0;
    {
      Game g(c.Kind, 15, 5, true);
      start(g);
      const long before = testalloc::Count();
      g.Form.StrongMove();
      total = testalloc::Count() - before;
      ASSERT_EQ(g.Form.MovesPlayed, static_cast<int>(c.Moves.size()) + 1);
    }
    ASSERT_GT(total, 10);
    // The count differs with the engine's threads and its time: every one of the first
    // numbers (the start, the threads), then a stride to about as many as one move makes.
    int failed = 0;
    for (long n = 1; n <= total; n += n < 60 ? 1 : std::max<long>(1, total / 60)) {
      SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
      Game g(c.Kind, 15, 5, true);
      start(g);
      const std::string picture = g.Picture(0, 0, 16, 16);
      const int moves = g.Form.MovesPlayed;
      g.Host.Messages.clear();
      testalloc::FailAfter(n);
      bool thrown = false;
      try {
        g.Form.StrongMove();
      } catch (const std::bad_alloc&) {
        // As the window's event loop catches it: what the move had done must be undone.
        thrown = true;
      }
      testalloc::FailAfter(0);
      EXPECT_FALSE(g.Form.Thinking);
      EXPECT_EQ(g.Consistency(), "");
      const bool said = std::find(g.Host.Messages.begin(), g.Host.Messages.end(),
                                  txt::Tr(txt::OutOfMemory)) != g.Host.Messages.end();
      if (g.Form.MovesPlayed == moves + 1) {
        EXPECT_FALSE(said || thrown);
        continue;
      }
      ++failed;
      EXPECT_TRUE(said || thrown) << "no move and no message";
      EXPECT_EQ(g.Form.MovesPlayed, moves);
      EXPECT_EQ(g.Picture(0, 0, 16, 16), picture);
      if (::testing::Test::HasFailure()) {
        return;
      }
    }
    EXPECT_GT(failed, 0);
  }
}

} // namespace
