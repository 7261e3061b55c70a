// Finding the closed loops a new dot completes, and the enemy dots inside them.

#include "dots/ring_links.h"
#include "game/GameEngine.h"
#include "text/Texts.h"

#include <algorithm>
#include <array>

namespace {

struct RingStep {
  std::int8_t Row;
  std::int8_t Col;
};

// Clockwise from the upper-left neighbour; direction 9 repeats direction 1 so that the
// ring closes. Index 0 is unused.
constexpr std::array<RingStep, 10> RingDelta = {
    {{0, 0}, {-1, -1}, {-1, 0}, {-1, 1}, {0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}}};

// The first plain own dot among the neighbours of cell from entry `from` on, in the
// walk's order, which decides which loops the walk finds; `from` is left just past it.
std::uint16_t NextOwnNeighbour(const TGameEngine& form, std::uint16_t cell, std::uint8_t& from) {
  const TGameEngine::TWalkNeighbours& around = form.WalkNeighbours[cell];
  const std::uint8_t* board = form.Board.data();
  while (from < around.Count) {
    const std::uint16_t next = around.Cell[from];
    ++from;
    if (board[next] == form.Player) {
      return next;
    }
  }
  return NoCell;
}

} // namespace

bool TGameEngine::OwnDotAt(std::int8_t row, std::int8_t col, int direction) const {
  const auto r = static_cast<std::int8_t>(row + RingDelta[direction].Row);
  const auto c = static_cast<std::int8_t>(col + RingDelta[direction].Col);
  if (!OnBoard(r, c)) {
    return false;
  }
  return Board[CellIndex(r, c)] == Player;
}

std::uint8_t TGameEngine::CountLinks(std::int8_t row, std::int8_t col) const {
  unsigned mask = 0;
  if (row > 0 && col > 0 && row < BoardMax && col < BoardMax) {
    // Every trial move asks this; away from the edge no neighbour needs a bounds test.
    const std::uint8_t* centre = Board.data() + CellIndex(row, col);
    const int width = BoardMax + 1;
    for (int d = 1; d <= 8; ++d) {
      const int offset = RingDelta[static_cast<std::size_t>(d)].Row * width +
                         RingDelta[static_cast<std::size_t>(d)].Col;
      mask |= static_cast<unsigned>(centre[offset] == Player) << (d - 1);
    }
  } else {
    for (int d = 1; d <= 8; ++d) {
      mask |= static_cast<unsigned>(OwnDotAt(row, col, d)) << (d - 1);
    }
  }
  return dots::RingCounts[mask];
}

std::uint16_t TGameEngine::NextPathDot(std::uint16_t cell) const {
  std::uint8_t from = 0;
  return NextOwnNeighbour(*this, cell, from);
}

bool TGameEngine::IsAdjacent(std::uint16_t a, std::uint16_t b) const {
  if (a == b) {
    return false;
  }
  std::int8_t ra = 0;
  std::int8_t ca = 0;
  std::int8_t rb = 0;
  std::int8_t cb = 0;
  CellOf(a, ra, ca);
  CellOf(b, rb, cb);
  const int dr = ra - rb;
  const int dc = ca - cb;
  return dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1;
}

void TGameEngine::FindEnclosures(std::int8_t row, std::int8_t col) {
  // The walk keeps its counters in locals and hands PathLen over only where BuildContour
  // reads it: the byte stores of the walk would otherwise force the members to be stored
  // and loaded back on every step.
  // 1. The walk starts on the new dot.
  const std::uint16_t start = CellIndex(row, col);
  std::uint16_t next = start;
  // 2. Path, Contour and the visited list are sized by CreateBoard for any walk.
  std::uint16_t* const path = Path.data();
  std::uint8_t* const resume = PathResume.data();
  std::uint16_t* const visited = VisitedList.data();
  int visitedCount = 0;
  // 3. The path holds the new dot.
  int len = 1;
  path[0] = start;
  resume[0] = 0;
  // 4. Depth first over the plain own dots, one step at a time.
  Board[start] |= FlagOnPath;
  visited[++visitedCount] = start;
  while (len > 0) {
    // 4.1 The dot the walk stands on is marked and listed for the clean-up already: on
    // arrival, and a back-up returns to a dot that was arrived at.
    // 4.2 The next unreached own dot around the top of the path. The neighbours tried
    // there before are not tried again: the walk only ever takes dots away from the
    // plain own ones, so those that were not plain own dots then are not now.
    next = NextOwnNeighbour(*this, path[len - 1], resume[len - 1]);
    if (next == NoCell) {
      // 4.3 A dead end: a path that comes back next to the new dot may close a loop.
      if (len >= 4 && IsAdjacent(path[len - 1], start)) {
        PathLen = static_cast<std::uint16_t>(len);
        BuildContour();
        if (ContourLen >= 4 && IsAdjacent(Contour[ContourLen - 1], start)) {
          ResetBox(ContourBox);
          ExtendBox(ContourBox, Contour, ContourLen - 1);
          if (ScanContourBox()) {
            // A capture frees own dots the enemy held, so every dot on the path must
            // look at all its neighbours again.
            std::fill(resume, resume + len, std::uint8_t{0});
          }
        }
      }
      --len;
    } else {
      // 4.4 Advance, marking the dot and remembering it for the clean-up.
      Board[next] |= FlagOnPath;
      visited[++visitedCount] = next;
      ++len;
      path[len - 1] = next;
      resume[len - 1] = 0;
    }
  }
  PathLen = 0;
  PathStart = next;
  // 5. Every dot the walk reached is a plain dot again.
  for (int i = visitedCount; i > 0; --i) {
    Board[visited[i]] = static_cast<std::uint8_t>(Board[visited[i]] & ~FlagOnPath);
  }
  StackClear(VisitedList);
}

void TGameEngine::BuildContour() {
  Contour[0] = Path[0];
  ContourLen = 1;
  int i = 0;
  const int last = PathLen - 1;
  while (i < last) {
    // From the new dot the top of the path is out of reach, or the chain would close
    // after two dots.
    int j = i == 0 ? last : PathLen;
    while (j > i) {
      --j;
      if (IsAdjacent(Path[i], Path[j])) {
        break;
      }
    }
    Contour[ContourLen] = Path[j];
    ++ContourLen;
    i = j;
  }
}

void TGameEngine::ResetBox(TBox& box) const {
  box.Top = BoardMax;
  box.Left = BoardMax;
  box.Bottom = 0;
  box.Right = 0;
}

void TGameEngine::ExtendBoxCell(std::int8_t row, std::int8_t col, TBox& box) {
  if (row < box.Top) {
    box.Top = row;
  }
  if (row > box.Bottom) {
    box.Bottom = row;
  }
  if (col < box.Left) {
    box.Left = col;
  }
  if (col > box.Right) {
    box.Right = col;
  }
}

void TGameEngine::ExtendBox(TBox& box, const std::vector<std::uint16_t>& list, int last) const {
  for (int i = 0; i <= last; ++i) {
    std::int8_t r = 0;
    std::int8_t c = 0;
    CellOf(list[i], r, c);
    ExtendBoxCell(r, c, box);
  }
}

std::uint8_t TGameEngine::CrossingCode(std::uint16_t target, std::uint16_t cell) const {
  std::int8_t tr = 0;
  std::int8_t tc = 0;
  std::int8_t r = 0;
  std::int8_t c = 0;
  CellOf(target, tr, tc);
  CellOf(cell, r, c);
  if (c < tc) {
    return 0;
  }
  if (r == tr - 1) {
    return 2;
  }
  if (r == tr) {
    return 4;
  }
  if (r == tr + 1) {
    return 1;
  }
  return 0;
}

std::uint16_t TGameEngine::NextContourIndex(std::uint16_t i, std::uint16_t last) {
  return i == last ? 0 : static_cast<std::uint16_t>(i + 1);
}

bool TGameEngine::InsideContour(std::uint16_t target) {
  // 1. Start where the contour is away from the ray, so that no passage is cut in two.
  const auto last = static_cast<std::uint16_t>(ContourLen - 1);
  std::uint16_t s = 0;
  while (s < ContourLen && CrossingCode(target, Contour[s]) != 0) {
    ++s;
  }
  if (s == ContourLen) {
    return false;
  }
  // 2. State 5: came up from below along the row; 6: came down from above.
  int state = 0;
  int crossings = 0;
  std::uint16_t i = s;
  do {
    i = NextContourIndex(i, last);
    switch (CrossingCode(target, Contour[i])) {
    case 0:
      state = 0;
      break;
    case 1:
      if (state == 6) {
        ++crossings;
      }
      state = 1;
      break;
    case 2:
      if (state == 5) {
        ++crossings;
      }
      state = 2;
      break;
    case 4:
      state |= 4;
      break;
    default:
      Host.ShowMessage(txt::Tr(txt::InternalError4));
      break;
    }
  } while (i != s);
  // 3. Odd means inside.
  return (crossings & 1) != 0;
}

bool TGameEngine::ScanContourBox() {
  bool result = false;
  for (int row = ContourBox.Top + 1; row <= ContourBox.Bottom - 1; ++row) {
    for (int col = ContourBox.Left + 1; col <= ContourBox.Right - 1; ++col) {
      const auto r = static_cast<std::int8_t>(row);
      const auto c = static_cast<std::int8_t>(col);
      const std::uint16_t cell = CellIndex(r, c);
      // A fill converts every enemy dot it takes, so later cells of the same area
      // no longer start one.
      if (Board[cell] == Opponent && InsideContour(cell) && CaptureFill(r, c)) {
        result = true;
        if (!Thinking) {
          DrawEnclosure();
        }
      }
    }
  }
  return result;
}
