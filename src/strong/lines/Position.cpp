/*
 * Keeps a padded board on which placing or taking back a stone updates only the cells it can
 * affect. Make and MakeAs save the old side and bounds, then Put flips the stone into its
 * neighbours' line codes; where that changes an empty cell's patterns, Repattern carries the
 * difference into the totals. Unmake takes back the latest stone. Sums and Counts cover empty
 * cells only, so a cell leaves them when filled and returns when emptied. Reset must come first,
 * as it picks the tables and sizes the arrays.
 */
#include "strong/lines/Position.h"

#include <algorithm>

namespace strong::lines {

namespace {

constexpr int MaxStride = Position::MaxLines + 2 * Position::Margin;

std::uint64_t SplitMix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

struct Keys {
  std::vector<std::uint64_t> Stone;
  std::uint64_t Side;
  Keys() : Stone(2 * MaxStride * MaxStride) {
    // The fixed seed makes the keys, and so the hashes, the same in every run.
    std::uint64_t state = 0x5EED0F11E5ull;
    for (auto& k : Stone) {
      k = SplitMix(state);
    }
    Side = SplitMix(state);
  }
};

const Keys& TheKeys() {
  static const Keys keys;
  return keys;
}

} // namespace

std::uint64_t StoneKey(int player, Cell c) {
  return TheKeys().Stone[static_cast<std::size_t>(player - 1) * MaxStride * MaxStride + c];
}

std::uint64_t SideKey() {
  return TheKeys().Side;
}

void Position::Reset(int lines, int lineLength) {
  Size = std::clamp(lines, 1, MaxLines);
  Length = std::clamp(lineLength, 3, 6);
  Stride = Size + 2 * Margin;
  Table = &PatternTable::For(Length);
  Combined = CombineTable().data();
  // Down, right, down-right and up-right; this order fixes which entry of Code, Both and Place a
  // line uses.
  Step = {Stride, 1, Stride + 1, -Stride + 1};
  Board.assign(static_cast<std::size_t>(CellCount()), Wall);
  Cells.assign(static_cast<std::size_t>(CellCount()), CellState{});
  History.clear();
  History.reserve(static_cast<std::size_t>(Size * Size));
  Counts = {};
  Sums = {};
  Side = 1;
  Hash = 0;
  Bounds = {0, 0, -1, -1};
  for (int r = 0; r < Size; ++r) {
    for (int c = 0; c < Size; ++c) {
      Board[At(r, c)] = Empty;
    }
  }
  // A second pass, because a code reads neighbours on both sides and those on the board must
  // already be Empty rather than Wall.
  for (int r = 0; r < Size; ++r) {
    for (int col = 0; col < Size; ++col) {
      const Cell c = At(r, col);
      for (int d = 0; d < 4; ++d) {
        std::uint32_t code = 0;
        for (int k = -(Length - 1); k <= Length - 1; ++k) {
          if (k != 0) {
            code |= std::uint32_t{Board[c + k * Step[d]]} << Table->Shift(k);
          }
        }
        Cells[c].Code[d] = code;
      }
      Refresh(c);
      Account(c, +1);
    }
  }
}

void Position::SetToMove(int player) {
  // Flipped only on a real change, so the key depends on who is to move and not on how the turn
  // got there.
  if (player != Side) {
    Hash ^= SideKey();
    Side = player;
  }
}

void Position::Make(Cell c) {
  MakeAs(c, Side);
}

void Position::MakeAs(Cell c, int player) {
  History.push_back(
      {c, static_cast<std::uint8_t>(player), static_cast<std::uint8_t>(Side), Bounds});
  Put(c, player);
  const int row = RowOf(c);
  const int column = ColumnOf(c);
  if (Bounds.Bottom < Bounds.Top) {
    Bounds = {row, column, row, column};
  } else {
    Bounds = {std::min(Bounds.Top, row), std::min(Bounds.Left, column),
              std::max(Bounds.Bottom, row), std::max(Bounds.Right, column)};
  }
  SetToMove(3 - player);
}

void Position::Unmake() {
  const Placed p = History.back();
  History.pop_back();
  Take(p.At, p.Player);
  // The box cannot be shrunk from the removed stone alone, so the saved one is restored.
  Bounds = p.PreviousBounds;
  SetToMove(p.PreviousSide);
}

void Position::Put(Cell c, int player) {
  Account(c, -1);
  Board[c] = static_cast<std::uint8_t>(player);
  Hash ^= StoneKey(player, c);
  FlipCodes(c, player);
  TouchNear(c, +1);
}

void Position::Take(Cell c, int player) {
  Board[c] = Empty;
  Hash ^= StoneKey(player, c);
  FlipCodes(c, player);
  TouchNear(c, -1);
  // While the cell was occupied FlipCodes kept its codes current but not its patterns, so they are
  // rebuilt before being counted again.
  Refresh(c);
  Account(c, +1);
}

void Position::FlipCodes(Cell c, int player) {
  for (int d = 0; d < 4; ++d) {
    for (int k = 1; k < Length; ++k) {
      for (const int sign : {-1, 1}) {
        const Cell n = static_cast<Cell>(c + sign * k * Step[d]);
        if (Board[n] == Wall) {
          continue;
        }
        CellState& cell = Cells[n];
        // XOR both places and removes: 0 ^ 2 is 2, and 2 ^ 2 is 0. Seen from n the stone lies the
        // other way, hence -sign: for n two cells right of c, the slot is that of distance -2.
        cell.Code[d] ^= static_cast<std::uint32_t>(player) << Table->Shift(-sign * k);
        // Most far cells keep their pattern: then nothing else changes either.
        if (Board[n] == Empty) {
          const std::uint8_t both = Table->Both(cell.Code[d]);
          if (both != cell.Both[d]) {
            Repattern(n, d, both);
          }
        }
      }
    }
  }
}

// The square can reach into the margin, which is wide enough to take it without bounds checks.
void Position::TouchNear(Cell c, int delta) {
  for (int dr = -2; dr <= 2; ++dr) {
    for (int dc = -2; dc <= 2; ++dc) {
      auto& near = Cells[static_cast<std::size_t>(c + dr * Stride + dc)].Near;
      near = static_cast<std::uint8_t>(near + delta);
    }
  }
}

namespace {

constexpr std::array<int, 4> Place = {1000, 100, 10, 1};

} // namespace

void Position::Refresh(Cell c) {
  CellState& s = Cells[c];
  s.Index = {0, 0};
  for (int d = 0; d < 4; ++d) {
    s.Both[d] = Table->Both(s.Code[d]);
    s.Index[0] = static_cast<std::int16_t>(s.Index[0] + (s.Both[d] & 15) * Place[d]);
    s.Index[1] = static_cast<std::int16_t>(s.Index[1] + (s.Both[d] >> 4) * Place[d]);
  }
  for (int i = 0; i < 2; ++i) {
    const CellValue v = Combined[s.Index[i]];
    s.Kind[i] = v.Kind;
    s.Score[i] = v.Score;
  }
}

void Position::Repattern(Cell c, int direction, std::uint8_t both) {
  CellState& s = Cells[c];
  const int old = s.Both[direction];
  s.Both[direction] = both;
  // Changes one decimal digit: PatF2 to PatF3 in direction 1 adds (6 - 4) * 100 = 200.
  s.Index[0] =
      static_cast<std::int16_t>(s.Index[0] + ((both & 15) - (old & 15)) * Place[direction]);
  s.Index[1] =
      static_cast<std::int16_t>(s.Index[1] + ((both >> 4) - (old >> 4)) * Place[direction]);
  for (int i = 0; i < 2; ++i) {
    const CellValue v = Combined[s.Index[i]];
    Sums[i] += v.Score - s.Score[i];
    --Counts[i][s.Kind[i]];
    ++Counts[i][v.Kind];
    s.Kind[i] = v.Kind;
    s.Score[i] = v.Score;
  }
}

void Position::Account(Cell c, int sign) {
  const CellState& s = Cells[c];
  for (int i = 0; i < 2; ++i) {
    Sums[i] += sign * s.Score[i];
    Counts[i][s.Kind[i]] += sign;
  }
}

int Position::ThreatsAtLeast(int player, Threat t) const {
  int n = 0;
  // Relies on the Threat values rising in strength.
  for (int k = t; k < ThreatKinds; ++k) {
    n += Counts[player - 1][k];
  }
  return n;
}

Position::Box Position::Area() const {
  if (Bounds.Bottom < Bounds.Top) {
    return {0, 0, Size - 1, Size - 1};
  }
  // Two cells is also the reach of TouchNear, so no empty board cell near a stone falls outside
  // the box.
  return {std::max(0, Bounds.Top - 2), std::max(0, Bounds.Left - 2),
          std::min(Size - 1, Bounds.Bottom + 2), std::min(Size - 1, Bounds.Right + 2)};
}

bool Position::CompletesRow(Cell c, int player) const {
  for (int d = 0; d < 4; ++d) {
    int run = 1;
    for (const int sign : {-1, 1}) {
      // Stops at the margin without a bounds check, since Wall equals neither player. The cell c
      // is counted without being looked at, and rows longer than Length also pass.
      for (int n = c + sign * Step[d]; Board[static_cast<std::size_t>(n)] == player;
           n += sign * Step[d]) {
        ++run;
      }
    }
    if (run >= Length) {
      return true;
    }
  }
  return false;
}

} // namespace strong::lines
