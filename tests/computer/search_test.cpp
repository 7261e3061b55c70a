#include "computer/search_shared.h"
#include "game/ThinkingGuard.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using fixture::Game;

namespace {

constexpr std::int64_t OneDot = 4194304; // a captured dot, or a line, in search values

std::uint16_t At(const TForm1& f, int row, int col) {
  return f.CellIndex(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col));
}

std::pair<int, int> LastMove(const TForm1& f) {
  std::int8_t r = 0;
  std::int8_t c = 0;
  f.CellOf(f.Moves[f.MovesPlayed - 1].Index, r, c);
  return {r, c};
}

// Everything a search must give back as it found it: the position, the move list below
// MovesPlayed, and no ply left over.
struct Snapshot {
  fixture::Position Game;
  std::uint8_t Depth = 0;
  std::vector<std::pair<std::uint8_t, std::uint16_t>> List;

  explicit Snapshot(const TForm1& f) : Game(fixture::TakePosition(f)), Depth(f.Depth) {
    for (int i = 0; i < f.MovesPlayed; ++i) {
      List.emplace_back(f.Moves[i].Player, f.Moves[i].Index);
    }
  }

  std::string Diff(const TForm1& f) const {
    const Snapshot now(f);
    std::string out = fixture::Diff(Game, now.Game);
    if (now.List != List) {
      out += "move list; ";
    }
    if (now.Depth != Depth) {
      out += "Depth; ";
    }
    return out;
  }
};

struct Maps {
  std::vector<std::uint8_t> Wide;
  std::vector<std::uint8_t> Narrow;
  explicit Maps(const TForm1& f) : Wide(f.WideMap), Narrow(f.NarrowMap) {}
  bool operator==(const Maps&) const = default;
};

// Root values as the search reports them, in the order searched.
struct RootValues {
  std::vector<std::pair<std::uint16_t, std::int64_t>> Values;
  explicit RootValues(TForm1& f) {
    f.RootValueObserver = [this](std::uint16_t cell, std::int64_t value) {
      Values.emplace_back(cell, value);
    };
  }
  std::int64_t Of(std::uint16_t cell) const {
    for (const auto& [c, v] : Values) {
      if (c == cell) {
        return v;
      }
    }
    ADD_FAILURE() << "cell " << cell << " was not searched";
    return 0;
  }
};

} // namespace

// ---- Opening moves ---------------------------------------------------------------

TEST(ComputerOpening, FirstMoveIsARandomCellOfTheCentreBlock) {
  std::set<std::pair<int, int>> seen;
  for (std::uint32_t seed = 1; seed <= 100; ++seed) {
    Game g(KindDots, 15);
    TForm1& f = g.Form;
    f.Randomize(seed);
    const auto cursor = f.image1.Cursor();
    f.ComputerMove();
    ASSERT_EQ(f.MovesPlayed, 1);
    const auto [r, c] = LastMove(f);
    ASSERT_TRUE(r >= 6 && r <= 8 && c >= 6 && c <= 8) << r << "," << c;
    seen.insert({r, c});
    // No search: no nodes, no progress text, menus and cursor as they were.
    EXPECT_EQ(f.Search.NodeCount, 0u);
    EXPECT_EQ(g.Host.ProcessMessagesCount, 0);
    EXPECT_FALSE(f.N19.Enabled());
    EXPECT_EQ(f.image1.Cursor(), cursor);
    EXPECT_TRUE(g.Host.Messages.empty());
    EXPECT_EQ(g.Consistency(), "");
  }
  EXPECT_EQ(seen.size(), 9u) << "every cell of the block can come up";
}

TEST(ComputerOpening, FirstMoveOnThreeLinesIsTheCentre) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    for (std::uint8_t kind : {KindDots, KindLines}) {
      Game g(kind, 2, 3);
      g.Form.Randomize(seed);
      g.Form.ComputerMove();
      ASSERT_EQ(g.Form.MovesPlayed, 1);
      EXPECT_EQ(LastMove(g.Form), std::make_pair(1, 1));
    }
  }
}

TEST(ComputerOpening, SecondMoveIsTheDiagonalTowardsTheCentre) {
  struct Case {
    int BoardMax;
    int Row, Col;
    int ExpectedRow, ExpectedCol;
  };
  const Case cases[] = {
      {15, 7, 9, 6, 8}, {15, 2, 2, 3, 3}, {15, 7, 7, 6, 6},
      {15, 8, 6, 7, 7}, {4, 0, 4, 1, 3},  {4, 2, 1, 1, 2},
  };
  for (std::uint8_t kind : {KindDots, KindLines}) {
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " board " << k.BoardMax
                                      << " first " << k.Row << "," << k.Col);
      Game g(kind, k.BoardMax, 4);
      g.Play({{k.Row, k.Col, 1}});
      g.Form.ComputerMove();
      ASSERT_EQ(g.Form.MovesPlayed, 2);
      EXPECT_EQ(LastMove(g.Form), std::make_pair(k.ExpectedRow, k.ExpectedCol));
      EXPECT_EQ(g.Form.Moves[1].Player, 2);
      EXPECT_EQ(g.Form.Search.NodeCount, 0u);
      EXPECT_EQ(g.Host.ProcessMessagesCount, 0);
    }
  }
}

TEST(ComputerOpening, SmallBoardsSearchTheSecondMove) {
  for (int boardMax : {2, 3}) {
    SCOPED_TRACE(boardMax);
    Game g(KindDots, boardMax);
    g.Form.SetLevel(2);
    g.Play({{1, 1, 1}});
    g.Form.ComputerMove();
    EXPECT_EQ(g.Form.MovesPlayed, 2);
    EXPECT_GT(g.Form.Search.NodeCount, 0u);
    EXPECT_EQ(g.Form.StatusBar1.SimpleText().rfind(" Просчитано ", 0), 0u);
  }
}

// ---- The full search: set-up, finish, values ------------------------------------

TEST(ComputerSearch, SetUpAndFinish) {
  Game g(KindDots, 10);
  TForm1& f = g.Form;
  f.SetLevel(2);
  g.Play({{5, 5, 1}, {5, 6, 2}, {6, 5, 1}});
  const auto cursor = f.image1.Cursor();
  const int refreshes = f.image1.RefreshCount();

  struct Seen {
    bool Thinking, EditMode, Stop, Others;
    vcl::TCursor Cursor;
    int Refreshes;
    std::string Text;
    Snapshot Position;
    bool MouseIgnored;
  };
  std::vector<Seen> seen;
  int polls = 0;
  // The first poll comes before the progress text; the second is the first candidate's.
  g.Host.ProcessMessagesHook = [&] {
    if (++polls != 2) {
      return;
    }
    bool others = false;
    for (vcl::TMenuItem* item : {&f.N3, &f.N7, &f.N11, &f.N12, &f.N15, &f.N22, &f.N23, &f.N24,
                                 &f.N18, &f.N28, &f.N25, &f.N26, &f.N6}) {
      others = others || item->Reachable();
    }
    // A press on a free cell while the computer thinks does nothing.
    const Snapshot before(f);
    const int x = f.Margin + 0 * f.CellStep;
    const int y = f.Margin + 0 * f.CellStep;
    f.image1MouseDown(0, x, y);
    f.image1MouseDown(1, x, y);
    seen.push_back({f.Thinking, f.EditMode, f.N19.Reachable(), others, f.image1.Cursor(),
                    f.image1.RefreshCount(), f.StatusBar1.SimpleText(), before,
                    before.Diff(f).empty()});
  };
  f.ComputerMove();

  ASSERT_FALSE(seen.empty());
  const Seen& s = seen.front();
  EXPECT_TRUE(s.Thinking);
  EXPECT_TRUE(s.EditMode);
  EXPECT_TRUE(s.Stop);
  EXPECT_FALSE(s.Others) << "only the stop command is reachable";
  EXPECT_EQ(s.Cursor, vcl::crHourGlass);
  EXPECT_GT(s.Refreshes, refreshes);
  EXPECT_TRUE(s.MouseIgnored);
  const std::string count = std::to_string(f.CandidateCount);
  EXPECT_EQ(s.Text, " Просчитано 0 из " + count + " вариантов (Уровень: 2)");

  // Finish: the move is made and recorded, everything else as before the search.
  EXPECT_EQ(f.MovesPlayed, 4);
  EXPECT_EQ(f.MovesRecorded, 4);
  EXPECT_EQ(f.Moves[3].Player, 2);
  EXPECT_EQ(f.StatusBar1.SimpleText(),
            " Просчитано " + count + " из " + count + " вариантов (Уровень: 2)");
  EXPECT_FALSE(f.Thinking);
  EXPECT_FALSE(f.EditMode);
  EXPECT_EQ(f.image1.Cursor(), cursor);
  EXPECT_FALSE(f.N19.Enabled());
  for (vcl::TMenuItem* item : {&f.N10, &f.N1, &f.N21, &f.N20, &f.N2, &f.N23, &f.N18, &f.N22}) {
    EXPECT_TRUE(item->Enabled()) << item->Caption();
  }
  EXPECT_FALSE(f.N24.Enabled());
  EXPECT_FALSE(f.N28.Enabled());
  EXPECT_TRUE(g.Host.Messages.empty());
  EXPECT_EQ(g.Consistency(), "");
}

// Dots game, level 2, computer (player 1) to move. (4, 3) closes a diamond around the
// enemy dot at (3, 3); the enemy then closes (3, 6) around the two dots at (1, 6) and
// (2, 6). Optionally the computer has a capture of its own ready at (7, 1) for the
// third ply.
TEST(ComputerSearch, CaptureAnsweredByADoubleCapture) {
  for (bool thirdPlyCapture : {false, true}) {
    SCOPED_TRACE(thirdPlyCapture ? "third ply captures back" : "nothing on the third ply");
    Game g(KindDots, 7);
    TForm1& f = g.Form;
    f.SetLevel(2);
    std::vector<fixture::Move> moves = {{1, 6, 1}, {2, 6, 1}, {2, 3, 1}, {3, 2, 1}, {3, 4, 1}};
    if (thirdPlyCapture) {
      moves.insert(moves.end(), {{5, 1, 1}, {6, 0, 1}, {6, 2, 1}, {6, 1, 2}});
    }
    moves.insert(moves.end(), {{3, 3, 2}, {0, 6, 2}, {1, 5, 2}, {2, 5, 2}, {2, 7, 2}, {1, 7, 2}});
    g.Play(moves);
    ASSERT_EQ(f.Player, 1);
    f.Search.Exhaustive = true;
    RootValues values(f);
    f.ComputerMove();
    // The static value of (4, 3): two own groups, one enemy, centre band, no last move.
    const std::int64_t statik = (5 - 1) * (3 * 2 + 2 * 1) + 2;
    const std::int64_t expected =
        thirdPlyCapture ? OneDot - (2 * OneDot - OneDot) : OneDot - 2 * OneDot;
    EXPECT_EQ(values.Of(At(f, 4, 3)), expected + statik);
    EXPECT_EQ(g.Consistency(), "");
  }
}

// On the last ply, with more than 15 root candidates, a dots-game move that cannot close
// a loop is not played and counts as 0; with 15 or fewer, or in five-in-a-row, it is.
TEST(ComputerSearch, LastPlyPruning) {
  struct Case {
    std::uint8_t Kind;
    std::uint16_t Candidates;
    int Row, Col; // (7, 7) sits inside an enemy diamond, (3, 3) between two own dots
    bool Played;
    std::int64_t Value;
  };
  const Case cases[] = {
      {KindDots, 16, 7, 7, false, 0},  {KindDots, 15, 7, 7, true, -OneDot},
      {KindDots, 200, 3, 3, true, 0},  {KindDots, 16, 3, 3, true, 0},
      {KindLines, 200, 7, 7, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << int(k.Kind) << " candidates " << k.Candidates
                                    << " cell " << k.Row << "," << k.Col);
    Game g(k.Kind, 12, 6);
    TForm1& f = g.Form;
    f.SetLevel(2);
    g.Play({{6, 7, 2}, {7, 6, 2}, {7, 8, 2}, {8, 7, 2}, {2, 2, 1}, {4, 4, 1}, {10, 10, 2}});
    ASSERT_EQ(f.Player, 1);
    const Snapshot before(f);
    ThinkingGuard thinking(f);
    f.BuildCandidateMaps();
    f.CandidateCount = k.Candidates;
    f.Depth = f.Level;
    f.Search.NodeCount = 0;
    const int polls = g.Host.ProcessMessagesCount;
    EXPECT_EQ(f.SearchMove(At(f, k.Row, k.Col)), k.Value);
    EXPECT_EQ(f.Search.NodeCount, k.Played ? 1u : 0u);
    EXPECT_EQ(g.Host.ProcessMessagesCount, polls) << "the last ply takes no messages";
    f.Depth = 0;
    thinking.Restore();
    EXPECT_EQ(before.Diff(f), "");
  }
}

TEST(ComputerSearch, NoCandidateMakesNoMove) {
  // Only freed dots on the board: nothing to build candidates on.
  Game g(KindDots, 10);
  TForm1& f = g.Form;
  f.SetLevel(3);
  g.Play({{4, 4, 1}, {6, 6, 2}});
  f.Board[At(f, 4, 4)] = 0x11;
  f.Board[At(f, 6, 6)] = 0x12;
  const Snapshot before(f);
  const auto cursor = f.image1.Cursor();
  f.ComputerMove();
  EXPECT_EQ(before.Diff(f), "");
  EXPECT_EQ(g.Host.Messages, std::vector<std::string>{"Ход не сделан"});
  EXPECT_FALSE(f.Thinking);
  EXPECT_FALSE(f.N19.Enabled());
  EXPECT_TRUE(f.N1.Enabled());
  EXPECT_EQ(f.image1.Cursor(), cursor);
}

// ---- Five-in-a-row ---------------------------------------------------------------

// The root loop ends at the first candidate, in cell order, whose value reaches DotValue:
// with search values in steps of 32768 and static values below 128, the first whose
// search value is positive.
TEST(ComputerSearch, FiveInARowStopsAtTheFirstPositiveValue) {
  struct Case {
    const char* Name;
    std::vector<fixture::Move> Moves;
    int WinRow, WinCol; // -1: the first positive value need not be the line itself
  };
  const Case cases[] = {
      // Four on row 7 blocked on the left: only (7, 10) wins, every other move lets the
      // enemy block.
      {"one winning cell",
       {{7, 6, 1}, {7, 5, 2}, {7, 7, 1}, {3, 3, 2}, {7, 8, 1}, {11, 3, 2}, {7, 9, 1}, {1, 12, 2}},
       7,
       10},
      // An open four: any move wins later, since the enemy cannot block both ends, so the
      // loop ends at once with a positive value.
      {"open four",
       {{7, 6, 1}, {1, 1, 2}, {7, 7, 1}, {3, 3, 2}, {7, 8, 1}, {11, 3, 2}, {7, 9, 1}, {1, 12, 2}},
       -1,
       -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    Game g(KindLines, 14, 5);
    TForm1& f = g.Form;
    f.SetLevel(2);
    g.Play(k.Moves);
    ASSERT_EQ(f.Player, 1);
    f.Search.Exhaustive = true;
    RootValues values(f);
    f.ComputerMove();

    ASSERT_FALSE(values.Values.empty());
    const auto [lastCell, lastValue] = values.Values.back();
    EXPECT_GE(lastValue, 128);
    for (std::size_t i = 0; i + 1 < values.Values.size(); ++i) {
      EXPECT_LE(values.Values[i].second, 127) << "cell " << values.Values[i].first;
    }
    EXPECT_LT(values.Values.size(), f.CandidateCount) << "later candidates are not searched";
    EXPECT_EQ(f.VariantsDone, values.Values.size() - 1) << "the last one is not counted";
    EXPECT_EQ(f.Moves[f.MovesPlayed - 1].Index, lastCell);
    if (k.WinRow >= 0) {
      EXPECT_EQ(lastCell, At(f, k.WinRow, k.WinCol));
      const std::int64_t win = OneDot * 3 * 3; // (Level + 1) squared for a line right now
      EXPECT_GE(lastValue, win);
      EXPECT_LT(lastValue, win + 128);
      EXPECT_TRUE(f.LineMade);
    } else {
      EXPECT_EQ(lastValue, OneDot + f.EvaluateMove(lastCell)) << "a line on the third ply";
    }
    if (f.LineMade) {
      EXPECT_EQ(g.Host.Messages, std::vector<std::string>{" Игра окончена"});
    } else {
      EXPECT_TRUE(g.Host.Messages.empty());
    }
  }
}

TEST(ComputerSearch, FiveInARowBlocksTheOnlyThreat) {
  for (bool exhaustive : {true, false}) {
    SCOPED_TRACE(exhaustive ? "reference search" : "bounded search");
    Game g(KindLines, 14, 5);
    TForm1& f = g.Form;
    f.SetLevel(2);
    f.Search.Exhaustive = exhaustive;
    // Player 2 has four on column 6, blocked above; only (9, 6) stops the line.
    g.Play({{5, 6, 2}, {4, 6, 1}, {6, 6, 2}, {10, 2, 1}, {7, 6, 2}, {2, 11, 1}, {8, 6, 2}});
    ASSERT_EQ(f.Player, 1);
    RootValues values(f);
    f.ComputerMove();
    // Every other move loses. The bounded search proves only that a candidate after the
    // block is worth less than the block; before it, that it loses too.
    const std::uint16_t block = At(f, 9, 6);
    const std::int64_t blockValue = values.Of(block);
    EXPECT_GE(blockValue, 0);
    for (const auto& [cell, value] : values.Values) {
      if (cell != block) {
        EXPECT_LT(value, cell < block || exhaustive ? 0 : blockValue) << "cell " << cell;
      }
    }
    EXPECT_EQ(values.Values.size(), f.CandidateCount);
    EXPECT_EQ(LastMove(f), std::make_pair(9, 6));
    EXPECT_FALSE(f.LineMade);
    EXPECT_TRUE(g.Host.Messages.empty());
  }
}

// ---- Stopping --------------------------------------------------------------------

TEST(ComputerSearch, StopLeavesThePositionAndDropsTheRedoTail) {
  enum How { Command, Close };
  // The reference search, the bounded one on the live board, and on worker threads. The
  // first poll comes before the first candidate, the second inside the search; the
  // bounded searches may be over before a fortieth.
  struct Search {
    const char* Name;
    bool Exhaustive;
    int Threads;
    std::vector<int> Polls;
  };
  const Search searches[] = {
      {"reference", true, 1, {1, 2, 40}},
      {"bounded", false, 1, {1, 2}},
      {"bounded on 4 threads", false, 4, {1, 2}},
  };
  for (const Search& search : searches) {
    for (How how : {Command, Close}) {
      for (int atPoll : search.Polls) {
        SCOPED_TRACE(testing::Message()
                     << search.Name << ", " << (how == Command ? "stop command" : "close request")
                     << " at poll " << atPoll);
        Game g(KindDots, 10);
        TForm1& f = g.Form;
        f.SetLevel(3);
        f.Search.Exhaustive = search.Exhaustive;
        f.Search.Threads = search.Threads;
        g.Play({{5, 5, 1}, {5, 6, 2}, {6, 5, 1}, {6, 6, 2}, {4, 6, 1}, {7, 7, 2}, {3, 3, 1}});
        f.N18Click(); // leaves one move to redo
        ASSERT_EQ(f.MovesRecorded, f.MovesPlayed + 1);
        const Snapshot before(f);
        int polls = 0;
        bool closed = true;
        g.Host.ProcessMessagesHook = [&] {
          if (++polls == atPoll) {
            if (how == Command) {
              f.N19.Click();
            } else {
              closed = f.FormClose();
            }
          }
        };
        f.ComputerMove();
        EXPECT_EQ(before.Diff(f), "");
        EXPECT_EQ(f.MovesRecorded, f.MovesPlayed);
        EXPECT_FALSE(f.N24.Enabled());
        EXPECT_FALSE(f.N28.Enabled());
        EXPECT_EQ(g.Host.Messages, std::vector<std::string>{"Ход не сделан"});
        if (how == Close) {
          EXPECT_FALSE(closed) << "the window stays open";
        }
        if (atPoll == 1) {
          EXPECT_EQ(f.Search.NodeCount, 0u) << "stopped before the first candidate";
        }
        EXPECT_FALSE(f.Thinking);
        EXPECT_FALSE(f.EditMode);
        EXPECT_EQ(f.image1.Cursor(), vcl::crArrow);
        EXPECT_FALSE(f.N19.Enabled());
        EXPECT_TRUE(f.N21.Enabled());
        EXPECT_EQ(g.Consistency(), "");
        // The next search starts afresh.
        g.Host.ProcessMessagesHook = nullptr;
        g.Host.Messages.clear();
        f.ComputerMove();
        EXPECT_EQ(f.MovesPlayed, before.Game.MovesPlayed + 1);
        EXPECT_TRUE(g.Host.Messages.empty());
      }
    }
  }
}

// ---- The position after every search ---------------------------------------------

// Seeded random positions of both games, searched in full and stopped part way: at every
// root candidate and at the end, the position must be the one the search started from,
// with the maps as the rebuild left them.
TEST(ComputerSearch, EveryTrialIsTakenBack) {
  struct Case {
    std::uint8_t Kind;
    int BoardMax;
    int Level;
    int Moves;
  };
  const Case cases[] = {
      {KindDots, 8, 2, 20}, {KindDots, 9, 2, 50},  {KindDots, 5, 3, 8},
      {KindDots, 3, 5, 9},  {KindLines, 8, 2, 10}, {KindLines, 5, 3, 7},
  };
  for (const Case& k : cases) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      for (bool stop : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << int(k.Kind) << " board " << k.BoardMax << " level " << k.Level
                     << " seed " << seed << (stop ? " stopped" : ""));
        Game g(k.Kind, k.BoardMax, 5);
        TForm1& f = g.Form;
        f.SetLevel(k.Level);
        std::mt19937 rng(seed);
        for (int m = 0; m < k.Moves && !f.GameOver(); ++m) {
          const int r = static_cast<int>(rng() % (k.BoardMax + 1));
          const int c = static_cast<int>(rng() % (k.BoardMax + 1));
          if (g.Cell(r, c) == 0) {
            g.Play({{r, c, 1 + static_cast<int>(rng() % 2)}});
          }
        }
        if (f.GameOver() || f.MovesPlayed < 2) {
          continue;
        }
        const Snapshot before(f);
        std::vector<Maps> rebuilt;
        std::string faults;
        int polls = 0;
        const int stopAt = stop ? 2 + static_cast<int>(rng() % 200) : -1;
        g.Host.ProcessMessagesHook = [&] {
          if (rebuilt.empty()) {
            rebuilt.emplace_back(f);
          }
          const std::string c = g.Consistency();
          if (!c.empty() && faults.empty()) {
            faults = "during the search: " + c;
          }
          if (++polls == stopAt) {
            f.N19Click();
          }
        };
        f.RootValueObserver = [&](std::uint16_t cell, std::int64_t) {
          const std::string d = before.Diff(f);
          if (!d.empty() && faults.empty()) {
            faults = "after candidate " + std::to_string(cell) + ": " + d;
          }
          if (!(Maps(f) == rebuilt.front()) && faults.empty()) {
            faults = "maps after candidate " + std::to_string(cell);
          }
        };
        f.ComputerMove();
        EXPECT_EQ(faults, "");
        ASSERT_FALSE(rebuilt.empty());
        EXPECT_TRUE(Maps(f) == rebuilt.front()) << "maps after the search";
        EXPECT_EQ(f.ChangeLogsInUse, 0u);
        EXPECT_EQ(f.Depth, 0);
        if (f.StopRequested) {
          EXPECT_EQ(before.Diff(f), "");
        } else {
          EXPECT_EQ(f.MovesPlayed, before.Game.MovesPlayed + 1);
        }
        EXPECT_EQ(g.Consistency(), "");
      }
    }
  }
}

// The search's table of link counts must agree with CountLinks on every cell, edges and
// corners included, with flagged dots around.
TEST(ComputerSearch, TableLinkCountIsCountLinks) {
  const std::uint8_t bytes[] = {0, 0, 0, 1, 2, 1, 2, 0x11, 0x16, 0x04, 0x05};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    Game g(KindDots, seed % 2 == 0 ? 7 : 4);
    TForm1& f = g.Form;
    std::mt19937 rng(seed);
    for (int i = 0; i <= f.LastIndex; ++i) {
      f.Board[i] = bytes[rng() % std::size(bytes)];
    }
    for (std::uint8_t player : {1, 2}) {
      f.Player = player;
      f.Opponent = NextPlayer[player];
      for (int r = 0; r <= f.BoardMax; ++r) {
        for (int c = 0; c <= f.BoardMax; ++c) {
          const auto row = static_cast<std::int8_t>(r);
          const auto col = static_cast<std::int8_t>(c);
          ASSERT_EQ(f.OwnGroups(row, col), f.CountLinks(row, col))
              << "seed " << seed << " player " << int(player) << " at " << r << "," << c;
        }
      }
    }
  }
}

TEST(ComputerSearch, EditModeOutlastsTheSearch) {
  for (const bool edit : {false, true}) {
    SCOPED_TRACE(edit ? "edit mode" : "no edit mode");
    Game g;
    g.Play({{7, 7, 1}, {8, 8, 2}, {7, 8, 1}});
    g.Form.SetLevel(2);
    if (edit) {
      g.Form.N7Click();
    }
    g.Form.N25Click();
    EXPECT_EQ(g.Form.MovesPlayed, 4);
    EXPECT_EQ(g.Form.EditMode, edit);
    EXPECT_FALSE(g.Form.Thinking);
    EXPECT_EQ(g.Consistency(), "");
  }
}

// Stops at random moments, from a clock read wherever the search lets the window's
// events run: whenever the stop came in time, the position, the move list and the maps
// are exactly as before the search, no move is made and nothing is left to redo.
TEST(ComputerSearch, StopAtRandomMomentsLeavesThePosition) {
  std::mt19937 rng(11);
  int stopped = 0;
  int finished = 0;
  for (int round = 0; round < 120; ++round) {
    const int threads = 1 + round % 4;
    SCOPED_TRACE(testing::Message() << "round " << round << " threads " << threads);
    Game g(round % 3 == 0 ? KindLines : KindDots, 9 + round % 7);
    TForm1& f = g.Form;
    f.SetLevel(static_cast<std::uint8_t>(3 + round % 2));
    f.Search.Threads = threads;
    for (int m = 0; m < 12 + round % 20 && !f.GameOver(); ++m) {
      const int r = static_cast<int>(rng() % (f.BoardMax + 1));
      const int c = static_cast<int>(rng() % (f.BoardMax + 1));
      if (g.Cell(r, c) == 0) {
        g.Play({{r, c, 1 + static_cast<int>(rng() % 2)}});
      }
    }
    if (f.GameOver() || f.MovesPlayed < 2) {
      continue;
    }
    f.N18Click(); // one move to redo
    const Snapshot before(f);
    // The maps as the rebuild at the start of the search left them: the first poll comes
    // right after it.
    std::optional<Maps> rebuilt;
    const auto delay = std::chrono::microseconds(rng() % 20000);
    const auto start = std::chrono::steady_clock::now();
    g.Host.ProcessMessagesHook = [&] {
      if (!rebuilt) {
        rebuilt.emplace(f);
      }
      if (std::chrono::steady_clock::now() - start >= delay) {
        f.N19.Click();
      }
    };
    f.ComputerMove();
    g.Host.ProcessMessagesHook = nullptr;
    EXPECT_EQ(f.MovesRecorded, f.MovesPlayed) << "nothing left to redo either way";
    EXPECT_EQ(g.Consistency(), "");
    if (f.MovesPlayed == before.Game.MovesPlayed) {
      ++stopped;
      EXPECT_EQ(before.Diff(f), "");
      EXPECT_EQ(g.Host.Messages, std::vector<std::string>{"Ход не сделан"});
      if (f.GameKind == KindDots) {
        ASSERT_TRUE(rebuilt.has_value());
        EXPECT_TRUE(Maps(f) == *rebuilt) << "maps";
      }
    } else {
      ++finished;
      EXPECT_EQ(f.MovesPlayed, before.Game.MovesPlayed + 1);
    }
  }
  EXPECT_GT(stopped, 20) << "the stops must come inside the searches";
  EXPECT_GT(finished, 0);
}

// A worker that cannot start (no thread left) or cannot get its memory must not end the
// program: the search goes on with the workers that run, or on the calling thread alone,
// and plays the move of one thread.
TEST(ComputerSearch, WorkerFailureFallsBackToOneThread) {
  struct Case {
    int Worker;
    bool Inside;
  };
  const Case cases[] = {{0, false}, {2, false}, {0, true}, {3, true}};
  for (const std::uint8_t kind : {KindDots, KindLines}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " worker " << c.Worker
                                      << (c.Inside ? " inside" : " at start"));
      const auto play = [kind](int threads) {
        auto g = std::make_unique<Game>(kind, 9);
        g->Form.SetLevel(3);
        g->Form.Search.Threads = threads;
        g->Play({{4, 4, 1}, {4, 5, 2}, {5, 5, 1}, {3, 5, 2}, {5, 4, 1}, {6, 3, 2}});
        g->Form.Randomize(5);
        g->Form.ComputerMove();
        return g;
      };
      const auto one = play(1);
      computer::WorkerFault.Worker = c.Worker;
      computer::WorkerFault.Inside = c.Inside;
      computer::WorkerFault.Fired = false;
      const auto four = play(4);
      computer::WorkerFault.Worker = -1;
      EXPECT_TRUE(computer::WorkerFault.Fired.load()) << "the failure was made";
      ASSERT_EQ(four->Form.MovesPlayed, one->Form.MovesPlayed);
      ASSERT_EQ(one->Form.MovesPlayed, 7) << "a move is made";
      EXPECT_EQ(LastMove(four->Form), LastMove(one->Form));
      EXPECT_TRUE(four->Form.Rng == one->Form.Rng) << "the same random draws";
      EXPECT_EQ(four->Form.VariantsDone, one->Form.VariantsDone);
      EXPECT_EQ(four->Host.Messages, one->Host.Messages);
      EXPECT_EQ(four->Consistency(), "");
    }
  }
}
