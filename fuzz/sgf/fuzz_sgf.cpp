// libFuzzer target of the SGF reader. Besides the sanitizers' findings it checks the
// promise of the format's writer: a game the reader accepts is written and read back
// to the same game, and a refusal always says why.

#include "exchange/game_record.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Aborting is what makes libFuzzer count the input as a crash and keep it; a plain return would
// let the run go on as if nothing had happened.
[[noreturn]] void Finding(const char* what) {
  std::fprintf(stderr, "fuzz_sgf: %s\n", what);
  std::abort();
}

// Names are compared only when both games have them, so whatever Names holds in a game without
// names cannot make two games differ. The order of moves counts.
bool SameGame(const exchange::GameRecord& a, const exchange::GameRecord& b) {
  if (a.Kind != b.Kind || a.Lines != b.Lines || a.LineLength != b.LineLength ||
      a.HasNames != b.HasNames || (a.HasNames && a.Names != b.Names) ||
      a.Moves.size() != b.Moves.size()) {
    return false;
  }
  // The move counts are equal by now, so one index serves both lists.
  for (std::size_t i = 0; i < a.Moves.size(); ++i) {
    const exchange::RecordMove& x = a.Moves[i];
    const exchange::RecordMove& y = b.Moves[i];
    if (x.Player != y.Player || x.Row != y.Row || x.Col != y.Col) {
      return false;
    }
  }
  return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  exchange::GameRecord record;
  std::string error;
  // The error string starts empty, so any text in it after a refusal was put there by this call. A
  // refused input is an ordinary result and ends the run normally.
  if (!exchange::ReadSgf(text, record, error)) {
    if (error.empty()) {
      Finding("a refusal without a message");
    }
    return 0;
  }
  // Rows and columns count from 0: with Lines at 15, 14 passes and 15 is a finding.
  for (const exchange::RecordMove& move : record.Moves) {
    if (move.Row < 0 || move.Col < 0 || move.Row >= record.Lines || move.Col >= record.Lines ||
        (move.Player != 1 && move.Player != 2)) {
      Finding("a move off the board or of no player");
    }
  }
  if (record.Lines < 1 || record.Lines > exchange::LargestLines) {
    Finding("a board size out of range");
  }
  std::vector<std::string> lines;
  if (!exchange::WriteSgf(record, lines, error)) {
    Finding("a game read from SGF that SGF cannot hold");
  }
  std::string written;
  for (const std::string& line : lines) {
    written += line + "\r\n";
  }
  // A fresh record, so that nothing left from the first reading can hide a loss.
  exchange::GameRecord again;
  if (!exchange::ReadSgf(written, again, error)) {
    Finding("what was written does not read back");
  }
  if (!SameGame(record, again)) {
    Finding("what was written reads back to another game");
  }
  return 0;
}
