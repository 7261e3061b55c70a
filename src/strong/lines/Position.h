#pragma once
// The five-in-a-row position the strong engine searches: a board with a wall of margin
// cells, a line code per cell and direction, and per empty cell and player the patterns,
// threat and score those codes give, all kept up to date move by move, with the sums
// and threat counts the search asks for in constant time.

#include "strong/lines/Patterns.h"

#include <array>
#include <cstdint>
#include <vector>

namespace strong::lines {

using Cell = std::uint16_t;

class Position {
public:
  // Wide enough for the longest line code (LineLength 6) never to leave the array.
  static constexpr int Margin = 5;
  static constexpr int MaxLines = 64;

  void Reset(int lines, int lineLength);

  int Lines() const { return Size; }
  int Width() const { return Stride; }
  int CellCount() const { return Stride * Stride; }
  Cell At(int row, int column) const {
    return static_cast<Cell>((row + Margin) * Stride + column + Margin);
  }
  int RowOf(Cell c) const { return c / Stride - Margin; }
  int ColumnOf(Cell c) const { return c % Stride - Margin; }
  bool Inside(int row, int column) const {
    return row >= 0 && row < Size && column >= 0 && column < Size;
  }

  std::uint8_t Stone(Cell c) const { return Board[c]; }
  bool IsEmpty(Cell c) const { return Board[c] == Empty; }
  int ToMove() const { return Side; }
  void SetToMove(int player);
  std::uint64_t Key() const { return Hash; }
  int Stones() const { return static_cast<int>(History.size()); }
  int EmptyCells() const { return Size * Size - Stones(); }

  // Places a stone of the side to move and passes the turn. The cell must be empty.
  void Make(Cell c);
  // Places a stone of the given player (edit-mode setups) and passes the turn to the
  // other player.
  void MakeAs(Cell c, int player);
  void Unmake();
  Cell LastMove() const { return History.empty() ? Cell{0} : History.back().At; }

  // What an empty cell holds for a player (1, 2).
  Threat ThreatOf(Cell c, int player) const { return Cells[c].Kind[player - 1]; }
  int ScoreOf(Cell c, int player) const { return Cells[c].Score[player - 1]; }
  Pattern PatternOf(Cell c, int player, int direction) const {
    return Table->Of(Cells[c].Code[direction], player);
  }
  // Empty cells of a player holding this threat.
  int ThreatCount(int player, Threat t) const { return Counts[player - 1][t]; }
  // Empty cells of a player at or above this threat.
  int ThreatsAtLeast(int player, Threat t) const;
  // Sum of the player's scores over the empty cells.
  int ScoreSum(int player) const { return Sums[player - 1]; }
  // Stones within two cells (a 5 x 5 square) of an empty cell.
  bool Near(Cell c) const { return Cells[c].Near > 0; }

  // The bounding box of the stones grown by two cells and cut to the board (the whole
  // board when it is empty): every candidate lies in it.
  struct Box {
    int Top, Left, Bottom, Right;
  };
  Box Area() const;

  // The direction steps of the four lines in the padded array.
  const std::array<int, 4>& Steps() const { return Step; }
  const PatternTable& Patterns() const { return *Table; }

  // True when a row of the player's stones through c is at least LineLength long.
  bool CompletesRow(Cell c, int player) const;

private:
  struct CellState {
    std::array<std::uint32_t, 4> Code{};
    std::array<std::uint8_t, 4> Both{};  // the patterns of both players per line
    std::array<std::int16_t, 2> Index{}; // per player: the patterns as a decimal number
    std::array<Threat, 2> Kind{};
    std::array<std::int16_t, 2> Score{};
    std::uint8_t Near = 0;
  };
  struct Placed {
    Cell At;
    std::uint8_t Player;
    std::uint8_t PreviousSide;
    Box PreviousBounds;
  };

  void Put(Cell c, int player);
  void Take(Cell c, int player);
  // Adds (sign +1) or removes (-1) an empty cell's values from the sums and counts.
  void Account(Cell c, int sign);
  void Refresh(Cell c);
  // A new pattern on one line of an empty cell, the sums and counts kept.
  void Repattern(Cell c, int direction, std::uint8_t both);
  void FlipCodes(Cell c, int player);
  void TouchNear(Cell c, int delta);

  int Size = 0;
  int Stride = 0;
  int Length = 5;
  const PatternTable* Table = nullptr;
  const CellValue* Combined = nullptr;
  std::array<int, 4> Step{};
  std::vector<std::uint8_t> Board;
  std::vector<CellState> Cells;
  std::vector<Placed> History;
  std::array<std::array<int, ThreatKinds>, 2> Counts{};
  std::array<int, 2> Sums{};
  int Side = 1;
  std::uint64_t Hash = 0;
  Box Bounds{0, 0, -1, -1}; // of the stones; empty when Bottom < Top
};

// Random keys of the position's hash: a stone of a player on a cell, and the side to move.
std::uint64_t StoneKey(int player, Cell c);
std::uint64_t SideKey();

} // namespace strong::lines
