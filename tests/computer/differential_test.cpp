// The bounded search against the reference: on seeded positions of both games, boards
// of 4 to 64 lines and every level each board allows, the computer's move with the
// bounded search, on one thread and on several, must be the reference's move, with the
// same random draws and the same state after it, down to the candidate maps and the
// progress text.
//
// GORVEL_DIFF_SCALE multiplies the number of positions (1 by default; the long run
// documented in README uses 50), GORVEL_DIFF_SEED moves the seeds.

#include "support/Fixture.h"
#include "support/Position.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using fixture::Game;

namespace {

// Trial moves of the reference search beyond which a position counts as too slow for it.
constexpr std::uint64_t NodeBudget = 150000;

// The sanitizer build runs a tenth of the positions: it is many times slower.
#if defined(__SANITIZE_ADDRESS__)
constexpr int Share = 10;
#else
constexpr int Share = 1;
#endif

int EnvNumber(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? std::atoi(text) : fallback;
}

int Below(std::mt19937& rng, int n) {
  return static_cast<int>((static_cast<std::uint64_t>(rng()) * static_cast<std::uint64_t>(n)) >>
                          32);
}

// Everything a computer move leaves behind that the next command could see.
struct Outcome {
  fixture::Position Game;
  std::uint16_t MovesRecorded = 0;
  std::vector<std::pair<std::uint8_t, std::uint16_t>> List;
  std::mt19937 Rng;
  std::vector<std::uint8_t> Wide;
  std::vector<std::uint8_t> Narrow;
  std::uint16_t CandidateCount = 0;
  std::uint16_t VariantsDone = 0;
  std::string Status;
  std::vector<std::string> Messages;
  std::vector<bool> Menus;
  vcl::TCursor Cursor{};
  bool EditMode = false;
  bool Thinking = false;
  std::uint8_t Depth = 0;

  explicit Outcome(const fixture::Game& g)
      : Game(fixture::TakePosition(g.Form)), MovesRecorded(g.Form.MovesRecorded), Rng(g.Form.Rng),
        Wide(g.Form.WideMap), Narrow(g.Form.NarrowMap), CandidateCount(g.Form.CandidateCount),
        VariantsDone(g.Form.VariantsDone), Status(g.Form.StatusBar1.SimpleText()),
        Messages(g.Host.Messages), Cursor(g.Form.image1.Cursor()), EditMode(g.Form.EditMode),
        Thinking(g.Form.Thinking), Depth(g.Form.Depth) {
    const TForm1& f = g.Form;
    for (int i = 0; i < f.MovesRecorded; ++i) {
      List.emplace_back(f.Moves[i].Player, f.Moves[i].Index);
    }
    for (const vcl::TMenuItem* item :
         {&f.N1, &f.N2, &f.N10, &f.N18, &f.N19, &f.N20, &f.N21, &f.N22, &f.N23, &f.N24, &f.N28}) {
      Menus.push_back(item->Enabled());
    }
  }

  // Empty when equal, else what differs.
  std::string Diff(const Outcome& got) const {
    std::string out = fixture::Diff(Game, got.Game);
    const auto note = [&out](bool same, const char* what) {
      if (!same) {
        out += std::string(what) + "; ";
      }
    };
    note(MovesRecorded == got.MovesRecorded, "moves recorded");
    note(List == got.List, "move list");
    note(Rng == got.Rng, "generator");
    note(Wide == got.Wide && Narrow == got.Narrow, "candidate maps");
    note(CandidateCount == got.CandidateCount, "candidate count");
    note(VariantsDone == got.VariantsDone, "variants done");
    note(Status == got.Status, "status text");
    note(Messages == got.Messages, "messages");
    note(Menus == got.Menus, "menus");
    note(Cursor == got.Cursor, "cursor");
    note(EditMode == got.EditMode && Thinking == got.Thinking && Depth == got.Depth, "flags");
    return out;
  }
};

struct Setting {
  std::uint8_t Kind;
  int BoardMax;
  int Level;
  int MinMoves, MaxMoves; // random dots before the computer's move
  int Positions;          // at scale 1
};

// Boards of 4 to 64 lines at every level the board allows, as far as the reference is
// quick there; early, middle and nearly full boards; both games. Most dots go next to
// one of their own, so chains close and capture, dots are caught in enemy areas and
// five-in-a-row gets rows to complete and block.
const Setting Settings[] = {
    {KindDots, 3, 2, 2, 14, 300},   {KindDots, 3, 4, 6, 14, 300},   {KindDots, 3, 6, 9, 14, 200},
    {KindDots, 3, 8, 10, 14, 150},  {KindDots, 4, 3, 3, 22, 300},   {KindDots, 5, 4, 18, 34, 100},
    {KindDots, 6, 5, 30, 47, 60},   {KindDots, 6, 6, 36, 47, 50},   {KindDots, 7, 2, 4, 60, 300},
    {KindDots, 7, 3, 20, 62, 100},  {KindDots, 8, 4, 60, 79, 60},   {KindDots, 9, 5, 80, 98, 40},
    {KindDots, 10, 2, 5, 110, 200}, {KindDots, 12, 3, 4, 40, 40},   {KindDots, 15, 2, 5, 250, 50},
    {KindDots, 15, 3, 4, 40, 40},   {KindDots, 15, 4, 232, 254, 8}, {KindDots, 24, 3, 4, 30, 12},
    {KindDots, 40, 2, 10, 60, 10},  {KindDots, 63, 2, 10, 60, 8},   {KindDots, 63, 3, 4, 24, 8},
    {KindLines, 3, 2, 2, 10, 300},  {KindLines, 3, 5, 6, 14, 200},  {KindLines, 3, 8, 9, 14, 200},
    {KindLines, 4, 3, 3, 16, 300},  {KindLines, 5, 4, 10, 30, 100}, {KindLines, 6, 5, 20, 44, 60},
    {KindLines, 7, 2, 3, 40, 300},  {KindLines, 8, 3, 3, 16, 60},   {KindLines, 9, 4, 30, 90, 40},
    {KindLines, 14, 2, 3, 24, 80},  {KindLines, 14, 3, 3, 10, 40},  {KindLines, 15, 4, 2, 5, 20},
    {KindLines, 30, 2, 3, 16, 30},  {KindLines, 63, 2, 4, 20, 10},  {KindLines, 63, 3, 4, 12, 6},
};

// Plays seeded random dots in edit mode; false when the game ended on the way.
bool PlayRandom(Game& g, std::mt19937& rng, int moves) {
  TForm1& f = g.Form;
  const int width = f.BoardMax + 1;
  std::vector<std::uint16_t> near;
  std::vector<std::uint16_t> empty;
  for (int m = 0; m < moves; ++m) {
    if (f.GameOver()) {
      return false;
    }
    const int player = 1 + Below(rng, 2);
    near.clear();
    empty.clear();
    for (int i = 0; i <= f.LastIndex; ++i) {
      if (f.Board[i] != 0) {
        continue;
      }
      empty.push_back(static_cast<std::uint16_t>(i));
      const int r = i / width;
      const int c = i % width;
      bool own = false;
      for (int d = 0; d < 9 && !own; ++d) {
        const int nr = r + d / 3 - 1;
        const int nc = c + d % 3 - 1;
        own = nr >= 0 && nr < width && nc >= 0 && nc < width && f.Board[nr * width + nc] == player;
      }
      if (own) {
        near.push_back(static_cast<std::uint16_t>(i));
      }
    }
    if (empty.empty()) {
      return false;
    }
    const auto& from = !near.empty() && Below(rng, 4) != 0 ? near : empty;
    const std::uint16_t cell = from[static_cast<std::size_t>(Below(rng, int(from.size())))];
    g.Play({{cell / width, cell % width, player}});
  }
  return !f.GameOver();
}

// Builds the position of one seed: the same dots every time it is called.
std::unique_ptr<Game> Position(const Setting& s, std::uint32_t seed, bool& usable) {
  std::mt19937 rng(seed);
  const int lineLength = 3 + Below(rng, 4);
  auto g = std::make_unique<Game>(s.Kind, s.BoardMax, lineLength);
  TForm1& f = g->Form;
  f.SetLevel(static_cast<std::uint8_t>(s.Level));
  const int moves = s.MinMoves + Below(rng, s.MaxMoves - s.MinMoves + 1);
  usable = PlayRandom(*g, rng, moves) && f.MovesPlayed >= 2;
  f.Randomize(seed * 7 + 3);
  return g;
}

} // namespace

TEST(BoundedSearch, SameMoveAsTheReference) {
  const int scale = EnvNumber("GORVEL_DIFF_SCALE", 1);
  const auto base = static_cast<std::uint32_t>(EnvNumber("GORVEL_DIFF_SEED", 0)) * 1000003u;
  int compared = 0;
  int skipped = 0;
  int captures = 0;
  int lines = 0;
  for (const Setting& s : Settings) {
    const int positions = (s.Positions * scale + Share - 1) / Share;
    for (int n = 0; n < positions; ++n) {
      const std::uint32_t seed =
          base + static_cast<std::uint32_t>(n) * 2654435761u +
          static_cast<std::uint32_t>(s.BoardMax * 131 + s.Level * 7 + s.Kind);
      bool usable = false;
      auto reference = Position(s, seed, usable);
      if (!usable) {
        continue;
      }
      auto bounded = Position(s, seed, usable);
      auto parallel = Position(s, seed, usable);
      reference->Form.ExhaustiveSearch = true;
      bounded->Form.ExhaustiveSearch = false;
      bounded->Form.SearchThreads = 1;
      parallel->Form.ExhaustiveSearch = false;
      parallel->Form.SearchThreads = 2 + static_cast<int>(seed % 3);
      const int scoreBefore = reference->Form.UserInfo.Score[1] + reference->Form.UserInfo.Score[2];
      // A position where the reference takes long is left out: it stops the reference
      // after so many trial moves, which a quick search never reaches.
      TForm1& slow = reference->Form;
      reference->Host.ProcessMessagesHook = [&slow] {
        if (slow.NodeCount >= NodeBudget) {
          slow.N19Click();
        }
      };
      reference->Form.ComputerMove();
      if (reference->Form.StopRequested) {
        ++skipped;
        continue;
      }
      bounded->Form.ComputerMove();
      parallel->Form.ComputerMove();
      const Outcome expected(*reference);
      ASSERT_EQ(expected.Diff(Outcome(*bounded)), "")
          << "kind " << int(s.Kind) << " board " << s.BoardMax + 1 << " level " << s.Level
          << " seed " << seed;
      ASSERT_EQ(expected.Diff(Outcome(*parallel)), "")
          << "kind " << int(s.Kind) << " board " << s.BoardMax + 1 << " level " << s.Level
          << " seed " << seed << " threads " << parallel->Form.SearchThreads;
      ASSERT_EQ(bounded->Consistency(), "");
      ASSERT_EQ(parallel->Consistency(), "");
      EXPECT_LE(bounded->Form.NodeCount, reference->Form.NodeCount);
      ++compared;
      const TForm1& f = reference->Form;
      captures += f.UserInfo.Score[1] + f.UserInfo.Score[2] > scoreBefore ? 1 : 0;
      lines += f.LineMade ? 1 : 0;
    }
  }
  // The positions must reach what the cut-offs are about, not only quiet boards.
  EXPECT_GE(compared, 3000 * scale / Share);
  EXPECT_GT(captures, 200 * scale / Share);
  EXPECT_GT(lines, 60 * scale / Share);
  std::cout << "compared " << compared << " positions (" << skipped
            << " left out as slow for the reference), " << captures << " moves capturing, " << lines
            << " completing a row\n";
}
