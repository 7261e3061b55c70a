// Two twins of a game, one of which the views were used on: the same position, move list
// and generator, and after the computer's next move in both, still the same.

#pragma once

#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

namespace analysis_test {

inline void ExpectSameGameAndNextMove(fixture::Game& used, fixture::Game& untouched) {
  EXPECT_EQ(fixture::Diff(fixture::TakePosition(untouched.Form), fixture::TakePosition(used.Form)),
            "");
  ASSERT_EQ(used.Form.MovesRecorded, untouched.Form.MovesRecorded);
  for (int i = 0; i < used.Form.MovesRecorded; ++i) {
    EXPECT_EQ(used.Form.Moves[i].Index, untouched.Form.Moves[i].Index) << i;
    EXPECT_EQ(used.Form.Moves[i].Player, untouched.Form.Moves[i].Player) << i;
  }
  EXPECT_TRUE(used.Form.Rng == untouched.Form.Rng);
  used.Form.ComputerMove();
  untouched.Form.ComputerMove();
  EXPECT_EQ(fixture::Diff(fixture::TakePosition(untouched.Form), fixture::TakePosition(used.Form)),
            "");
  EXPECT_TRUE(used.Form.Rng == untouched.Form.Rng);
  EXPECT_EQ(used.Form.CheckConsistency(), "");
}

} // namespace analysis_test
