#pragma once
// A game with the headless backend, and positions drawn as text.

#include "ui/GamePoint.h"
#include "ui/headless/Headless.h"

#include <string>
#include <utility>
#include <vector>

namespace fixture {

struct Move {
  int Row;
  int Col;
  int Player;
};

// Moves of the two players in turn, the first player's first.
inline std::vector<Move> InTurn(const std::vector<std::pair<int, int>>& cells) {
  std::vector<Move> moves;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    moves.push_back({cells[i].first, cells[i].second, i % 2 == 0 ? 1 : 2});
  }
  return moves;
}

// A started program (InitGame run, no command line) with a fixed seed. Unless told
// otherwise play against the computer is switched off, so moves are not answered.
struct Game {
  explicit Game(std::uint8_t kind = KindDots, int boardMax = 15, int lineLength = 5,
                bool vsComputer = false);

  // Plays each move as that player's own through MakeMove in edit mode, so that any
  // order of players is accepted; fails the test when a move is refused.
  void Play(const std::vector<Move>& moves);
  // Plays the dots of a picture, rows separated by '/' or written one a line, tokens by
  // blanks: "." empty, "1" and "2" dots. Dots are played in row-major order.
  void PlayPicture(const std::string& picture, int top = 0, int left = 0);
  // Writes cell bytes straight into the board, for positions play cannot reach: "."
  // is 0, any other token a byte in hexadecimal. Dot counts and scores are
  // recomputed from the bytes.
  void SetCells(const std::string& picture, int top = 0, int left = 0);

  std::uint8_t Cell(int row, int col) const;
  // rows x cols cells from (top, left) drawn as gorvel-cli's show draws them, one line a
  // row: " x " " o " dots, "(x)" "(o)" captured dots, " + " territory, " . " free.
  std::string Picture(int top, int left, int rows, int cols) const;
  // Empty when consistent; test with EXPECT_EQ(g.Consistency(), "").
  std::string Consistency() const { return Form.CheckConsistency(); }
  headless::RecordingCanvas& BoardCanvas();
  headless::RecordingCanvas& StatusCanvas();

  headless::HeadlessPlatform Host;
  TForm1 Form{Host};
};

// Rows of tokens of a picture ("a b / c d" -> {{"a","b"},{"c","d"}}); a picture of
// several lines has one row a line, blank lines left out:
//   R"(
//     . 1 .
//     1 2 1
//   )"
std::vector<std::vector<std::string>> ParsePicture(const std::string& picture);

} // namespace fixture
