// A copy of the engine, as a search worker gets it, searches exactly as the original
// and never reaches back into the original's memory.

#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using fixture::Game;

namespace {

// Every root value in the order found, the nodes, and the position after the move.
struct SearchResult {
  std::vector<std::pair<std::uint16_t, std::int64_t>> Values;
  std::uint64_t Nodes = 0;
  fixture::Position After;
  std::vector<std::pair<std::uint8_t, std::uint16_t>> List;
};

// With the reference search, on the live board: every value is exact and the node count
// is the same on every run.
SearchResult Search(TGameEngine& e) {
  SearchResult result;
  e.Search.Exhaustive = true;
  e.RootValueObserver = [&](std::uint16_t cell, std::int64_t value) {
    result.Values.emplace_back(cell, value);
  };
  e.ComputerMove();
  e.RootValueObserver = nullptr;
  result.Nodes = e.Search.NodeCount;
  result.After = fixture::TakePosition(e);
  for (int i = 0; i < e.MovesPlayed; ++i) {
    result.List.emplace_back(e.Moves[i].Player, e.Moves[i].Index);
  }
  return result;
}

// The root a search keeps for the consistency check stays with the engine that took
// it: a copy, or an engine assigned over, is never measured against it.
TEST(EngineCopy, LeavesTheSearchRootBehind) {
  Game g;
  g.Play({{7, 7, 1}, {8, 8, 2}});
  g.Form.BuildCandidateMaps();
  g.Form.SnapshotMapsForCheck();
  Game other(KindDots, 9);
  TGameEngine assigned(other.Form);
  assigned.SnapshotMapsForCheck();
  ASSERT_TRUE(assigned.Search.MapsSnapshot.Taken);
  const TGameEngine copied(g.Form);
  assigned = g.Form;
  EXPECT_FALSE(copied.Search.MapsSnapshot.Taken);
  EXPECT_FALSE(assigned.Search.MapsSnapshot.Taken);
  EXPECT_TRUE(g.Form.Search.MapsSnapshot.Taken);
}

// True when every change log a record points at is one of e's own.
bool LogsAreOwn(const TGameEngine& e) {
  for (int i = 0; i < e.MovesPlayed; ++i) {
    const CellChange* changes = e.Moves[i].Changes;
    if (changes == nullptr) {
      continue;
    }
    bool own = false;
    for (const auto& log : e.ChangeLogs) {
      own = own || changes == log.data();
    }
    if (!own) {
      return false;
    }
  }
  return true;
}

struct MidGame {
  const char* Name;
  std::uint8_t Kind;
  int BoardMax;
  int LineLength;
  int Level;
  // Played in row-major order from (1, 1), then undone by one move so that the copy has
  // a redo tail to drop.
  const char* Picture;
};

// The dots position holds a capture with a cell of territory (row 2, columns 2-3), and
// room for more on both sides.
const MidGame MidGames[] = {
    {"dots", KindDots, 10, 5, 3,
     ". 1 1 . . . / "
     "1 2 . 1 2 . / "
     ". 1 1 2 . 2 / "
     ". 2 . 1 2 . / "
     ". . 2 1 1 ."},
    {"five-in-a-row", KindLines, 5, 4, 3,
     "1 . . . . / "
     ". 2 1 . . / "
     ". 2 1 2 . / "
     ". 1 2 . . / "
     ". . . . ."},
};

void Start(Game& g, const MidGame& m) {
  g.PlayPicture(m.Picture, 1, 1);
  g.Form.StepBack();
  g.Form.StepForward();
  g.Form.StepBack();
  g.Form.SetLevel(m.Level);
}

TEST(EngineCopy, SearchesAsTheOriginalInBothGames) {
  for (const MidGame& m : MidGames) {
    SCOPED_TRACE(m.Name);
    Game g(m.Kind, m.BoardMax, m.LineLength);
    Start(g, m);
    if (m.Kind == KindDots) {
      // A captured dot with a cell of territory beside it; the last dot was taken back.
      ASSERT_EQ(g.Picture(1, 1, 5, 6), " .  x  x  .  .  . \n"
                                       " x (o) +  x  o  . \n"
                                       " .  x  x  o  .  o \n"
                                       " .  o  .  x  o  . \n"
                                       " .  .  o  x  .  . \n");
      ASSERT_EQ(g.Form.UserInfo.Score[1], 1);
    }
    ASSERT_LT(g.Form.MovesPlayed, g.Form.MovesRecorded);
    const fixture::Position before = fixture::TakePosition(g.Form);

    TGameEngine copied(g.Form);
    TGameEngine assigned;
    assigned = g.Form;
    for (TGameEngine* e : {&copied, &assigned}) {
      EXPECT_FALSE(e->Host) << "a copy has no window to draw on";
      EXPECT_EQ(e->MovesRecorded, e->MovesPlayed) << "nor a redo tail";
      EXPECT_EQ(fixture::Diff(before, fixture::TakePosition(*e)), "");
      EXPECT_EQ(e->CheckConsistency(), "");
    }

    // Two moves in a row, so that the second search starts from the first's result.
    for (int turn = 0; turn < 2; ++turn) {
      SCOPED_TRACE("search " + std::to_string(turn + 1));
      const std::size_t messages = g.Host.Messages.size();
      const SearchResult fromCopy = Search(copied);
      const SearchResult fromAssigned = Search(assigned);
      EXPECT_EQ(g.Host.Messages.size(), messages) << "a copy shows nothing";
      const SearchResult original = Search(g.Form);
      ASSERT_FALSE(original.Values.empty());
      EXPECT_GT(original.Nodes, 0U);
      for (const SearchResult* r : {&fromCopy, &fromAssigned}) {
        EXPECT_EQ(r->Values, original.Values);
        EXPECT_EQ(r->Nodes, original.Nodes);
        EXPECT_EQ(fixture::Diff(original.After, r->After), "");
        EXPECT_EQ(r->List, original.List);
      }
      EXPECT_EQ(copied.CheckConsistency(), "");
      EXPECT_EQ(g.Consistency(), "");
    }
  }
}

TEST(EngineCopy, MadeInsideASearchOwnsItsChangeLogs) {
  for (const MidGame& m : MidGames) {
    SCOPED_TRACE(m.Name);
    Game g(m.Kind, m.BoardMax, m.LineLength);
    Start(g, m);
    const fixture::Position root = fixture::TakePosition(g.Form);
    TGameEngine reference(g.Form);
    const SearchResult expected = Search(reference);

    std::optional<TGameEngine> copy;
    std::size_t trialMoves = 0;
    g.Host.ProcessMessagesHook = [&] {
      if (!copy && g.Form.Thinking && g.Form.ChangeLogsInUse >= 2) {
        trialMoves = g.Form.ChangeLogsInUse;
        copy.emplace(g.Form);
      }
    };
    const SearchResult original = Search(g.Form);
    g.Host.ProcessMessagesHook = nullptr;
    ASSERT_TRUE(copy.has_value()) << "no poll with two trial moves on the board";

    // Copying in the middle changed nothing for the original.
    EXPECT_EQ(original.Values, expected.Values);
    EXPECT_EQ(original.Nodes, expected.Nodes);
    EXPECT_EQ(fixture::Diff(expected.After, original.After), "");

    // The copy holds the trial moves with logs of its own, and its take-backs lead to
    // the root even though the original has long since undone and replaced them.
    EXPECT_TRUE(LogsAreOwn(*copy));
    EXPECT_FALSE(copy->Search.MapsSnapshot.Taken)
        << "the root kept for the check is the original's";
    EXPECT_EQ(copy->ChangeLogsInUse, trialMoves);
    EXPECT_EQ(copy->CheckConsistency(), "");
    for (std::size_t i = 0; i < trialMoves; ++i) {
      copy->TakeBack();
    }
    EXPECT_EQ(copy->ChangeLogsInUse, 0U);
    copy->Thinking = false;
    EXPECT_EQ(fixture::Diff(root, fixture::TakePosition(*copy)), "");
    EXPECT_EQ(copy->CheckConsistency(), "");
  }
}

} // namespace
