// The review command: every move of a position file's game valued against the best
// move, one line a move, as the window's review saves it.

#include "analysis/Review.h"
#include "cli/cli.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <system_error>

namespace {

int RunReview(const std::vector<std::string>& arguments) {
  cli::ParsedArguments parsed;
  std::string error;
  if (!cli::ParseArguments(arguments, {"--level"}, {}, parsed, error)) {
    return cli::UsageError(error);
  }
  if (parsed.Positional.size() != 1) {
    return cli::UsageError("review needs exactly one FILE");
  }
  std::optional<int> level;
  if (const auto it = parsed.Values.find("--level"); it != parsed.Values.end()) {
    int value = 0;
    const char* end = it->second.data() + it->second.size();
    const auto [last, failure] = std::from_chars(it->second.data(), end, value);
    if (it->second.empty() || failure != std::errc() || last != end || value < 0) {
      return cli::UsageError("--level needs a whole number, not \"" + it->second + "\"");
    }
    level = value;
  }

  const auto session = cli::LoadSession(parsed.Positional[0]);
  TGameEngine& form = *session->Game;
  if (session->MessageShown()) {
    return cli::ExitMessage;
  }
  if (level) {
    const int highest = form.MaxLevel(static_cast<std::uint8_t>(form.BoardMax));
    if (*level < 2 || *level > highest) {
      return cli::UsageError("--level must be from 2 to " + std::to_string(highest) +
                             " on this board");
    }
    form.SetLevel(static_cast<std::uint8_t>(*level));
  }
  const auto review = analysis::ReviewGame(form, analysis::LevelEvaluator(0));
  if (!review) {
    return cli::ExitMessage;
  }
  for (const std::string& line : analysis::ReviewText(*review)) {
    std::cout << line << '\n';
  }
  return cli::ExitOk;
}

const cli::Registration Review{
    {"review", "review FILE [--level N]",
     "value every move of FILE's game with the level's search (--level: another level) and print "
     "one line a move: number, player, move played, its value, the best move, its value, the "
     "loss, and ?? on the moves that lost the most; values in captured dots",
     35, RunReview}};

} // namespace
