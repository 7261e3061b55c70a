#pragma once
// The protocol's text: lines out of a byte stream, a command's name and argument, and
// the coordinates "X,Y" (column, row, from 0). Shared by the brain and by the host of
// another program's engine; no processes here, so it is tested with strings.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace protocol {

// Cuts a byte stream into lines ended by CR LF, LF or a lone CR, as they come in pieces
// of any size. A line longer than the limit is cut there and its rest dropped, so that a
// program that never ends its line costs no more memory than that.
class LineSplitter {
public:
  explicit LineSplitter(std::size_t longest = 64 * 1024) : Longest(longest) {}
  void Feed(std::string_view bytes);
  // The next whole line, without its end; false when none is complete yet.
  bool Next(std::string& line);
  // What has come after the last line end (an unfinished line).
  const std::string& Pending() const { return Current; }

private:
  std::size_t Longest;
  std::string Current;
  bool AfterCr = false;
  std::vector<std::string> Ready;
  std::size_t Taken = 0;
};

// A command line split at its first blank: the name in capitals, and the rest with the
// blanks around it dropped.
struct CommandLine {
  std::string Name;
  std::string Argument;
};
CommandLine SplitCommand(std::string_view line);
// Whether the line is the command of that name (in capitals), allocating nothing: for
// when memory has run out.
bool IsCommand(std::string_view line, std::string_view name);

struct Point {
  int X = 0;
  int Y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// "X,Y" with blanks allowed around the numbers; nullopt for anything else.
std::optional<Point> ParsePoint(std::string_view text);
// "X,Y,field".
struct BoardLine {
  Point At;
  int Field = 0;
};
std::optional<BoardLine> ParseBoardLine(std::string_view text);
// A whole decimal number that fits in 64 bits, blanks allowed around it.
std::optional<std::int64_t> ParseInteger(std::string_view text);

std::string FormatPoint(Point point);

} // namespace protocol
