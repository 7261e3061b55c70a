#pragma once
// Five-in-a-row positions for the strong engine drawn as text: rows separated by '/',
// cells by blanks, "x" a stone of player 1, "o" of player 2, "." empty. The picture sits
// at (top, left) of a board of the given lines.

#include "strong/Strong.h"

#include <sstream>
#include <string>
#include <vector>

namespace lines_board {

inline strong::Game FromPicture(int lines, int lineLength, const std::string& picture, int toMove,
                                int top = 0, int left = 0) {
  strong::Game g;
  g.Kind = KindLines;
  g.Lines = lines;
  g.LineLength = lineLength;
  g.ToMove = static_cast<std::uint8_t>(toMove);
  int row = top;
  std::istringstream rows(picture);
  std::string text;
  while (std::getline(rows, text, '/')) {
    std::istringstream cells(text);
    std::string token;
    int column = left;
    while (cells >> token) {
      if (token == "x" || token == "o") {
        g.Moves.push_back({static_cast<std::uint8_t>(token == "x" ? 1 : 2), row, column});
      }
      ++column;
    }
    ++row;
  }
  return g;
}

inline std::string Name(const strong::Move& m) {
  return "(" + std::to_string(m.Row) + "," + std::to_string(m.Column) + ")";
}

} // namespace lines_board
