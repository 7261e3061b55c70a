/*
 * Cuts a stream of bytes into lines and reads commands, integers and points out of them. Bytes
 * enter through Feed, which queues finished lines, and Next hands these out in the order they
 * came. A line then goes to SplitCommand or IsCommand for its keyword, while ParsePoint and
 * ParseBoardLine take comma-separated numbers and refuse the whole text if one of them is bad.
 */
#include "protocol/Text.h"

#include <charconv>

namespace protocol {

namespace {

bool IsBlank(char ch) {
  return ch == ' ' || ch == '\t';
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsBlank(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

// Numbers separated by commas, as many as asked for.
bool ParseNumbers(std::string_view text, std::int64_t* values, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    // The last number takes all that remains, so a surplus one is refused: with two asked for,
    // "1,2,3" leaves "2,3", which ParseInteger rejects at the comma.
    const std::size_t comma = i + 1 < count ? text.find(',') : std::string_view::npos;
    if (i + 1 < count && comma == std::string_view::npos) {
      return false;
    }
    const auto value = ParseInteger(text.substr(0, comma));
    if (!value) {
      return false;
    }
    values[i] = *value;
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
  }
  return true;
}

// Coordinates far beyond any board are refused here, so that no caller sees an int
// overflow; the board decides about the rest.
bool FitsInt(std::int64_t value) {
  return value >= -1'000'000 && value <= 1'000'000;
}

} // namespace

// Current and AfterCr outlive the call, so a line, or a CR LF pair, may be split between two
// calls.
void LineSplitter::Feed(std::string_view bytes) {
  for (const char ch : bytes) {
    if (ch == '\n' && AfterCr) {
      // The LF of a CR LF: the line ended at the CR.
      AfterCr = false;
      continue;
    }
    AfterCr = ch == '\r';
    if (ch == '\r' || ch == '\n') {
      Ready.push_back(std::move(Current));
      Current.clear();
      continue;
    }
    // Beyond Longest the bytes are dropped, but the line still ends at its line end and is queued,
    // cut short.
    if (Current.size() < Longest) {
      Current += ch;
    }
  }
}

// The queue is emptied only once every line in it has been taken, so call this until it returns
// false; line is then left as it was.
bool LineSplitter::Next(std::string& line) {
  if (Taken == Ready.size()) {
    Ready.clear();
    Taken = 0;
    return false;
  }
  line = std::move(Ready[Taken++]);
  return true;
}

CommandLine SplitCommand(std::string_view line) {
  line = Trimmed(line);
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) {
    ++end;
  }
  CommandLine command;
  for (const char ch : line.substr(0, end)) {
    command.Name += (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch;
  }
  command.Argument = std::string(Trimmed(line.substr(end)));
  return command;
}

// Only the line is raised to capitals, so name must be given in capitals.
bool IsCommand(std::string_view line, std::string_view name) {
  line = Trimmed(line);
  std::size_t end = 0;
  while (end < line.size() && !IsBlank(line[end])) {
    ++end;
  }
  if (end != name.size()) {
    return false;
  }
  for (std::size_t i = 0; i < end; ++i) {
    const char ch = line[i];
    if (((ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 'a' + 'A') : ch) != name[i]) {
      return false;
    }
  }
  return true;
}

std::optional<std::int64_t> ParseInteger(std::string_view text) {
  text = Trimmed(text);
  std::int64_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') {
    ++first;
  }
  const auto [end, error] = std::from_chars(first, last, value);
  // "12x" fails here because from_chars stops at the x; a number too large for 64 bits comes back
  // as an error.
  if (first == last || error != std::errc() || end != last) {
    return std::nullopt;
  }
  return value;
}

std::optional<Point> ParsePoint(std::string_view text) {
  std::int64_t values[2] = {};
  if (!ParseNumbers(text, values, 2) || !FitsInt(values[0]) || !FitsInt(values[1])) {
    return std::nullopt;
  }
  return Point{static_cast<int>(values[0]), static_cast<int>(values[1])};
}

// The third number is checked for range alone: "7,7,9" passes, and its meaning is left to the
// caller.
std::optional<BoardLine> ParseBoardLine(std::string_view text) {
  std::int64_t values[3] = {};
  if (!ParseNumbers(text, values, 3) || !FitsInt(values[0]) || !FitsInt(values[1]) ||
      !FitsInt(values[2])) {
    return std::nullopt;
  }
  return BoardLine{{static_cast<int>(values[0]), static_cast<int>(values[1])},
                   static_cast<int>(values[2])};
}

std::string FormatPoint(Point point) {
  return std::to_string(point.X) + "," + std::to_string(point.Y);
}

} // namespace protocol
