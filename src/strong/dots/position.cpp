// The rules of the dots game on the framed board: the walk that finds the loops a new dot
// closes, the fills that take what a loop holds, and the dot placed into a closed area.
// Which loops are found depends on the order the walk tries its neighbours and on where
// it dead-ends, so that order is the game's own and must not be "improved".

#include "strong/dots/Position.h"

#include <bit>
#include <cstdlib>
#include <cstring>

namespace strong::dots {

namespace {

constexpr std::uint8_t Filled = 0x40;

// Groups of own dots around a cell for each of the 256 neighbourhoods; bit d is the ring
// neighbour d clockwise from the upper-left one. An orthogonal neighbour joins a group
// that reaches either ring cell before it, a diagonal one only a group reaching the
// orthogonal cell just before it; a ring with no break (all four orthogonal neighbours
// own) counts no group at all.
constexpr std::array<std::uint8_t, 256> MakeGroupCounts() {
  std::array<std::uint8_t, 256> table{};
  for (int mask = 0; mask < 256; ++mask) {
    const auto own = [mask](int d) { return (mask >> (d % 8)) & 1; };
    // Starts in a group when the left or the upper-left neighbour is own.
    int inGroup = (own(7) | own(0)) != 0 ? 1 : 0;
    int count = 0;
    for (int d = 1; d <= 8; ++d) {
      const int a = own(d);
      if (inGroup == 0 && a == 1) {
        ++count;
      }
      inGroup = d % 2 == 1 ? a : (inGroup | a);
    }
    table[static_cast<std::size_t>(mask)] = static_cast<std::uint8_t>(count);
  }
  return table;
}
constexpr std::array<std::uint8_t, 256> GroupCounts = MakeGroupCounts();

inline bool Passable(std::uint8_t byte, int player) {
  // Own dots are walls unless the enemy holds them.
  return (byte & player) == 0 || byte == player + (Enclosed | EverCaptured) ||
         byte == player + Enclosed;
}

struct Scratch {
  std::array<std::uint16_t, MostLines * MostLines + 1> Path;
  std::array<std::uint16_t, MostLines * MostLines + 1> Visited;
  std::array<std::uint16_t, MostLines * MostLines + 1> Contour;
  std::array<std::int8_t, MostLines * MostLines + 1> ContourRow;
  std::array<std::int8_t, MostLines * MostLines + 1> ContourCol;
  int ContourLength;
  // Where each cell stands in the path, valid where PlaceStamp holds the current stamp.
  std::array<std::uint16_t, MostCells> Place;
  std::array<std::uint32_t, MostCells> PlaceStamp;
  std::uint32_t Stamp;
  std::array<std::uint16_t, MostCells> Stack;
  std::array<std::uint16_t, MostCells> Region;
};
// Each thread's walks and fills work here, so that no move allocates.
thread_local Scratch Work;

} // namespace

void Position::Reset(int lines) {
  LineCount = lines;
  ToMove = 1;
  Gain = 0;
  Last = -1;
  Scores = {};
  const int stride = Stride();
  FreeCount = 0;
  for (int cell = 0; cell < stride * stride; ++cell) {
    const int row = cell / stride;
    const int col = cell % stride;
    const bool frame = row == 0 || col == 0 || row == stride - 1 || col == stride - 1;
    Board[static_cast<std::size_t>(cell)] = frame ? Frame : Empty;
    if (!frame) {
      Slot[static_cast<std::size_t>(cell)] = static_cast<std::uint16_t>(FreeCount);
      Free[static_cast<std::size_t>(FreeCount++)] = static_cast<std::uint16_t>(cell);
    }
  }
}

void Position::CopyFrom(const Position& other) {
  LineCount = other.LineCount;
  ToMove = other.ToMove;
  FreeCount = other.FreeCount;
  Gain = other.Gain;
  Last = other.Last;
  Scores = other.Scores;
  const auto cells = static_cast<std::size_t>(Stride() * Stride());
  std::memcpy(Board.data(), other.Board.data(), cells);
  std::memcpy(Slot.data(), other.Slot.data(), cells * sizeof(Slot[0]));
  std::memcpy(Free.data(), other.Free.data(),
              static_cast<std::size_t>(FreeCount) * sizeof(Free[0]));
}

void Position::Take(int cell) {
  const int slot = Slot[static_cast<std::size_t>(cell)];
  const std::uint16_t moved = Free[static_cast<std::size_t>(--FreeCount)];
  Free[static_cast<std::size_t>(slot)] = moved;
  Slot[moved] = static_cast<std::uint16_t>(slot);
}

bool Position::Adjacent(int a, int b) const {
  // With one frame column on each side, no two board cells of different rows are one
  // apart, nor stride ± 1 apart unless their columns differ by one.
  const int d = std::abs(a - b);
  const int stride = Stride();
  return d == 1 || d == stride - 1 || d == stride || d == stride + 1;
}

int Position::Links(int cell, int player) const {
  const int s = Stride();
  const std::uint8_t* c = Board.data() + cell;
  const auto p = static_cast<std::uint8_t>(player);
  const unsigned mask =
      static_cast<unsigned>(c[-s - 1] == p) | static_cast<unsigned>(c[-s] == p) << 1 |
      static_cast<unsigned>(c[-s + 1] == p) << 2 | static_cast<unsigned>(c[1] == p) << 3 |
      static_cast<unsigned>(c[s + 1] == p) << 4 | static_cast<unsigned>(c[s] == p) << 5 |
      static_cast<unsigned>(c[s - 1] == p) << 6 | static_cast<unsigned>(c[-1] == p) << 7;
  return GroupCounts[mask];
}

void Position::Play(int player, int cell) {
  Board[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(player);
  Take(cell);
  Gain = 0;
  Last = cell;
  if (Links(cell, player) >= 2) {
    FindEnclosures(cell, player, false);
  }
  ToMove = Other(player);
  const int s = Stride();
  const int row = cell / s;
  const int col = cell % s;
  const bool edge = row == 1 || col == 1 || row == LineCount || col == LineCount;
  if (Gain == 0 && !edge) {
    CheckPlacedInside(cell, ToMove);
  }
}

bool Position::Captures(int player, int cell) {
  Board[static_cast<std::size_t>(cell)] = static_cast<std::uint8_t>(player);
  const bool takes = Links(cell, player) >= 2 && FindEnclosures(cell, player, true);
  Board[static_cast<std::size_t>(cell)] = Empty;
  return takes;
}

bool Position::FindEnclosures(int start, int player, bool probe) {
  const int s = Stride();
  // Up, up-left, up-right, down, down-left, down-right, left, right.
  const int order[8] = {-s, -s - 1, -s + 1, s, s - 1, s + 1, -1, 1};
  const auto own = static_cast<std::uint8_t>(player);
  std::uint16_t* path = Work.Path.data();
  std::uint16_t* visited = Work.Visited.data();
  int visitedCount = 0;
  int length = 1;
  path[0] = static_cast<std::uint16_t>(start);
  Board[static_cast<std::size_t>(start)] |= OnPath;
  visited[visitedCount++] = static_cast<std::uint16_t>(start);
  bool took = false;
  while (length > 0) {
    const int top = path[length - 1];
    // All eight tests at once, then the first in the walk's order: the walk is where the
    // playouts spend their time, and a chain of branches mispredicts.
    const std::uint8_t* c = Board.data() + top;
    const unsigned mask = static_cast<unsigned>(c[order[0]] == own) |
                          static_cast<unsigned>(c[order[1]] == own) << 1 |
                          static_cast<unsigned>(c[order[2]] == own) << 2 |
                          static_cast<unsigned>(c[order[3]] == own) << 3 |
                          static_cast<unsigned>(c[order[4]] == own) << 4 |
                          static_cast<unsigned>(c[order[5]] == own) << 5 |
                          static_cast<unsigned>(c[order[6]] == own) << 6 |
                          static_cast<unsigned>(c[order[7]] == own) << 7;
    if (mask != 0) {
      const int next = top + order[std::countr_zero(mask)];
      Board[static_cast<std::size_t>(next)] |= OnPath;
      visited[visitedCount++] = static_cast<std::uint16_t>(next);
      path[length++] = static_cast<std::uint16_t>(next);
      continue;
    }
    // A dead end: a path that came back next to the new dot may close a loop.
    if (length >= 4 && Adjacent(top, start)) {
      BuildContour(path, length, start);
      const int n = Work.ContourLength;
      if (n >= 4 && Adjacent(Work.Contour[static_cast<std::size_t>(n - 1)], start) &&
          ScanContour(player, probe)) {
        took = true;
        if (probe) {
          break;
        }
      }
    }
    --length;
  }
  for (int i = 0; i < visitedCount; ++i) {
    Board[visited[i]] = static_cast<std::uint8_t>(Board[visited[i]] & ~OnPath);
  }
  return took;
}

void Position::BuildContour(const std::uint16_t* path, int length, int start) {
  // From each contour dot to the farthest path dot touching it; from the new dot the top
  // of the path is out of reach, or the chain would close after two dots. The farthest
  // is found among the dot's eight neighbours by their places in the path.
  std::uint16_t* contour = Work.Contour.data();
  const std::uint32_t stamp = ++Work.Stamp;
  for (int k = 0; k < length; ++k) {
    Work.Place[path[k]] = static_cast<std::uint16_t>(k);
    Work.PlaceStamp[path[k]] = stamp;
  }
  const int s = Stride();
  const int around[8] = {-s - 1, -s, -s + 1, -1, 1, s - 1, s, s + 1};
  int n = 0;
  contour[n++] = static_cast<std::uint16_t>(start);
  int i = 0;
  while (i < length - 1) {
    const int highest = i == 0 ? length - 2 : length - 1;
    int j = i + 1;
    for (const int step : around) {
      const int next = path[i] + step;
      if (Work.PlaceStamp[static_cast<std::size_t>(next)] == stamp) {
        const int at = Work.Place[static_cast<std::size_t>(next)];
        if (at > j && at <= highest) {
          j = at;
        }
      }
    }
    contour[n++] = path[j];
    i = j;
  }
  Work.ContourLength = n;
  for (int k = 0; k < n; ++k) {
    Work.ContourRow[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(contour[k] / s);
    Work.ContourCol[static_cast<std::size_t>(k)] = static_cast<std::int8_t>(contour[k] % s);
  }
}

bool Position::InsideContour(int row, int col) const {
  // Crossings of the half-line from the cell to the right: 2 above its row, 4 on it,
  // 1 below, 0 elsewhere or left of it.
  const int n = Work.ContourLength;
  const auto code = [&](int k) {
    const int r = Work.ContourRow[static_cast<std::size_t>(k)];
    if (Work.ContourCol[static_cast<std::size_t>(k)] < col) {
      return 0;
    }
    return r == row - 1 ? 2 : r == row ? 4 : r == row + 1 ? 1 : 0;
  };
  int first = 0;
  while (first < n && code(first) != 0) {
    ++first;
  }
  if (first == n) {
    return false;
  }
  int state = 0;
  int crossings = 0;
  int i = first;
  do {
    i = i == n - 1 ? 0 : i + 1;
    switch (code(i)) {
    case 0:
      state = 0;
      break;
    case 1:
      crossings += state == 6 ? 1 : 0;
      state = 1;
      break;
    case 2:
      crossings += state == 5 ? 1 : 0;
      state = 2;
      break;
    default:
      state |= 4;
      break;
    }
  } while (i != first);
  return (crossings & 1) != 0;
}

bool Position::ScanContour(int player, bool probe) {
  const int n = Work.ContourLength;
  int top = MostStride;
  int left = MostStride;
  int bottom = 0;
  int right = 0;
  for (int k = 0; k < n; ++k) {
    const int r = Work.ContourRow[static_cast<std::size_t>(k)];
    const int c = Work.ContourCol[static_cast<std::size_t>(k)];
    top = r < top ? r : top;
    bottom = r > bottom ? r : bottom;
    left = c < left ? c : left;
    right = c > right ? c : right;
  }
  const auto enemy = static_cast<std::uint8_t>(Other(player));
  const int s = Stride();
  bool took = false;
  for (int row = top + 1; row < bottom; ++row) {
    for (int col = left + 1; col < right; ++col) {
      const int cell = row * s + col;
      // A fill turns every enemy dot it takes, so later cells of one area start none.
      if (Board[static_cast<std::size_t>(cell)] == enemy && InsideContour(row, col)) {
        if (probe) {
          return true;
        }
        took = CaptureFill(cell, player) || took;
      }
    }
  }
  return took;
}

bool Position::CaptureFill(int start, int player) {
  const int enemy = Other(player);
  const int s = Stride();
  const int around[4] = {-s, s, -1, 1};
  std::uint16_t* stack = Work.Stack.data();
  std::uint16_t* region = Work.Region.data();
  int pending = 0;
  int count = 0;
  bool captured = false;
  Board[static_cast<std::size_t>(start)] |= Filled;
  stack[pending++] = static_cast<std::uint16_t>(start);
  while (pending > 0) {
    const int cell = stack[--pending];
    region[count++] = static_cast<std::uint16_t>(cell);
    std::uint8_t& byte = Board[static_cast<std::size_t>(cell)];
    const auto plain = static_cast<std::uint8_t>(byte & ~Filled);
    if ((plain & ~EverCaptured) == enemy) {
      byte = static_cast<std::uint8_t>(byte | Enclosed | EverCaptured);
      ++Scores[static_cast<std::size_t>(player)];
      Gain += 128;
      captured = true;
    } else if (plain == player + (Enclosed | EverCaptured) || plain == player + Enclosed) {
      // Freed; a loop's capture is never forgotten.
      byte = static_cast<std::uint8_t>(byte & ~Enclosed);
      --Scores[static_cast<std::size_t>(enemy)];
      Gain += 128;
    }
    for (const int step : around) {
      std::uint8_t& next = Board[static_cast<std::size_t>(cell + step)];
      if ((next & Filled) == 0 && Passable(next, player)) {
        next |= Filled;
        stack[pending++] = static_cast<std::uint16_t>(cell + step);
      }
    }
  }
  for (int k = 0; k < count; ++k) {
    std::uint8_t& byte = Board[region[k]];
    byte = static_cast<std::uint8_t>(byte & ~Filled);
    if (captured && byte == Empty) {
      byte = Enclosed;
      Gain += 1;
      Take(region[k]);
    }
  }
  return captured;
}

bool Position::Hemmed(int cell, int player) const {
  const int s = Stride();
  const auto wall = static_cast<std::uint8_t>(player);
  for (const int step : {-s, s, -1, 1}) {
    int c = cell + step;
    while (Board[static_cast<std::size_t>(c)] == Empty) {
      c += step;
    }
    // The frame, or anything but the encloser's plain dot, ends the test.
    if (Board[static_cast<std::size_t>(c)] != wall) {
      return false;
    }
  }
  return true;
}

void Position::CheckPlacedInside(int cell, int encloser) {
  if (!Hemmed(cell, encloser)) {
    return;
  }
  const int s = Stride();
  std::uint16_t* stack = Work.Stack.data();
  std::uint16_t* region = Work.Region.data();
  int pending = 0;
  int count = 0;
  const int around[4] = {-s, s, -1, 1};
  bool enclosed = true;
  Board[static_cast<std::size_t>(cell)] |= Filled;
  region[count++] = static_cast<std::uint16_t>(cell);
  int expand = cell;
  while (true) {
    for (const int step : around) {
      std::uint8_t& next = Board[static_cast<std::size_t>(expand + step)];
      if ((next & Filled) == 0 && Passable(next, encloser)) {
        next |= Filled;
        stack[pending++] = static_cast<std::uint16_t>(expand + step);
        region[count++] = static_cast<std::uint16_t>(expand + step);
      }
    }
    if (pending == 0) {
      break;
    }
    expand = stack[--pending];
    const int row = expand / s;
    const int col = expand % s;
    // Only free cells off the edge may make up the area.
    if ((Board[static_cast<std::size_t>(expand)] & ~Filled) != Empty || row == 1 || col == 1 ||
        row == LineCount || col == LineCount) {
      enclosed = false;
      break;
    }
  }
  for (int k = 0; k < count; ++k) {
    Board[region[k]] = static_cast<std::uint8_t>(Board[region[k]] & ~Filled);
  }
  if (!enclosed) {
    return;
  }
  Board[static_cast<std::size_t>(cell)] |= Enclosed;
  ++Scores[static_cast<std::size_t>(encloser)];
  Gain -= 128;
  for (int k = 1; k < count; ++k) {
    Board[region[k]] = Enclosed;
    Gain -= 1;
    Take(region[k]);
  }
}

} // namespace strong::dots
