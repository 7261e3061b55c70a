// The review command: every move of a position file's game valued against the best
// move, one line a move, as the window's review saves it.

#include "analysis/Review.h"
#include "analysis/StrongAnalysis.h"
#include "cli/cli.h"

#include <charconv>
#include <iostream>
#include <optional>
#include <system_error>

namespace {

// A whole decimal number up to highest, nothing else.
std::optional<std::uint64_t> Whole(const std::string& text, std::uint64_t highest) {
  // from_chars takes no leading space and no plus sign, and for an unsigned type no minus either,
  // so "-1" fails instead of wrapping to a huge number. "12x" parses as 12 but stops before the x,
  // which the last != end test catches. A number too large for 64 bits comes back as a failure.
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [last, failure] = std::from_chars(text.data(), end, value);
  if (text.empty() || failure != std::errc() || last != end || value > highest) {
    return std::nullopt;
  }
  return value;
}

// Everything that can be judged from the arguments alone is refused before the file is loaded.
// Only the level's upper end has to wait, as it depends on the board in the file.
int RunReview(const std::vector<std::string>& arguments) {
  cli::ParsedArguments parsed;
  std::string error;
  if (!cli::ParseArguments(arguments, {"--level", "--time", "--nodes"}, {}, parsed, error)) {
    return cli::UsageError(error);
  }
  if (parsed.Positional.size() != 1) {
    return cli::UsageError("review needs exactly one FILE");
  }
  const auto number = [&parsed](const char* name) -> std::optional<std::string> {
    const auto it = parsed.Values.find(name);
    if (it == parsed.Values.end()) {
      return std::nullopt;
    }
    return it->second;
  };
  const std::optional<std::string> levelText = number("--level");
  const std::optional<std::string> timeText = number("--time");
  const std::optional<std::string> nodesText = number("--nodes");
  // The choice of limits below is an if with an else, so with both given the node budget would be
  // dropped without a word.
  if (timeText && nodesText) {
    return cli::UsageError("--time and --nodes exclude each other");
  }
  if (levelText && (timeText || nodesText)) {
    return cli::UsageError("--level goes with neither --time nor --nodes");
  }
  std::optional<int> level;
  if (levelText) {
    // 1000 is only a coarse cap that keeps the cast to int in range; the board's own limit is
    // checked after loading.
    const std::optional<std::uint64_t> value = Whole(*levelText, 1000);
    if (!value) {
      return cli::UsageError("--level needs a whole number, not \"" + *levelText + "\"");
    }
    level = static_cast<int>(*value);
  }
  // The strong engine: a node budget on one thread gives the same review every run.
  std::optional<strong::Limits> limits;
  if (timeText) {
    // Whole lets 0 through, so the lower end is tested separately. The upper end also keeps the
    // cast to int exact.
    const std::optional<std::uint64_t> ms = Whole(*timeText, 3'600'000);
    if (!ms || *ms < 1) {
      return cli::UsageError("--time needs milliseconds from 1 to 3600000, not \"" + *timeText +
                             "\"");
    }
    limits = strong::Limits{};
    limits->TimeMs = static_cast<int>(*ms);
  } else if (nodesText) {
    const std::optional<std::uint64_t> nodes = Whole(*nodesText, 1'000'000'000'000ULL);
    if (!nodes || *nodes < 1) {
      return cli::UsageError("--nodes needs a whole number from 1 to 1000000000000, not \"" +
                             *nodesText + "\"");
    }
    limits = strong::Limits{};
    limits->TimeMs = 0;
    limits->Nodes = *nodes;
    limits->Threads = 1;
  }

  // form refers into the session, so the session must live until the review is printed.
  const auto session = cli::LoadSession(parsed.Positional[0]);
  TGameEngine& form = *session->Game;
  if (session->MessageShown()) {
    return cli::ExitMessage;
  }
  if (level) {
    // This test must come before the cast to std::uint8_t, which would turn 258 into 2. Without
    // --level the engine keeps the level it has after loading.
    const int highest = form.MaxLevel(static_cast<std::uint8_t>(form.BoardMax));
    if (*level < 2 || *level > highest) {
      return cli::UsageError("--level must be from 2 to " + std::to_string(highest) +
                             " on this board");
    }
    form.SetLevel(static_cast<std::uint8_t>(*level));
  }
  // Limits are set only by --time or --nodes, so their presence alone picks the strong engine.
  const auto review = analysis::ReviewGame(form, limits ? analysis::StrongEvaluator(*limits)
                                                        : analysis::LevelEvaluator(0));
  // Printing starts only once the whole review exists, so a review that fails leaves no partial
  // list.
  if (!review) {
    return cli::ExitMessage;
  }
  for (const std::string& line : analysis::ReviewText(*review)) {
    std::cout << line << '\n';
  }
  return cli::ExitOk;
}

const cli::Registration Review{
    {"review", "review FILE [--time MS | --nodes N] [--level N]",
     "value every move of FILE's game and print one line a move: number, player, move played, "
     "its value, the best move, its value, the loss, and ?? on the moves that lost the most. "
     "The source is the level's search (--level: another level; values in captured dots), or "
     "with --time (milliseconds a position, every CPU) or --nodes (a budget a position on one "
     "thread: the same output every run) the strong engine (values in hundredths, a dot's "
     "margin in the dots game; +#7 and -#7: won or lost in 7 moves)",
     35, RunReview}};

} // namespace
