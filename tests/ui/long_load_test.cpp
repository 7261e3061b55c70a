// A load that takes more than a moment: the window shows how far it has got, lets its
// events run with only the stop command reachable, and Esc calls the load off, leaving
// the game as it was.

#include "files/GameFiles.h"
#include "record/file_test_util.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using filetest::TempDir;

// A file whose middle is a hole of the given size, read as zeros.
void WriteWithHole(const std::string& path, const std::string& head, std::streamoff hole,
                   const std::string& tail) {
  std::ofstream out(path, std::ios::binary);
  out << head;
  // Seeking past the end writes nothing by itself. It is the tail written after it that stretches
  // the file over the gap, so an empty tail would leave no hole at all.
  out.seekp(hole, std::ios::cur);
  out << tail;
  // A failed ASSERT returns from this helper only, and the calling test runs on.
  ASSERT_TRUE(out.good());
}

// What the first poll saw. The menu flags start opposite to what the test expects, so a hook that
// never ran fails those checks too.
struct Seen {
  int Polls = 0;
  std::string Status;
  bool FileMenu = true;
  bool Stop = false;
};

TEST(LongLoad, ShowsProgressAndEscCallsItOffLeavingTheOldGame) {
  TempDir dir;
  // 2^26 is 67,108,864 bytes. The hole falls inside a comment in the first two files and on a line
  // of its own before the first move in the third, so the moves are reached only after all the
  // zeros.
  constexpr std::streamoff Hole = std::streamoff{1} << 26;
  const std::string gvl = dir.Path("long.gvl");
  WriteWithHole(gvl, "!Gorvel v0.1\r\nBoardSize=9\r\n#", Hole, " - b\r\n1:1,1\r\n2:2,2\r\n");
  const std::string sgf = dir.Path("long.sgf");
  WriteWithHole(sgf, "(;GM[40]SZ[12]C[", Hole, "];B[aa];W[bb])");
  const std::string krn = dir.Path("long.krn");
  WriteWithHole(krn, "!Gorvel v0.1\r\nLines=4\r\nBoardSize=9\r\n#a - b\r\n", Hole, "\r\n1:1,1\r\n");
  struct Case {
    const char* Name;
    std::string File;
    bool Esc;
    int MovesAfter; // -1: the game before
  };
  const Case cases[] = {
      {"PositionFile", gvl, false, 2},
      {"PositionFileStopped", gvl, true, -1},
      {"Record", sgf, false, 2},
      {"RecordStopped", sgf, true, -1},
      {"BlankLinesStopped", krn, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    fixture::Game g(KindDots, 20);
    g.Play({{5, 5, 1}, {6, 6, 2}, {7, 7, 1}});
    // Leaves a recorded move beyond the played ones, so that a stopped load can be seen to keep
    // the redo tail as well as the board.
    g.Form.StepBack();
    // With no quiet time the load lets events in however fast the machine is.
    g.Form.LoadQuietMs = 0;
    const fixture::Position before = fixture::TakePosition(g.Form);
    const std::uint16_t recorded = g.Form.MovesRecorded;
    Seen seen;
    // Runs in the middle of the load. It holds references to locals that die before the game does,
    // so it is cleared as soon as the load returns.
    g.Host.ProcessMessagesHook = [&] {
      if (++seen.Polls == 1) {
        seen.Status = g.Form.StatusBar1.SimpleText();
        seen.FileMenu = g.Form.N10.Enabled();
        seen.Stop = g.Form.N19.Enabled();
        // Input that reaches the window meanwhile does not reach the game.
        g.Form.image1MouseDown(0, g.Form.Margin, g.Form.Margin);
      }
      if (c.Esc) {
        g.Form.N19Click();
      }
    };
    files::LoadGameFile(g.Form, c.File);
    g.Host.ProcessMessagesHook = nullptr;
    EXPECT_GT(seen.Polls, 0);
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(seen.Status.rfind(" Загрузка: ", 0), 0U) << seen.Status;
    EXPECT_FALSE(seen.FileMenu);
    EXPECT_TRUE(seen.Stop);
    // A load called off is no error: neither outcome shows a message.
    EXPECT_EQ(g.Host.Messages, std::vector<std::string>{});
    EXPECT_FALSE(g.Form.Loading);
    EXPECT_TRUE(g.Form.N10.Enabled()) << "the menus are given back";
    EXPECT_FALSE(g.Form.N19.Enabled());
    EXPECT_EQ(g.Consistency(), "");
    if (c.MovesAfter < 0) {
      EXPECT_EQ(fixture::TakePosition(g.Form), before)
          << fixture::Diff(before, fixture::TakePosition(g.Form));
      EXPECT_EQ(g.Form.MovesRecorded, recorded) << "the redo tail is kept";
      EXPECT_TRUE(g.Form.N24.Enabled()) << "and can be replayed";
      EXPECT_EQ(g.Form.BoardMax, 20);
    } else {
      EXPECT_EQ(g.Form.MovesPlayed, c.MovesAfter);
      EXPECT_FALSE(g.Form.N24.Enabled());
      // The loaded boards come from files with sizes 9 and 12, so 20 can only be the old game's.
      EXPECT_NE(g.Form.BoardMax, 20);
    }
  }
}

// LoadQuietMs keeps its default here, and a file of four short lines is read before that time is
// up.
TEST(LongLoad, AQuickLoadLetsNoEventsIn) {
  TempDir dir;
  const std::string gvl = dir.Path("short.gvl");
  filetest::WriteBytes(gvl, filetest::CrLf({"!Gorvel v0.1", "BoardSize=9", "#a - b", "1:1,1"}));
  fixture::Game g;
  int polls = 0;
  g.Host.ProcessMessagesHook = [&] { ++polls; };
  files::LoadGameFile(g.Form, gvl);
  EXPECT_EQ(polls, 0);
  EXPECT_EQ(g.Form.MovesPlayed, 1);
  EXPECT_EQ(g.Form.StatusBar1.SimpleText().find("Загрузка"), std::string::npos);
}

} // namespace
