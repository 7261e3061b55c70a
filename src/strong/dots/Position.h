#pragma once
// The dots game as the strong engine keeps it: one byte a cell on a board framed by a
// line of wall cells, so that no neighbour needs a bounds test, and the free cells in a
// list for drawing random moves. A position is copied whole (about 22 kB) rather than
// undone: the tree search copies it once per playout.
//
// The cell bytes and every rule (which loops a dot closes, what a fill takes, territory,
// the dot placed into a closed area) are the program's own, cell for cell.

#include <array>
#include <cstdint>

namespace strong::dots {

constexpr int MostLines = 64;
constexpr int MostStride = MostLines + 2;
constexpr int MostCells = MostStride * MostStride;

// The cell bytes of the game, and the frame: both owner bits, so that it is a wall to
// every fill and never anybody's plain dot, and no ray passes it.
constexpr std::uint8_t Empty = 0;
constexpr std::uint8_t Enclosed = 0x04;
constexpr std::uint8_t OnPath = 0x08;
constexpr std::uint8_t EverCaptured = 0x10;
constexpr std::uint8_t Frame = 0x23;

inline int Other(int player) {
  return 3 - player;
}

class Position {
public:
  // An empty board of lines × lines (3..64), player 1 to move.
  void Reset(int lines);
  // The same position as other, copying only the part of the arrays its board uses.
  void CopyFrom(const Position& other);

  int Lines() const { return LineCount; }
  int Stride() const { return LineCount + 2; }
  int CellOf(int row, int col) const { return (row + 1) * Stride() + col + 1; }
  int RowOf(int cell) const { return cell / Stride() - 1; }
  int ColOf(int cell) const { return cell % Stride() - 1; }
  std::uint8_t At(int cell) const { return Board[static_cast<std::size_t>(cell)]; }
  bool IsFree(int cell) const { return Board[static_cast<std::size_t>(cell)] == Empty; }

  // Places a dot of player on the free cell and applies the rules; the other player is
  // to move after it, as after any dot.
  void Play(int player, int cell);
  void Play(int cell) { Play(ToMove, cell); }

  int ToMoveNow() const { return ToMove; }
  void SetToMove(int player) { ToMove = player; }
  int Score(int player) const { return Scores[static_cast<std::size_t>(player)]; }
  // What the last dot gained its mover: 128 a dot taken or freed, 1 a cell of territory,
  // negative for a dot caught in the enemy's area.
  int LastGain() const { return Gain; }
  int LastCell() const { return Last; }
  // The game ends when no cell is free.
  bool Over() const { return FreeCount == 0; }
  int FreeCells() const { return FreeCount; }
  int FreeCell(int i) const { return Free[static_cast<std::size_t>(i)]; }

  // Groups of player's plain dots around the cell, as the rules count them: only a dot
  // touching two or more can close a loop.
  int Links(int cell, int player) const;
  // Whether the first dot met in each of the four straight directions from the cell is
  // a plain dot of player: a dot of the other player there may be caught.
  bool Hemmed(int cell, int player) const;
  // Whether a dot of player on the free cell would close a loop around an enemy dot;
  // the position is left as it was.
  bool Captures(int player, int cell);

private:
  void Take(int cell);
  bool Adjacent(int a, int b) const;
  // The walk over player's dots from the new dot at start; with probe set it takes
  // nothing and ends at the first loop that would.
  bool FindEnclosures(int start, int player, bool probe);
  void BuildContour(const std::uint16_t* path, int length, int start);
  bool ScanContour(int player, bool probe);
  bool InsideContour(int row, int col) const;
  bool CaptureFill(int cell, int player);
  void CheckPlacedInside(int cell, int encloser);

  int LineCount = 0;
  int ToMove = 1;
  int FreeCount = 0;
  int Gain = 0;
  int Last = -1;
  std::array<int, 3> Scores{};
  std::array<std::uint8_t, MostCells> Board{};
  // Free[Slot[c]] == c for every free cell c.
  std::array<std::uint16_t, MostLines * MostLines> Free{};
  std::array<std::uint16_t, MostCells> Slot{};
};

} // namespace strong::dots
