#pragma once
// What one line through an empty cell is worth to a player who would play there: the
// cells within LineLength - 1 on both sides, two bits each, looked up in a table built
// once per line length.

#include <array>
#include <cstdint>
#include <vector>

namespace strong::lines {

// Cell contents as the line codes hold them.
constexpr std::uint8_t Empty = 0;
constexpr std::uint8_t Wall = 3;

// How far a stone on this line is from a winning row, rising in strength. A four has
// one cell left that completes the row; a flexible four has two. A three is one move
// from a four (flexible: from a flexible four), and so on down.
enum Pattern : std::uint8_t {
  PatNone, // no winning row can pass through the cell on this line
  PatB1,
  PatF1,
  PatB2,
  PatF2,
  PatB3,
  PatF3,
  PatB4,
  PatF4,
  PatFive,
  PatternCount
};

// A cell's four lines together, for one player.
enum Threat : std::uint8_t {
  ThreatNone,
  ThreatThree,       // one flexible three
  ThreatDoubleThree, // two flexible threes
  ThreatFour,        // one four
  ThreatFourThree,   // a four and a flexible three on other lines
  ThreatFlexFour,    // a flexible four, or two fours: wins unless a row is completed first
  ThreatFive,        // completes a row
  ThreatKinds
};

class PatternTable {
public:
  // Shared and built on first use, for lineLength 3..6.
  static const PatternTable& For(int lineLength);

  int LineLength() const { return Length; }
  // Bit offset of the neighbour at distance k (±1..±(LineLength - 1)) in a line code.
  int Shift(int k) const { return 2 * (k < 0 ? k + Length - 1 : k + Length - 2); }
  // The pattern of each player (1, 2) from a line code.
  Pattern Of(std::uint32_t code, int player) const {
    return static_cast<Pattern>(player == 1 ? Codes[code] & 15 : Codes[code] >> 4);
  }
  std::uint8_t Both(std::uint32_t code) const { return Codes[code]; }

private:
  explicit PatternTable(int lineLength);
  int Length;
  std::vector<std::uint8_t> Codes; // low nibble player 1, high nibble player 2
};

// Classifies the middle cell of a line of 2 * lineLength - 1 cells, each 0 empty,
// 1 own, 2 blocked; the middle cell counts as own. The table is built from this.
Pattern ClassifyLine(const std::vector<std::uint8_t>& line, int lineLength);

// A cell's four patterns for one player, combined: its threat and a score that orders
// moves and sums to the evaluation.
struct CellValue {
  Threat Kind = ThreatNone;
  std::int16_t Score = 0;
};
CellValue Combine(const std::array<Pattern, 4>& patterns);

// Combine() of every quadruple, indexed by ((p0 * 10 + p1) * 10 + p2) * 10 + p3.
const std::array<CellValue, 10000>& CombineTable();

} // namespace strong::lines
