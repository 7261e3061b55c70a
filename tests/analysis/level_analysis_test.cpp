// What the level's search thinks, asked on copies: every candidate's value as the
// reference search gives it, the move the computer would play, the line behind it, and
// nothing of the game touched.

#include "analysis/LevelAnalysis.h"
#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using analysis::CandidateValue;
using fixture::Game;

namespace {

// Alternating dots next to the dots already on the board (or anywhere on an empty one),
// so that chains close, dots are captured and rows grow; stops before the game ends.
void PlayRandomGame(Game& g, std::uint32_t seed, int moves) {
  std::mt19937 rng(seed);
  TForm1& f = g.Form;
  const int width = f.BoardMax + 1;
  for (int m = 0; m < moves; ++m) {
    std::vector<std::uint16_t> near;
    for (int i = 0; i <= f.LastIndex; ++i) {
      if (f.Board[i] != 0) {
        continue;
      }
      const int r = i / width;
      const int c = i % width;
      bool close = f.MovesPlayed == 0;
      for (int d = 0; d < 9 && !close; ++d) {
        const int nr = r + d / 3 - 1;
        const int nc = c + d % 3 - 1;
        close =
            nr >= 0 && nr < width && nc >= 0 && nc < width && (f.Board[nr * width + nc] & 3) != 0;
      }
      if (close) {
        near.push_back(static_cast<std::uint16_t>(i));
      }
    }
    if (near.empty()) {
      return;
    }
    const std::uint16_t cell = near[rng() % near.size()];
    const std::uint8_t before = f.Player;
    f.MakeMove(static_cast<std::int8_t>(cell / width), static_cast<std::int8_t>(cell % width),
               PlayerButton[before]);
    if (f.GameOver()) {
      f.StepBack();
      return;
    }
  }
}

// Trial moves of the reference search beyond which a position is left out as too slow.
constexpr std::uint64_t NodeBudget = 200000;

// The root values the reference search reports, in the order it reports them; the game
// then has the computer's move on it. Empty when the reference was too slow.
std::vector<CandidateValue> ReferenceValues(Game& g) {
  TForm1& f = g.Form;
  f.Search.Exhaustive = true;
  std::vector<CandidateValue> values;
  f.RootValueObserver = [&values](std::uint16_t cell, std::int64_t value) {
    values.push_back({cell, value});
  };
  g.Host.ProcessMessagesHook = [&f] {
    if (f.Search.NodeCount > NodeBudget) {
      f.N19Click();
    }
  };
  f.ComputerMove();
  g.Host.ProcessMessagesHook = nullptr;
  f.RootValueObserver = nullptr;
  if (f.Search.NodeCount > NodeBudget) {
    values.clear();
  }
  return values;
}

struct Setting {
  std::uint8_t Kind;
  int BoardMax;
  int Level;
  int Moves;
};

// The crowded five-in-a-row boards leave rows open to complete, which the search reads
// off what it learnt at its root.
const Setting Settings[] = {
    {KindDots, 7, 2, 12},  {KindDots, 7, 3, 20},  {KindDots, 8, 4, 40},   {KindDots, 15, 3, 12},
    {KindDots, 4, 5, 12},  {KindDots, 15, 2, 60}, {KindLines, 9, 2, 10},  {KindLines, 9, 3, 8},
    {KindLines, 5, 4, 10}, {KindLines, 4, 5, 9},  {KindLines, 14, 2, 30}, {KindLines, 9, 3, 20},
    {KindLines, 9, 3, 30},
};

} // namespace

TEST(LevelValues, AgreeWithTheReferenceSearch) {
  int compared = 0;
  int contested = 0;
  for (const Setting& s : Settings) {
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
      Game g(s.Kind, s.BoardMax);
      g.Form.SetLevel(static_cast<std::uint8_t>(s.Level));
      PlayRandomGame(g, seed * 7919 + s.BoardMax, s.Moves);
      if (g.Form.MovesPlayed < 2 || g.Form.GameOver()) {
        continue;
      }
      SCOPED_TRACE(testing::Message() << (s.Kind == KindDots ? "dots " : "lines ") << s.BoardMax + 1
                                      << " lines level " << s.Level << " seed " << seed);
      std::vector<std::vector<CandidateValue>> ours;
      for (const int threads : {1, 3}) {
        ours.push_back(analysis::LevelValues(g.Form, nullptr, threads));
      }
      const std::vector<CandidateValue> reference = ReferenceValues(g);
      if (reference.empty()) {
        continue;
      }
      for (const std::vector<CandidateValue>& values : ours) {
        ASSERT_GE(values.size(), reference.size());
        // Five-in-a-row's loop ends at a win: what it reported must be the first values.
        if (s.Kind == KindDots) {
          EXPECT_EQ(values.size(), reference.size());
        }
        const std::vector<CandidateValue> prefix(
            values.begin(), values.begin() + static_cast<long>(reference.size()));
        EXPECT_EQ(prefix, reference);
      }
      ++compared;
      bool differ = false;
      for (const CandidateValue& v : reference) {
        differ = differ || (v.Value >> 15) != (reference.front().Value >> 15);
      }
      contested += differ ? 1 : 0;
    }
  }
  // Too few positions, or only quiet ones, would prove little.
  EXPECT_GE(compared, 50);
  EXPECT_GE(contested, 10);
}

TEST(LevelValues, StopReturnsNothing) {
  Game g(KindDots, 15);
  g.Form.SetLevel(4);
  PlayRandomGame(g, 3, 30);
  const std::atomic<bool> stop{true};
  EXPECT_TRUE(analysis::LevelValues(g.Form, &stop).empty());
  EXPECT_FALSE(analysis::HintOfLevel(g.Form, &stop).HasMove);
}

TEST(LevelHint, IsTheComputersNextMoveAndChangesNothing) {
  for (const Setting& s : Settings) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      for (const int moves : {0, 1, s.Moves}) {
        Game g(s.Kind, s.BoardMax);
        g.Form.SetLevel(static_cast<std::uint8_t>(s.Level));
        PlayRandomGame(g, seed * 31 + s.Level, moves);
        if (g.Form.GameOver()) {
          continue;
        }
        SCOPED_TRACE(testing::Message()
                     << (s.Kind == KindDots ? "dots " : "lines ") << s.BoardMax + 1 << " level "
                     << s.Level << " seed " << seed << " moves " << g.Form.MovesPlayed);
        g.Form.Randomize(seed);
        const fixture::Position before = fixture::TakePosition(g.Form);
        const std::mt19937 rng = g.Form.Rng;
        const analysis::LevelHint hint = analysis::HintOfLevel(g.Form, nullptr, 2);
        ASSERT_TRUE(hint.HasMove);
        EXPECT_EQ(fixture::Diff(before, fixture::TakePosition(g.Form)), "");
        EXPECT_TRUE(g.Form.Rng == rng) << "the hint drew from the game's generator";
        EXPECT_EQ(hint.HasValue, g.Form.MovesPlayed > 0);
        ASSERT_FALSE(hint.Line.empty());
        EXPECT_EQ(hint.Line.front(), hint.Cell);
        EXPECT_LE(hint.Line.size(), static_cast<std::size_t>(s.Level) + 1);

        // The computer, asked next, plays the hinted cell.
        g.Form.ComputerMove();
        ASSERT_EQ(g.Form.MovesPlayed, before.MovesPlayed + 1);
        EXPECT_EQ(g.Form.Moves[before.MovesPlayed].Index, hint.Cell);
      }
    }
  }
}

// Played out on a copy, the line gains and loses what the search says it is worth: the
// hint's value less the cell's static value, each move's gain weighed as the search
// weighs it, every other ply the other side's.
TEST(LevelHint, LineAddsUpToItsValue) {
  int lines = 0;
  for (const Setting& s : Settings) {
    for (std::uint32_t seed = 1; seed <= 4; ++seed) {
      Game g(s.Kind, s.BoardMax);
      g.Form.SetLevel(static_cast<std::uint8_t>(s.Level));
      PlayRandomGame(g, seed * 131 + s.BoardMax, s.Moves);
      if (g.Form.MovesPlayed < 2 || g.Form.GameOver()) {
        continue;
      }
      SCOPED_TRACE(testing::Message() << (s.Kind == KindDots ? "dots " : "lines ") << s.BoardMax + 1
                                      << " level " << s.Level << " seed " << seed);
      const analysis::LevelHint hint = analysis::HintOfLevel(g.Form, nullptr, 1);
      ASSERT_TRUE(hint.HasValue);
      TGameEngine copy = g.Form;
      // Five-in-a-row's static value reads the maps of the search's root.
      copy.BuildCandidateMaps();
      const std::int64_t statik = copy.EvaluateMove(hint.Cell);
      copy.Thinking = true;
      copy.EditMode = true;
      std::int64_t sum = 0;
      const int width = copy.BoardMax + 1;
      for (std::size_t ply = 0; ply < hint.Line.size(); ++ply) {
        const std::uint16_t cell = hint.Line[ply];
        ASSERT_EQ(copy.Board[cell], 0) << "ply " << ply;
        copy.MakeMove(static_cast<std::int8_t>(cell / width),
                      static_cast<std::int8_t>(cell % width), PlayerButton[copy.Player]);
        std::int64_t gain = static_cast<std::int64_t>(copy.MoveValue) << 15;
        if (s.Kind == KindLines) {
          const std::int64_t weight = s.Level - static_cast<int>(ply) + 1;
          gain *= weight * weight;
        }
        sum += ply % 2 == 0 ? gain : -gain;
      }
      EXPECT_EQ(sum, hint.Value - statik);
      lines += sum != 0 ? 1 : 0;
    }
  }
  EXPECT_GE(lines, 5) << "too few lines that gain anything";
}
