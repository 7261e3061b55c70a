/*
 * Renders a board as plain text, three characters per cell, either whole with numbered rows and
 * columns or as an unnumbered window of it.
 */
#include "game/BoardText.h"

#include <iomanip>
#include <sstream>

std::string CellPicture(std::uint8_t cell) {
  const char* const marks = ".xo";
  const int owner = cell & OwnerMask;
  if (owner == 1 || owner == 2) {
    if ((cell & FlagEnclosed) != 0) {
      return std::string("(") + marks[owner] + ")";
    }
    return std::string(" ") + marks[owner] + " ";
  }
  // Owner bits 0 and 3 both get here, so neither shows a player's mark.
  if ((cell & FlagEnclosed) != 0) {
    return " + ";
  }
  return " . ";
}

std::string BoardPicture(const TGameState& state) {
  const int width = state.BoardMax + 1;
  std::ostringstream out;
  // As wide as the row number and space that open each row below.
  out << "    ";
  for (int col = 0; col < width; ++col) {
    out << std::setw(3) << col;
  }
  out << '\n';
  for (int row = 0; row < width; ++row) {
    out << std::setw(3) << row << ' ';
    for (int col = 0; col < width; ++col) {
      out << CellPicture(state.Board[static_cast<std::size_t>(row * width + col)]);
    }
    out << ' ' << std::setw(2) << row << '\n';
  }
  return out.str();
}

std::string RegionPicture(const TGameState& state, int top, int left, int rows, int cols) {
  const int width = state.BoardMax + 1;
  std::string out;
  for (int row = top; row < top + rows; ++row) {
    for (int col = left; col < left + cols; ++col) {
      // Without the column test, col == width on row 0 would read row 1, column 0. Off-board cells
      // become blanks, keeping the rest aligned.
      const bool on = row >= 0 && row < width && col >= 0 && col < width;
      out += on ? CellPicture(state.Board[static_cast<std::size_t>(row * width + col)]) : "   ";
    }
    out += '\n';
  }
  return out;
}
