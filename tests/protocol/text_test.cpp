// The protocol's lines and coordinates.

#include "protocol/Text.h"

#include <gtest/gtest.h>

namespace {

// Lines are drained after each piece, so a line cut between pieces comes out right only if the
// splitter keeps its state from one Feed to the next. Text without a line end is never returned.
std::vector<std::string> Split(const std::vector<std::string>& pieces, std::size_t longest = 100) {
  protocol::LineSplitter splitter(longest);
  std::vector<std::string> lines;
  for (const std::string& piece : pieces) {
    splitter.Feed(piece);
    std::string line;
    // One Feed may complete several lines or none, hence the loop.
    while (splitter.Next(line)) {
      lines.push_back(line);
    }
  }
  return lines;
}

TEST(LineSplitter, EveryLineEndInPiecesOfAnySize) {
  const struct {
    std::vector<std::string> Pieces;
    std::vector<std::string> Lines;
  } cases[] = {
      {{"START 20\r\nBEGIN\r\n"}, {"START 20", "BEGIN"}},
      {{"START 20\nBEGIN\n"}, {"START 20", "BEGIN"}},
      {{"START 20\rBEGIN\r"}, {"START 20", "BEGIN"}},
      // A CR LF cut between its two bytes is one line end.
      {{"START 20\r", "\nBEGIN\r", "\n"}, {"START 20", "BEGIN"}},
      {{"S", "TA", "RT 2", "0\r\n"}, {"START 20"}},
      // Empty lines are lines; LF CR is two ends.
      {{"\r\n\r\nA\n\rB\n"}, {"", "", "A", "", "B"}},
      // An unfinished line waits.
      {{"A\r\nB"}, {"A"}},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(Split(test.Pieces), test.Lines);
  }
}

TEST(LineSplitter, AnOverlongLineIsCut) {
  // The limit counts across pieces: 50 a's and the first 10 b's make 60, the other 90 b's are
  // dropped up to the line end, and the next line is whole again.
  EXPECT_EQ(Split({std::string(50, 'a'), std::string(100, 'b') + "\nok\n"}, 60),
            (std::vector<std::string>{std::string(50, 'a') + std::string(10, 'b'), "ok"}));
}

TEST(ProtocolText, PointsAndBoardLines) {
  EXPECT_EQ(protocol::ParsePoint("3,4"), (protocol::Point{3, 4}));
  EXPECT_EQ(protocol::ParsePoint(" 3 , 4 "), (protocol::Point{3, 4}));
  EXPECT_EQ(protocol::ParsePoint("+3,4"), (protocol::Point{3, 4}));
  // The last entry has a number too big for 32 bits, which must be refused and not wrapped into
  // some other point.
  for (const char* bad : {"", "3", "3,", ",4", "3,4,5", "3 4", "a,b", "3,4x", "99999999999,1"}) {
    EXPECT_FALSE(protocol::ParsePoint(bad).has_value()) << bad;
  }
  const auto line = protocol::ParseBoardLine("10,11,2");
  // ASSERT stops the test here, since reading through an empty optional below would be undefined.
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(line->At, (protocol::Point{10, 11}));
  EXPECT_EQ(line->Field, 2);
  EXPECT_FALSE(protocol::ParseBoardLine("10,11").has_value());
  EXPECT_FALSE(protocol::ParseBoardLine("10,11,2,1").has_value());
  EXPECT_EQ(protocol::FormatPoint({0, 19}), "0,19");
}

TEST(ProtocolText, CommandNameAndArgument) {
  const auto command = protocol::SplitCommand("  info  timeout_turn   500 ");
  EXPECT_EQ(command.Name, "INFO");
  // Only the outer spaces are trimmed; the run of three inside the argument stays as it came.
  EXPECT_EQ(command.Argument, "timeout_turn   500");
  EXPECT_EQ(protocol::SplitCommand("DONE").Argument, "");
  EXPECT_EQ(protocol::SplitCommand("\tBEGIN").Name, "BEGIN");
}

} // namespace
