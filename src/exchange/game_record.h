#pragma once
// A game as other programs' records hold it: the board, the row length, the names and
// the dots in the order they reached the board. Readers fill it, writers read it; the
// rules of the program never run here, so the readers stand alone (and are fuzzed so).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

// The same numbers as the game's kinds.
constexpr std::uint8_t RecordDots = 0;
constexpr std::uint8_t RecordLines = 1;
constexpr int LargestLines = 64;

struct RecordMove {
  std::uint8_t Player = 1; // 1 moves first (Black), 2 second (White)
  int Row = 0;
  int Col = 0;
  // Where the record names the dot, for messages: "узел 7, W[eb] (строка 2, столбец 31)".
  std::string Where;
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
  // What the reader changed to fit the record in (a non-square board); not errors.
  std::vector<std::string> Notes;
};

// Readers: false with a message naming the place when the text cannot be converted.
// Messages are the program's own, in Russian, lines separated by "\r\n".
bool ReadSgf(std::string_view text, GameRecord& record, std::string& error);
bool ReadPsq(std::string_view text, GameRecord& record, std::string& error);

// Writers: lines without line ends; false with a message when the record does not fit
// the format (a coordinate beyond SGF's letters, a five-in-a-row rule .psq cannot hold).
bool WriteSgf(const GameRecord& record, std::vector<std::string>& lines, std::string& error);
bool WritePsq(const GameRecord& record, std::vector<std::string>& lines, std::string& error);

// "строка L, столбец C" of a byte offset into text; columns count characters of UTF-8.
std::string PlaceOf(std::string_view text, std::size_t offset);

} // namespace exchange
