// Five-in-a-row: the cells where one more dot completes a row, from the root's and the
// runs of the dots placed since.

#include "lines/RowThreats.h"

#include <algorithm>
#include <tuple>

namespace lines {

namespace {

struct Step {
  int DRow;
  int DCol;
};

constexpr std::array<Step, 4> Directions = {{{1, 0}, {0, 1}, {1, 1}, {-1, 1}}};

// Dots of player met from (row, col) on, one step at a time, before the first other cell
// or the edge; (row, col) becomes that first cell (possibly off the board).
int RunFrom(const TRowView& view, int& row, int& col, Step step, std::uint8_t player) {
  int run = 0;
  while (row >= 0 && row < view.Width && col >= 0 && col < view.Width &&
         view.Board[row * view.Width + col] == player) {
    ++run;
    row += step.DRow;
    col += step.DCol;
  }
  return run;
}

bool Contains(const std::uint16_t* cells, int count, std::uint16_t cell) {
  return std::find(cells, cells + count, cell) != cells + count;
}

} // namespace

bool CompletesRow(const TRowView& view, int row, int col, std::uint8_t player) {
  for (const Step d : Directions) {
    int r = row + d.DRow;
    int c = col + d.DCol;
    int run = 1 + RunFrom(view, r, c, d, player);
    r = row - d.DRow;
    c = col - d.DCol;
    run += RunFrom(view, r, c, {-d.DRow, -d.DCol}, player);
    if (run >= view.LineLength) {
      return true;
    }
  }
  return false;
}

void PrepareRowThreats(const TRowView& view, std::uint16_t rootMoves, TRowThreats& threats) {
  for (std::uint8_t player = 1; player <= 2; ++player) {
    std::vector<std::uint16_t>& cells = threats.Root[player];
    cells.clear();
    for (int row = 0; row < view.Width; ++row) {
      for (int col = 0; col < view.Width; ++col) {
        const int i = row * view.Width + col;
        if (view.Board[i] == 0 && view.Playable[i] != 0 && CompletesRow(view, row, col, player)) {
          cells.push_back(static_cast<std::uint16_t>(i));
        }
      }
    }
  }
  threats.RootMoves = rootMoves;
  threats.Ready = true;
}

void ClearRowThreats(TRowThreats& threats) {
  threats = {};
}

void NoteDot(TRowThreats& threats, const TRowView& view, std::uint16_t cell, std::uint8_t player,
             std::size_t placed) {
  if (placed >= threats.Placed.size()) {
    return;
  }
  TRowThreats::TOpened& opened = threats.Placed[placed];
  opened.Player = player;
  opened.Count = 0;
  const int width = view.Width;
  const int row = cell / width;
  const int col = cell % width;
  for (const Step d : Directions) {
    // The run through the dot, and the cell just past each of its ends.
    int aheadRow = row + d.DRow;
    int aheadCol = col + d.DCol;
    const int ahead = RunFrom(view, aheadRow, aheadCol, d, player);
    const Step back{-d.DRow, -d.DCol};
    int backRow = row + back.DRow;
    int backCol = col + back.DCol;
    const int run = 1 + ahead + RunFrom(view, backRow, backCol, back, player);
    for (const auto& [endRow, endCol, away] :
         {std::tuple{aheadRow, aheadCol, d}, std::tuple{backRow, backCol, back}}) {
      if (endRow < 0 || endRow >= width || endCol < 0 || endCol >= width) {
        continue;
      }
      const int end = endRow * width + endCol;
      if (view.Board[end] != 0 || view.Playable[end] == 0) {
        continue;
      }
      int farRow = endRow + away.DRow;
      int farCol = endCol + away.DCol;
      if (run + 1 + RunFrom(view, farRow, farCol, away, player) >= view.LineLength) {
        // One end cell per direction and side: the lines through the dot meet only there.
        opened.Cells[opened.Count++] = static_cast<std::uint16_t>(end);
      }
    }
  }
}

int FindRowThreats(const TRowThreats& threats, const TRowView& view, std::size_t placed,
                   std::uint8_t player, int limit, std::uint16_t* out) {
  int found = 0;
  const auto add = [&](std::uint16_t cell) {
    if (view.Board[cell] == 0 && !Contains(out, found, cell)) {
      out[found++] = cell;
    }
    return found >= limit;
  };
  // A cell stays one while it is empty: dots placed later only add to rows.
  for (const std::uint16_t cell : threats.Root[player]) {
    if (add(cell)) {
      return found;
    }
  }
  for (std::size_t n = 1; n <= placed && n < threats.Placed.size(); ++n) {
    const TRowThreats::TOpened& opened = threats.Placed[n];
    if (opened.Player != player) {
      continue;
    }
    for (int i = 0; i < opened.Count; ++i) {
      if (add(opened.Cells[static_cast<std::size_t>(i)])) {
        return found;
      }
    }
  }
  return found;
}

} // namespace lines
