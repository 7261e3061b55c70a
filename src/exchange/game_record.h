#pragma once
// A game as other programs' records hold it: the board, the row length, the names and
// the dots in the order they reached the board. Readers fill it, writers read it; the
// rules of the program never run here, so the readers stand alone (and are fuzzed so).

#include "exchange/record_input.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The bytes of a player's name that are kept: a longer one is cut there, at a whole
// character, so that a record with names of any length is read in bounded memory.
constexpr std::size_t NameLimit = 4096;

// The same numbers as the game's kinds.
constexpr std::uint8_t RecordDots = 0;
constexpr std::uint8_t RecordLines = 1;
constexpr int LargestLines = 64;

struct RecordMove {
  std::uint8_t Player = 1; // 1 moves first (Black), 2 second (White)
  int Row = 0;
  int Col = 0;
  // Which of the record's Places names the dot: the dots of one setup rectangle share it.
  std::uint32_t Place = 0;
  // Placed by the setup of the record's first node (SGF's AB and AW), not played: such
  // dots come before every move, and SGF writes them back as setup.
  bool Setup = false;
};

struct GameRecord {
  // "SGF" or "psq": messages about the record name it.
  std::string FormatName = "SGF";
  std::uint8_t Kind = RecordDots;
  int Lines = 16;     // lines of the square board
  int LineLength = 5; // five-in-a-row only
  bool HasNames = false;
  std::array<std::string, 2> Names; // UTF-8: first player, second player
  std::vector<RecordMove> Moves;
  // The player to move when it is not the one after the last dot (a record that ends with
  // a pass); 0 otherwise.
  std::uint8_t ToMove = 0;
  // Where the record names its dots, for messages: "Узел 7, W[eb] (строка 2, столбец 31)".
  std::vector<std::string> Places;
  // What the reader changed to fit the record in (a non-square board); not errors.
  std::vector<std::string> Notes;
};

// The cells a record has named so far. Dots are never taken off the board, so a cell
// named twice is taken whatever the rules make of it, and a record that reads whole
// holds no more dots than its board has cells.
class NamedCells {
public:
  explicit NamedCells(int lines)
      : Lines(lines), Named(static_cast<std::size_t>(lines) * static_cast<std::size_t>(lines)) {}
  // False when the cell was named before.
  bool Name(int row, int col) {
    const std::size_t cell = static_cast<std::size_t>(row) * static_cast<std::size_t>(Lines) +
                             static_cast<std::size_t>(col);
    if (Named[cell]) {
      return false;
    }
    Named[cell] = true;
    return true;
  }

private:
  int Lines;
  std::vector<bool> Named;
};

// Readers: false with a message naming the place when the text cannot be converted.
// Messages are the program's own, in Russian, lines separated by "\r\n". They read
// as the bytes come, in the memory of one buffer and a game, however large the record.
bool ReadSgf(std::string_view text, GameRecord& record, std::string& error);
bool ReadPsq(std::string_view text, GameRecord& record, std::string& error);
// The same on a source that can be started over (a file); a failed read of it gives
// the message of a read error.
bool ReadSgfFrom(const RecordInput::Opener& open, GameRecord& record, std::string& error);
// The same, also taking the five-in-a-row records that name another game (GM[1], as
// several renju editors write, or GM[5]) as five-in-a-row, with a note that says so.
bool ReadSgfFrom(const RecordInput::Opener& open, GameRecord& record, std::string& error,
                 bool otherGamesAsLines);
bool ReadPsqFrom(const RecordInput::Opener& open, GameRecord& record, std::string& error);

// Writers: lines without line ends; false with a message when the record does not fit
// the format (a coordinate beyond SGF's letters, a five-in-a-row rule .psq cannot hold).
bool WriteSgf(const GameRecord& record, std::vector<std::string>& lines, std::string& error);
bool WritePsq(const GameRecord& record, std::vector<std::string>& lines, std::string& error);

} // namespace exchange
