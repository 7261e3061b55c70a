// The strong engine's board against the rules engine: seeded games of every board size,
// with dots placed near others so that loops, captures, freed dots, territory and dots
// caught in closed areas all happen, and now and then two dots of one player in a row as
// edit mode allows. After every move both must hold the same cell bytes and scores.

#include "game/GameEngine.h"
#include "strong/dots/Position.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using strong::dots::Position;

int Below(std::mt19937& rng, int n) {
  return static_cast<int>((static_cast<std::uint64_t>(rng()) * static_cast<std::uint64_t>(n)) >>
                          32);
}

// Empty when the two boards agree, else the first difference and both boards.
std::string Compare(const TGameEngine& rules, const Position& mine) {
  const int lines = mine.Lines();
  std::ostringstream out;
  for (int r = 0; r < lines; ++r) {
    for (int c = 0; c < lines; ++c) {
      const int want = rules.Board[static_cast<std::size_t>(r * lines + c)];
      const int got = mine.At(mine.CellOf(r, c));
      if (want != got && out.tellp() == 0) {
        out << "cell " << r << "," << c << ": rules " << want << ", strong " << got << "\n";
      }
    }
  }
  for (int p = 1; p <= 2; ++p) {
    if (rules.UserInfo.Score[static_cast<std::size_t>(p)] != mine.Score(p)) {
      out << "score of " << p << ": rules " << rules.UserInfo.Score[static_cast<std::size_t>(p)]
          << ", strong " << mine.Score(p) << "\n";
    }
  }
  if (rules.GameOver() != mine.Over()) {
    out << "game over: rules " << rules.GameOver() << ", strong " << mine.Over() << "\n";
  }
  if (out.tellp() != 0) {
    for (int r = 0; r < lines; ++r) {
      for (int c = 0; c < lines; ++c) {
        out << std::hex << int(rules.Board[static_cast<std::size_t>(r * lines + c)]) << ' ';
      }
      out << "   ";
      for (int c = 0; c < lines; ++c) {
        out << std::hex << int(mine.At(mine.CellOf(r, c))) << ' ';
      }
      out << std::dec << "\n";
    }
  }
  return out.str();
}

struct Tally {
  int Moves = 0;
  int Captures = 0;
  int Freed = 0;
  int Caught = 0;
};

// One game to the full board; false at the first difference.
bool PlayGame(std::uint32_t seed, int lines, Tally& tally) {
  std::mt19937 rng(seed);
  TGameEngine rules;
  rules.GameKind = KindDots;
  rules.CreateBoard(static_cast<std::uint8_t>(lines - 1));
  rules.EditMode = true;
  Position mine;
  mine.Reset(lines);
  // How strongly the dots crowd together differs from game to game.
  const int nearShare = Below(rng, 10);
  const int switchShare = Below(rng, 3) == 0 ? 30 : 4;
  int player = 1;
  std::vector<int> placed;
  while (!mine.Over()) {
    int row = 0;
    int col = 0;
    bool found = false;
    if (!placed.empty() && Below(rng, 10) < nearShare) {
      const int from =
          placed[static_cast<std::size_t>(Below(rng, static_cast<int>(placed.size())))];
      for (int tries = 0; tries < 8 && !found; ++tries) {
        row = from / lines + Below(rng, 5) - 2;
        col = from % lines + Below(rng, 5) - 2;
        found = row >= 0 && col >= 0 && row < lines && col < lines &&
                mine.IsFree(mine.CellOf(row, col));
      }
    }
    if (!found) {
      const int cell = mine.FreeCell(Below(rng, mine.FreeCells()));
      row = mine.RowOf(cell);
      col = mine.ColOf(cell);
    }
    // Some games give one player many more dots, which makes long chains and loops
    // inside loops, where the order of the walk decides what is found.
    if (Below(rng, 100) < switchShare) {
      player = strong::dots::Other(player);
    }
    const int other = strong::dots::Other(player);
    const int otherBefore = rules.UserInfo.Score[static_cast<std::size_t>(other)];
    if (rules.PlaceDot(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col),
                       PlayerButton[static_cast<std::size_t>(player)]) != 1) {
      ADD_FAILURE() << "the rules refused " << row << "," << col;
      return false;
    }
    const bool foreseen = mine.Captures(player, mine.CellOf(row, col));
    mine.Play(player, mine.CellOf(row, col));
    if (foreseen != (mine.LastGain() > 0)) {
      ADD_FAILURE() << "seed " << seed << ", " << lines << " lines, " << row << "," << col
                    << ": the probe said " << foreseen << ", the move gained " << mine.LastGain();
      return false;
    }
    placed.push_back(row * lines + col);
    ++tally.Moves;
    if (mine.LastGain() > 0) {
      ++tally.Captures;
    }
    if (mine.LastGain() < 0) {
      ++tally.Caught;
    }
    if (rules.UserInfo.Score[static_cast<std::size_t>(other)] < otherBefore) {
      ++tally.Freed;
    }
    const std::string diff = Compare(rules, mine);
    if (!diff.empty()) {
      ADD_FAILURE() << "seed " << seed << ", " << lines << " lines, move " << placed.size()
                    << " at " << row << "," << col << " by " << player << ":\n"
                    << diff;
      return false;
    }
    if (mine.ToMoveNow() != rules.Player) {
      ADD_FAILURE() << "seed " << seed << ": player to move differs";
      return false;
    }
    player = mine.ToMoveNow();
  }
  return true;
}

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

struct SizeRun {
  int Lines;
  int Games;
};

} // namespace

TEST(StrongDotsRules, SameAsTheRulesEngineInSeededGames) {
  const int scale = EnvNumber("GORVEL_STRONG_RULES_SCALE", 1);
  const auto base = static_cast<std::uint32_t>(EnvNumber("GORVEL_STRONG_RULES_SEED", 0)) * 100000U;
  const SizeRun runs[] = {{3, 1000}, {4, 1000}, {5, 1000}, {6, 1000}, {8, 1000}, {10, 800},
                          {12, 500}, {16, 400}, {20, 150}, {32, 40},  {48, 6},   {64, 4}};
  Tally tally;
  std::uint32_t seed = base;
  for (const SizeRun& run : runs) {
    const int games = std::max(1, run.Games * scale);
    for (int g = 0; g < games; ++g) {
      ASSERT_TRUE(PlayGame(++seed, run.Lines, tally));
    }
  }
  // The games must reach every rule, or agreeing would prove little.
  EXPECT_GT(tally.Captures, 10000);
  EXPECT_GT(tally.Freed, 150);
  EXPECT_GT(tally.Caught, 1500);
  std::cout << tally.Moves << " moves, " << tally.Captures << " captures, " << tally.Freed
            << " freeing, " << tally.Caught << " caught\n";
}

// Boards drawn as text where the order of the walk decides what is taken.
TEST(StrongDotsRules, FixedBoards) {
  struct Case {
    const char* Name;
    int Lines;
    std::vector<std::pair<int, int>> Dots; // cell, player; in order
    int Score1;
    int Score2;
  };
  // A dot of 2 inside a diamond of 1 closed last at the bottom.
  const Case cases[] = {
      {"diamond", 5, {{7, 1}, {11, 1}, {13, 1}, {12, 2}, {17, 1}}, 1, 0},
      {"diamond on a board of three", 3, {{1, 1}, {3, 1}, {5, 1}, {4, 2}, {7, 1}}, 1, 0},
      {"open chain", 5, {{7, 1}, {11, 1}, {12, 2}, {17, 1}}, 0, 0},
      {"placed inside", 5, {{7, 1}, {11, 1}, {13, 1}, {17, 1}, {12, 2}}, 1, 0},
  };
  for (const Case& c : cases) {
    TGameEngine rules;
    rules.GameKind = KindDots;
    rules.CreateBoard(static_cast<std::uint8_t>(c.Lines - 1));
    rules.EditMode = true;
    Position mine;
    mine.Reset(c.Lines);
    for (const auto& [cell, player] : c.Dots) {
      const int row = cell / c.Lines;
      const int col = cell % c.Lines;
      ASSERT_EQ(rules.PlaceDot(static_cast<std::int8_t>(row), static_cast<std::int8_t>(col),
                               PlayerButton[static_cast<std::size_t>(player)]),
                1);
      mine.Play(player, mine.CellOf(row, col));
    }
    EXPECT_EQ(Compare(rules, mine), "") << c.Name;
    EXPECT_EQ(mine.Score(1), c.Score1) << c.Name;
    EXPECT_EQ(mine.Score(2), c.Score2) << c.Name;
  }
}
