// The brain command: gorvel-cli as a five-in-a-row engine for tournament managers and
// other programs' windows, on standard input and output.

#include "cli/Brain.h"
#include "cli/cli.h"

#include <unistd.h>

#include <charconv>

namespace {

// Turns the command line into one player and runs the protocol loop with it, the loop's return
// value becoming the exit status. Bad arguments end in a usage error before any player is built.
// ParseSmall gives nullopt for text it cannot take whole or a number outside its bounds.
std::optional<int> ParseSmall(const std::string& text, int lowest, int highest) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so "8x" yields 8 with last before end
  // and is refused.
  if (text.empty() || error != std::errc() || last != end || value < lowest || value > highest) {
    return std::nullopt;
  }
  return value;
}

int RunBrain(const std::vector<std::string>& arguments) {
  cli::ParsedArguments parsed;
  std::string error;
  if (!cli::ParseArguments(arguments, {"--level", "--threads"}, {}, parsed, error)) {
    return cli::UsageError(error);
  }
  if (!parsed.Positional.empty()) {
    return cli::UsageError("brain takes no FILE");
  }
  // 0 stands for "not given"; the option cannot produce it, as its lowest value is 1.
  int threads = 0;
  if (const auto it = parsed.Values.find("--threads"); it != parsed.Values.end()) {
    const auto value = ParseSmall(it->second, 1, 256);
    if (!value) {
      return cli::UsageError("--threads needs a whole number from 1 to 256, not \"" + it->second +
                             "\"");
    }
    threads = *value;
  }
  std::unique_ptr<cli::BrainPlayer> player;
  // The board's size is not known yet, so a level too high for it is lowered at each move.
  if (const auto it = parsed.Values.find("--level"); it != parsed.Values.end()) {
    const auto level = ParseSmall(it->second, 2, 8);
    if (!level) {
      return cli::UsageError("--level needs a whole number from 2 to 8, not \"" + it->second +
                             "\"");
    }
    player = cli::LevelPlayer(*level, threads);
  } else {
    player = cli::StrongPlayer(threads);
  }
  // The loop's search thread uses the player by reference, so it must outlive the loop.
  return cli::RunBrainLoop(STDIN_FILENO, STDOUT_FILENO, *player);
}

const cli::Registration Brain{
    {"brain", "brain [--level N] [--threads N]",
     "play five-in-a-row as an engine of the tournaments' protocol on stdin and stdout (also "
     "installed as pbrain-gorvel): the strong engine within the manager's time, or the "
     "computer of level N (2 to 8, at most the board's highest); --threads sets the search's "
     "threads (default: the manager's thread_num, else every CPU)",
     60, RunBrain}};

} // namespace
