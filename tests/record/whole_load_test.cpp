// A load that runs out of memory at any allocation leaves the game it replaces whole:
// the board, the move list with its redo tail, the settings and what a save writes.

#include "record/counted_new.h"
#include "files/GameFiles.h"
#include "record/file_test_util.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using filetest::CrLf;
using filetest::ReadBytes;
using filetest::TempDir;
using filetest::WriteBytes;

// Everything of a game that a load replaces, and the file a save makes of it.
struct Snapshot {
  fixture::Position Position;
  std::vector<std::pair<std::uint8_t, std::uint16_t>> Recorded;
  std::uint16_t MovesRecorded = 0;
  std::uint8_t GameKind = 0;
  std::int8_t BoardMax = 0;
  std::int8_t LineLength = 0;
  std::int8_t MinBoardMax = 0;
  std::uint8_t Level = 0;
  std::string Saved;
  bool operator==(const Snapshot&) const = default;
};

Snapshot Take(fixture::Game& g, const std::string& saveTo) {
  Snapshot s;
  s.Position = fixture::TakePosition(g.Form);
  for (int i = 0; i < g.Form.MovesRecorded; ++i) {
    s.Recorded.push_back({g.Form.Moves[i].Player, g.Form.Moves[i].Index});
  }
  s.MovesRecorded = g.Form.MovesRecorded;
  s.GameKind = g.Form.GameKind;
  s.BoardMax = g.Form.BoardMax;
  s.LineLength = g.Form.LineLength;
  s.MinBoardMax = g.Form.MinBoardMax;
  s.Level = g.Form.Level;
  const auto messages = g.Host.Messages;
  EXPECT_TRUE(g.Form.SavePosition(saveTo));
  g.Host.Messages = messages;
  s.Saved = ReadBytes(saveTo);
  return s;
}

// A game of its own before each load: a capture, a step back (a redo tail) and a level
// the smaller boards of the files would lower.
struct PriorGame : fixture::Game {
  PriorGame() : Game(KindDots, 20) {
    Form.SetLevel(5);
    PlayPicture(". 1 . / 1 2 1 / . . .", 3, 3);
    Play({{5, 4, 1}, {9, 9, 2}});
    Form.StepBack();
  }
};

TEST(WholeLoad, RunningOutOfMemoryAnywhereKeepsTheGameItWouldReplace) {
  TempDir dir;
  const std::string dots = dir.Path("game.gvl");
  const std::string lines = dir.Path("game.krn");
  const std::string record = dir.Path("game.sgf");
  WriteBytes(dots, CrLf({"!Gorvel v0.1", "BoardSize=9", "#Аня - Боря", "1:1,2", "1:2,1", "1:2,3",
                         "2:2,2", "1:3,2", "2:5,5", "", "# a comment", "2:5,6"}));
  WriteBytes(lines, CrLf({"!Gorvel v0.1", "Lines=4", "BoardSize=11", "#a - b", "1:0,0", "2:1,0",
                          "1:0,1", "2:1,1", "1:0,2", "2:1,2", "1:0,3"}));
  WriteBytes(record, "(;FF[4]GM[40]SZ[12]PB[Аня]PW[Боря];B[cb];W[cc];B[bc];B[dc];B[cd];W[ff])");
  for (const std::string& file : {dots, lines, record}) {
    SCOPED_TRACE(file);
    // What the load makes of the game when nothing fails.
    PriorGame whole;
    files::LoadGameFile(whole.Form, file);
    ASSERT_EQ(whole.Host.Messages, std::vector<std::string>{});
    const Snapshot loaded = Take(whole, dir.Path("loaded.gvl"));

    int failures = 0;
    for (long n = 1;; ++n) {
      SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
      PriorGame g;
      const Snapshot before = Take(g, dir.Path("before.gvl"));
      testalloc::FailAfter(n);
      files::LoadGameFile(g.Form, file);
      const bool failed = testalloc::Failed();
      testalloc::FailAfter(0);
      if (!failed) {
        EXPECT_EQ(Take(g, dir.Path("after.gvl")), loaded);
        break;
      }
      ++failures;
      ASSERT_EQ(g.Host.Messages, std::vector<std::string>{"Недостаточно памяти"});
      EXPECT_EQ(g.Consistency(), "");
      const Snapshot after = Take(g, dir.Path("after.gvl"));
      EXPECT_EQ(after.Position, before.Position) << fixture::Diff(before.Position, after.Position);
      EXPECT_EQ(after, before);
      // The window shows the game it has: the turn line and the menus follow it.
      EXPECT_EQ(g.Form.N23.Enabled(), g.Form.MovesPlayed > 0);
      EXPECT_EQ(g.Form.N24.Enabled(), g.Form.MovesPlayed < g.Form.MovesRecorded);
      if (HasFatalFailure()) {
        return;
      }
    }
    // Every allocation of the load was reached, and there are many.
    EXPECT_GT(failures, 20);
  }
}

} // namespace
