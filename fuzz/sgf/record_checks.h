#pragma once
// What the fuzz targets of the record readers check besides the sanitizers' findings:
// a refusal always says why, an accepted game lies on its board, and it is written and
// read back to the same game, whose writing is the same again.

#include "exchange/game_record.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzchecks {

using Reader = bool (*)(std::string_view, exchange::GameRecord&, std::string&);
using Writer = bool (*)(const exchange::GameRecord&, std::vector<std::string>&, std::string&);

[[noreturn]] inline void Finding(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

inline bool SameMoves(const exchange::GameRecord& a, const exchange::GameRecord& b) {
  if (a.Kind != b.Kind || a.Lines != b.Lines || a.LineLength != b.LineLength ||
      a.Moves.size() != b.Moves.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.Moves.size(); ++i) {
    const exchange::RecordMove& x = a.Moves[i];
    const exchange::RecordMove& y = b.Moves[i];
    if (x.Player != y.Player || x.Row != y.Row || x.Col != y.Col) {
      return false;
    }
  }
  return true;
}

inline std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  return text;
}

// namesMayGo: the format's writer leaves out names it cannot hold (.psq), so the game
// read back may have none; SGF keeps every name.
inline void CheckReader(std::string_view text, Reader read, Writer write, bool namesMayGo) {
  exchange::GameRecord record;
  std::string error;
  if (!read(text, record, error)) {
    if (error.empty()) {
      Finding("a refusal without a message");
    }
    return;
  }
  if (record.Lines < 1 || record.Lines > exchange::LargestLines) {
    Finding("a board size out of range");
  }
  for (const exchange::RecordMove& move : record.Moves) {
    if (move.Row < 0 || move.Col < 0 || move.Row >= record.Lines || move.Col >= record.Lines ||
        (move.Player != 1 && move.Player != 2)) {
      Finding("a move off the board or of no player");
    }
    if (move.Place >= record.Places.size()) {
      Finding("a move without its place in the record");
    }
  }
  std::vector<std::string> lines;
  if (!write(record, lines, error)) {
    Finding("a game read from the format that the format cannot hold");
  }
  exchange::GameRecord again;
  if (!read(Joined(lines), again, error)) {
    Finding("what was written does not read back");
  }
  if (!SameMoves(record, again)) {
    Finding("what was written reads back to another game");
  }
  const bool namesKept =
      again.HasNames ? record.HasNames && again.Names == record.Names : !record.HasNames;
  if (!namesKept && !(namesMayGo && !again.HasNames)) {
    Finding("what was written reads back with other names");
  }
  std::vector<std::string> twice;
  if (!write(again, twice, error) || twice != lines) {
    Finding("the game read back is written otherwise");
  }
}

} // namespace fuzzchecks
