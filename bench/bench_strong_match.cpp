// Matches of the strong opponent against the levels: every opening of a seeded set is
// played twice, the strong opponent taking each colour once, and the score is printed
// with its error (two standard errors of the mean of the points).
//
//   bench_strong_match [--setting NAME]... [--openings N] [--time MS] [--threads N]
//                      [--parallel N] [--level-threads N] [--seed S] [--verbose]
//
// --time is the strong opponent's time a move (1000 ms by default), --threads its threads
// (default: every CPU divided among the games played at once), --parallel the games
// played at once (default 4), --level-threads the level's search threads (default 1).
// A won game is 1 point, a drawn one 1/2.

#include "strong/GameOf.h"
#include "strong/Strong.h"
#include "support/Fixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// One match-up: the board, the rule set and the level that the strong opponent meets. Kind also
// decides how PlayGame reads the result: from the scores for KindDots, otherwise from whether a
// row was completed.
struct Setting {
  const char* Name;
  std::uint8_t Kind;
  int Lines;
  int LineLength;
  int Level;
  // Dots of each player in an opening, placed at random near the middle.
  int OpeningDots;
};

// Fields go in declaration order, so "dots16-level4" is KindDots, 16 lines, line length 5, level 4
// and 2 opening dots for each player. Name is what --setting is compared with, letter for letter.
const Setting Settings[] = {
    {"dots16-level4", KindDots, 16, 5, 4, 2},
    {"dots10-level5", KindDots, 10, 5, 5, 2},
    {"dots32-level3", KindDots, 32, 5, 3, 2},
    {"lines15-level4", KindLines, 15, 5, 4, 1},
};

struct Options {
  // Empty means that every entry of Settings is played.
  std::vector<std::string> Only;
  int Openings = 10;
  int TimeMs = 1000;
  // Zero or less makes RunSetting work out the number from the CPU count.
  int Threads = 0;
  int Parallel = 4;
  int LevelThreads = 1;
  std::uint32_t Seed = 1;
  bool Verbose = false;
};

using Opening = std::vector<fixture::Move>;

// Builds the openings from the seed alone, one after another, so the same setting and seed give
// the same list, and a larger count only adds to its end. Points within an opening are distinct,
// but whole openings are not compared, so two may coincide.
std::vector<Opening> MakeOpenings(const Setting& setting, int count, std::uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<Opening> openings;
  const int middle = setting.Lines / 2;
  // Points fall in middle - spread to middle + spread on both axes. With 16 lines that is 8 - 3 to
  // 8 + 3, so 5 to 11, a square of 49 points.
  const int spread = std::min(3, setting.Lines / 3);
  while (static_cast<int>(openings.size()) < count) {
    Opening opening;
    for (int i = 0; i < 2 * setting.OpeningDots; ++i) {
      // Draws again until the point is free; a taken point uses up random numbers but not the turn
      // i.
      while (true) {
        const int row =
            middle - spread + static_cast<int>(rng() % static_cast<unsigned>(2 * spread + 1));
        const int col =
            middle - spread + static_cast<int>(rng() % static_cast<unsigned>(2 * spread + 1));
        const bool taken = std::any_of(opening.begin(), opening.end(), [&](const fixture::Move& m) {
          return m.Row == row && m.Col == col;
        });
        if (!taken) {
          // Players alternate 1, 2, 1, 2, so each ends up with OpeningDots dots.
          opening.push_back({row, col, i % 2 + 1});
          break;
        }
      }
    }
    openings.push_back(opening);
  }
  return openings;
}

// Outcome of one game. The move counts and times cover only play after the opening.
struct GameResult {
  double Points = 0; // the strong opponent's
  int StrongScore = 0;
  int LevelScore = 0;
  int Moves = 0;
  double StrongMs = 0;
  double LevelMs = 0;
  int StrongMoves = 0;
  int LevelMoves = 0;
};

// Plays one game from the opening to its end and scores it for strongPlayer. The form and the
// engine are local to the call, so games running at once share neither, and an engine's state does
// not pass from one game to the next.
GameResult PlayGame(const Setting& setting, const Opening& opening, int strongPlayer,
                    const Options& options, int threads, std::uint32_t seed) {
  fixture::Game game(setting.Kind, setting.Lines - 1, setting.LineLength, false);
  TForm1& form = game.Form;
  form.Randomize(seed);
  game.Play(opening);
  form.SetLevel(static_cast<std::uint8_t>(setting.Level));
  form.Search.Threads = options.LevelThreads;
  strong::Engine engine(32);
  strong::Limits limits;
  limits.TimeMs = options.TimeMs;
  limits.Threads = threads;
  limits.Seed = seed;
  GameResult result;
  while (!form.GameOver()) {
    const auto start = std::chrono::steady_clock::now();
    // The form is asked whose turn it is before every move, so the loop itself does not assume
    // that turns alternate.
    if (form.Player == strongPlayer) {
      const strong::Result move = engine.Think(strong::GameOf(form), limits);
      if (!move.HasMove) {
        std::cerr << setting.Name << ": the strong opponent found no move\n";
        std::exit(1);
      }
      form.MakeMove(static_cast<std::int8_t>(move.Best.Row),
                    static_cast<std::int8_t>(move.Best.Column), PlayerButton[move.Best.Player]);
      // The clock started before GameOf, so the time includes converting the position and making
      // the move on the form, not just the search.
      result.StrongMs +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      ++result.StrongMoves;
    } else {
      const std::uint16_t before = form.MovesPlayed;
      form.ComputerMove();
      // ComputerMove's success is judged by the move counter, which must have grown by exactly
      // one. Without this check a level that did not move could keep the loop running forever.
      if (form.MovesPlayed != before + 1) {
        std::cerr << setting.Name << ": the level made no move\n";
        std::exit(1);
      }
      result.LevelMs +=
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
      ++result.LevelMoves;
    }
    ++result.Moves;
  }
  // Players are numbered 1 and 2, so 3 minus one gives the other.
  const int levelPlayer = 3 - strongPlayer;
  if (setting.Kind == KindDots) {
    result.StrongScore = form.UserInfo.Score[static_cast<std::size_t>(strongPlayer)];
    result.LevelScore = form.UserInfo.Score[static_cast<std::size_t>(levelPlayer)];
  } else if (form.LineMade) {
    // The row was completed by the last mover.
    const int winner = form.Moves[form.MovesPlayed - 1].Player;
    result.StrongScore = winner == strongPlayer ? 1 : 0;
    result.LevelScore = winner == strongPlayer ? 0 : 1;
  }
  result.Points = result.StrongScore > result.LevelScore    ? 1.0
                  : result.StrongScore == result.LevelScore ? 0.5
                                                            : 0.0;
  return result;
}

// Plays two games for each opening on a pool of workers, then prints one summary line. The workers
// are joined before the results are added up.
void RunSetting(const Setting& setting, const Options& options) {
  const std::vector<Opening> openings = MakeOpenings(setting, options.Openings, options.Seed);
  const int parallel = std::max(1, options.Parallel);
  // hardware_concurrency may return 0 when the count is unknown, hence the lower bound of 1.
  const int cpus = static_cast<int>(std::max(1U, std::thread::hardware_concurrency()));
  // With 16 CPUs and 4 games at once each strong search gets 4 threads; with 2 CPUs the division
  // gives 0 and is raised to 1.
  const int threads = options.Threads > 0 ? options.Threads : std::max(1, cpus / parallel);
  // Sized once before the threads start and never resized, so each worker can write its own
  // element without a lock.
  std::vector<GameResult> results(openings.size() * 2);
  std::atomic<std::size_t> next{0};
  std::mutex print;
  const auto worker = [&] {
    while (true) {
      // Each index is handed out once, so a worker that finishes a short game simply takes the
      // next one.
      const std::size_t i = next.fetch_add(1);
      if (i >= results.size()) {
        return;
      }
      // Games 2k and 2k + 1 share opening k with colours swapped: i = 5 uses opening 2 with the
      // strong opponent as player 2. Their game seeds still differ, being options.Seed + i.
      const int strongPlayer = static_cast<int>(i % 2) + 1;
      results[i] = PlayGame(setting, openings[i / 2], strongPlayer, options, threads,
                            options.Seed + static_cast<std::uint32_t>(i));
      if (options.Verbose) {
        const std::lock_guard<std::mutex> lock(print);
        const GameResult& r = results[i];
        std::printf(
            "%s game %zu: strong as %d, %d:%d, %d moves, strong %.0f ms/move, level %.0f ms/move\n",
            setting.Name, i + 1, strongPlayer, r.StrongScore, r.LevelScore, r.Moves,
            r.StrongMs / std::max(1, r.StrongMoves), r.LevelMs / std::max(1, r.LevelMoves));
        std::fflush(stdout);
      }
    }
  };
  std::vector<std::thread> pool;
  for (int t = 0; t < parallel; ++t) {
    pool.emplace_back(worker);
  }
  for (std::thread& t : pool) {
    t.join();
  }
  double sum = 0;
  int wins = 0;
  int draws = 0;
  int losses = 0;
  for (const GameResult& r : results) {
    sum += r.Points;
    // Exact comparison is fine here, since Points is only ever 1, 0.5 or 0 and all three are exact
    // in binary.
    wins += r.Points == 1.0 ? 1 : 0;
    draws += r.Points == 0.5 ? 1 : 0;
    losses += r.Points == 0.0 ? 1 : 0;
  }
  const double n = static_cast<double>(results.size());
  const double mean = sum / n;
  double variance = 0;
  for (const GameResult& r : results) {
    variance += (r.Points - mean) * (r.Points - mean);
  }
  // Sample variance, dividing by n - 1. Points of 1, 1, 0.5 and 0 give a mean of 0.625, a variance
  // of about 0.229 and an error of 2 * sqrt(0.229 / 4), about 0.479, printed as 62.5% ± 47.9%.
  variance = n > 1 ? variance / (n - 1) : 0;
  const double error = 2 * std::sqrt(variance / n);
  std::printf("%s: strong %.1f%% ± %.1f%% of the points in %d games (+%d =%d -%d), %d ms a move, "
              "%d threads\n",
              setting.Name, 100 * mean, 100 * error, static_cast<int>(n), wins, draws, losses,
              options.TimeMs, threads);
  std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and moves i past it, so the loop does not read the value
    // as an option. It must be called once for each option that has a value.
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << arg << " needs a value\n";
        std::exit(1);
      }
      return argv[++i];
    };
    if (arg == "--setting") {
      // The option may be repeated; the chosen settings still run in the order of the table.
      options.Only.push_back(value());
    } else if (arg == "--openings") {
      options.Openings = std::atoi(value().c_str());
    } else if (arg == "--time") {
      options.TimeMs = std::atoi(value().c_str());
    } else if (arg == "--threads") {
      options.Threads = std::atoi(value().c_str());
    } else if (arg == "--parallel") {
      options.Parallel = std::atoi(value().c_str());
    } else if (arg == "--level-threads") {
      options.LevelThreads = std::atoi(value().c_str());
    } else if (arg == "--seed") {
      options.Seed = static_cast<std::uint32_t>(std::atoi(value().c_str()));
    } else if (arg == "--verbose") {
      options.Verbose = true;
    } else {
      std::cerr << "unknown argument " << arg << "\n";
      return 1;
    }
  }
  for (const Setting& setting : Settings) {
    if (!options.Only.empty() &&
        std::find(options.Only.begin(), options.Only.end(), setting.Name) == options.Only.end()) {
      continue;
    }
    RunSetting(setting, options);
  }
  return 0;
}
