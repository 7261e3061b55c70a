// What an enclosure takes: captured and freed dots, territory and the score; and the
// dot placed into an area the enemy has already closed.

#include "game/GameEngine.h"

#include <array>

namespace {

// The placed-inside rule counts against the placer: the values are negated for the
// one fill and put back on every path out.
class NegatedValues {
public:
  explicit NegatedValues(TGameEngine& form) : Form(form) {
    Form.DotValue = static_cast<std::int16_t>(-Form.DotValue);
    Form.CellValue = static_cast<std::int16_t>(-Form.CellValue);
  }
  ~NegatedValues() {
    Form.CellValue = static_cast<std::int16_t>(-Form.CellValue);
    Form.DotValue = static_cast<std::int16_t>(-Form.DotValue);
  }
  NegatedValues(const NegatedValues&) = delete;
  NegatedValues& operator=(const NegatedValues&) = delete;

private:
  TGameEngine& Form;
};

} // namespace

bool TGameEngine::IsPassable(std::uint8_t cellByte) const {
  // Own dots stand as walls unless the enemy holds them.
  if ((cellByte & Player) == 0) {
    return true;
  }
  return cellByte == Player + (FlagEnclosed | FlagEverCaptured) ||
         cellByte == Player + FlagEnclosed;
}

void TGameEngine::ExpandFill(CellStack& stack, std::uint16_t cell) {
  // No bounds test: both fills only expand cells off the board edge.
  const int width = BoardMax + 1;
  const std::array<int, 4> neighbours = {cell - width, cell + width, cell - 1, cell + 1};
  for (const int next : neighbours) {
    const std::uint8_t byte = Board[next];
    if ((byte & FlagFilled) != 0) {
      continue;
    }
    if (IsPassable(byte)) {
      StackPush(stack, static_cast<std::uint16_t>(next));
    } else if (!Thinking) {
      Board[next] = static_cast<std::uint8_t>(byte | FlagBorder);
    }
  }
}

bool TGameEngine::CaptureFill(std::int8_t row, std::int8_t col) {
  constexpr std::uint8_t heldByLoop = FlagEnclosed | FlagEverCaptured;
  // 1. The scratch stacks are sized by CreateBoard for the largest fill.
  StackClear(FillPending);
  StackClear(FillTouched);
  bool captured = false;
  StackPush(FillPending, CellIndex(row, col));
  // 2. Flood the area; a cell is marked when taken, so it may be pending more than once.
  while (FillPending[0] > 0) {
    const std::uint16_t cell = StackPop(FillPending);
    StackPush(FillTouched, cell);
    const std::uint8_t byte = Board[cell];
    if ((byte & ~FlagEverCaptured) == Opponent) {
      // A plain enemy dot, or one freed after an earlier capture.
      MoveValue += DotValue;
      if (Thinking) {
        LogChange(cell);
      } else {
        MarkCaptured(cell);
      }
      Board[cell] = static_cast<std::uint8_t>(byte | heldByLoop);
      ++UserInfo.Score[Player];
      captured = true;
    } else if (byte == Player + heldByLoop || byte == Player + FlagEnclosed) {
      // An own dot the enemy held: freed, but a loop capture is never forgotten.
      if (Thinking) {
        LogChange(cell);
      }
      Board[cell] = static_cast<std::uint8_t>(byte & ~FlagEnclosed);
      --UserInfo.Score[Opponent];
      MoveValue += DotValue;
    }
    Board[cell] |= FlagFilled;
    ExpandFill(FillPending, cell);
  }
  // 3. Unmark, and turn the empty cells into territory; a cell touched twice is no
  // longer 0 the second time.
  while (FillTouched[0] > 0) {
    const std::uint16_t cell = StackPop(FillTouched);
    Board[cell] = static_cast<std::uint8_t>(Board[cell] & ~FlagFilled);
    if (captured && Board[cell] == 0) {
      if (Thinking) {
        LogChange(cell);
      }
      Board[cell] = FlagEnclosed;
      MoveValue += CellValue;
    }
  }
  // 4. The search needs no outline and made no marks.
  if (Thinking) {
    return captured;
  }
  // 5. The topmost mark in the start's column lies on the outer wall.
  if (captured) {
    for (int r = 0; r < row; ++r) {
      const auto rr = static_cast<std::int8_t>(r);
      if ((Board[CellIndex(rr, col)] & FlagBorder) != 0) {
        BorderTrace(rr, col);
        break;
      }
    }
  }
  // 6. Marks the trace did not reach.
  for (int i = 0; i <= LastIndex; ++i) {
    Board[i] = static_cast<std::uint8_t>(Board[i] & ~FlagBorder);
  }
  return captured;
}

void TGameEngine::CheckPlacedInside(std::int8_t row, std::int8_t col) {
  // Each ray must meet a plain dot of the encloser before anything but empty cells.
  struct Ray {
    int Row;
    int Col;
  };
  constexpr std::array<Ray, 4> rays = {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};
  for (const Ray& ray : rays) {
    int r = row + ray.Row;
    int c = col + ray.Col;
    bool found = false;
    while (r >= 0 && r <= BoardMax && c >= 0 && c <= BoardMax) {
      const std::uint8_t byte =
          Board[CellIndex(static_cast<std::int8_t>(r), static_cast<std::int8_t>(c))];
      if (byte == Player) {
        found = true;
        break;
      }
      if (byte != 0) {
        return;
      }
      r += ray.Row;
      c += ray.Col;
    }
    if (!found) {
      return;
    }
  }
  const NegatedValues negated(*this);
  PlacedInsideFill(row, col);
}

bool TGameEngine::PlacedInsideFill(std::int8_t row, std::int8_t col) {
  // 1. The scratch stacks are sized by CreateBoard for the largest fill.
  StackClear(FillPending);
  StackClear(FillTouched);
  bool enclosed = true;
  const std::uint16_t placed = CellIndex(row, col);
  // 2. The placed dot is expanded first; it is a dot, so the loop below would refuse it.
  StackPush(FillTouched, placed);
  ExpandFill(FillPending, placed);
  std::uint16_t expanded = placed;
  // 3. Only empty cells, and never the edge, may make up the area.
  while (enclosed && FillPending[0] > 0) {
    Board[expanded] |= FlagFilled;
    const std::uint16_t cell = StackPop(FillPending);
    StackPush(FillTouched, cell);
    const std::uint8_t byte = Board[cell];
    if (byte == 0 || byte == FlagFilled) {
      if (OnEdgeIndex(cell)) {
        enclosed = false;
      } else {
        ExpandFill(FillPending, cell);
        expanded = cell;
      }
    } else {
      enclosed = false;
    }
  }
  if (!enclosed) {
    // 4. Cells still pending were never marked.
    while (FillTouched[0] > 0) {
      const std::uint16_t cell = StackPop(FillTouched);
      Board[cell] = static_cast<std::uint8_t>(Board[cell] & ~FlagFilled);
    }
  } else {
    // 5.1 The dot is caught; it stays its owner's, held by the encloser.
    if (Thinking) {
      LogChange(placed);
    }
    Board[placed] |= FlagEnclosed;
    ++UserInfo.Score[Player];
    MoveValue += DotValue;
    // 5.2 The empty cells of the area become territory.
    while (FillTouched[0] > 0) {
      const std::uint16_t cell = StackPop(FillTouched);
      Board[cell] = static_cast<std::uint8_t>(Board[cell] & ~FlagFilled);
      if (Board[cell] == 0) {
        if (Thinking) {
          LogChange(cell);
        }
        Board[cell] = FlagEnclosed;
        MoveValue += CellValue;
      }
    }
    // 5.3 The outline, and the mark on the caught dot.
    if (!Thinking) {
      for (int r = 0; r < row; ++r) {
        const auto rr = static_cast<std::int8_t>(r);
        if ((Board[CellIndex(rr, col)] & FlagBorder) != 0) {
          BorderTrace(rr, col);
          break;
        }
      }
      MarkCaptured(placed);
      DrawEnclosure();
    }
  }
  // 6. Marks the trace did not reach.
  if (!Thinking) {
    for (int i = 0; i <= LastIndex; ++i) {
      Board[i] = static_cast<std::uint8_t>(Board[i] & ~FlagBorder);
    }
  }
  return enclosed;
}
