#include "support/Fixture.h"

#include <gtest/gtest.h>

TEST(Board, FreshGame) {
  fixture::Game g;
  EXPECT_EQ(g.Form.Player, 1);
  EXPECT_EQ(g.Consistency(), "");
}
