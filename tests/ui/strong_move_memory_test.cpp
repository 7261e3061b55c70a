// The strong opponent's move in the window with one allocation failing, on either
// thread, for allocation numbers across the whole move: the move is made, or memory is
// said to have run out and the game is as before; the window never stays thinking and
// the program never ends.

#include "record/counted_new.h"
#include "support/Fixture.h"
#include "text/Texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <new>
#include <string>

namespace {

using fixture::Game;

struct Case {
  std::uint8_t Kind;
  std::vector<fixture::Move> Moves;
};

// Sweeps allocation numbers across the computer's answer made by think on a game of
// each kind: the move is made whole, or the game is as before with the message.
void SweepMove(const std::function<void(Game&)>& setUp, const std::function<void(Game&)>& think) {
  const Case cases[] = {
      {KindDots, {{7, 7, 1}, {7, 8, 2}, {8, 8, 1}, {6, 7, 2}}},
      {KindLines, {{7, 7, 1}, {7, 8, 2}, {8, 8, 1}, {6, 6, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Kind == KindDots ? "dots" : "lines");
    const auto start = [&](Game& g) {
      g.Play(c.Moves);
      setUp(g);
    };
    long total = 0;
    {
      Game g(c.Kind, 15, 5, true);
      start(g);
      const long before = testalloc::Count();
      think(g);
      total = testalloc::Count() - before;
      ASSERT_EQ(g.Form.MovesPlayed, static_cast<int>(c.Moves.size()) + 1);
    }
    ASSERT_GT(total, 0);
    // The count differs with the threads and the time: every one of the first numbers
    // (the start, the threads), then a stride to about as many as one move makes.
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
        think(g);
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

TEST(MoveMemory, APersonsMoveIsWholeOrTheGameAsBefore) {
  SweepMove([](Game& g) { g.Form.VsComputer = false; },
            [](Game& g) {
              TForm1& f = g.Form;
              f.image1.OnMouseDown(0, f.Margin + 6 * f.CellStep, f.Margin + 7 * f.CellStep);
            });
}

TEST(MoveMemory, TheStrongOpponentsMoveIsWholeOrTheGameAsBefore) {
  SweepMove(
      [](Game& g) {
        g.Form.SetStrongOpponent(true);
        // A short think, so that a few hundred of them take seconds.
        g.Form.StrongTimeMs = 20;
      },
      [](Game& g) { g.Form.StrongMove(); });
}

TEST(MoveMemory, TheLevelsMoveOnTwoThreadsIsWholeOrTheGameAsBefore) {
  SweepMove(
      [](Game& g) {
        g.Form.SetLevel(3);
        g.Form.Search.Threads = 2;
      },
      [](Game& g) { g.Form.ComputerMove(); });
}

} // namespace
