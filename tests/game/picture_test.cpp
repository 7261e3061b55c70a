// The text boards the tests are written with: one line of rows split by '/', or a
// board of several lines, one row a line.

#include "support/Fixture.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::vector<std::string>>;

TEST(Picture, RowsOfOneLineOrOfSeveral) {
  struct Case {
    const char* Name;
    const char* Picture;
    Rows Expected;
  };
  const Case cases[] = {
      {"Slashes", ". 1 . / 1 2 1", {{".", "1", "."}, {"1", "2", "1"}}},
      {"SlashesStuckToTokens", "1 2/. 1/2", {{"1", "2"}, {".", "1"}, {"2"}}},
      {"Lines", "\n  . 1 .\n  1 2 1\n", {{".", "1", "."}, {"1", "2", "1"}}},
      {"BlankLinesBetween", "1 .\n\n   \n. 2\n", {{"1", "."}, {".", "2"}}},
      {"SlashAtTheEndOfALine", "1 . /\n. 2 /\n", {{"1", "."}, {".", "2"}}},
      {"SlashesWithinALine", "1 / 2\n. .", {{"1"}, {"2"}, {".", "."}}},
      {"ByteTokens", "11 .\n. 41", {{"11", "."}, {".", "41"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(fixture::ParsePicture(c.Picture), c.Expected);
  }
}

TEST(Picture, BoardOfSeveralLinesPlaysItsDots) {
  fixture::Game g;
  g.PlayPicture(R"(
    . 1 .
    1 2 1
    . 1 .
  )",
                5, 5);
  EXPECT_EQ(g.Picture(5, 5, 3, 3), " .  x  . \n x (o) x \n .  x  . \n");
  EXPECT_EQ(g.Form.UserInfo.Score[1], 1);
}

} // namespace
