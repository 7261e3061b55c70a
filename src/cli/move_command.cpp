// The move and bench commands: the computer's answer to a position file, and a fixed
// set of positions whose node count is a signature of the search's behaviour.

#include "cli/cli.h"
#include "record/cp1251.h"
#include "strong/GameOf.h"
#include "strong/Strong.h"
#include "system/termination.h"
#include "text/Texts.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>

namespace {

// The same seed for every bench position, so that ties are broken alike on every run.
constexpr std::uint32_t BenchSeed = 1;

struct BenchPosition {
  const char* File;
  int Level;
};

// Early, middle and crowded games on the default board, and the extremes of size and
// level of both games.
constexpr BenchPosition BenchPositions[] = {
    {"dots16-early.gvl", 3}, {"dots16-middle.gvl", 3}, {"dots16-crowded.gvl", 3}, {"dots8.gvl", 5},
    {"dots64.gvl", 3},       {"lines15.krn", 4},       {"lines4.krn", 8},
};

// A whole decimal number in 0..highest; no sign, blanks or other characters.
template <typename T> std::optional<T> ParseNumber(const std::string& text, T highest) {
  unsigned long long value = 0;
  const char* end = text.data() + text.size();
  const auto [last, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || last != end ||
      value > static_cast<unsigned long long>(highest)) {
    return std::nullopt;
  }
  return static_cast<T>(value);
}

// More workers than this would only wait for each other.
constexpr int MostThreads = 256;

// --threads N: 1 to MostThreads; 0 (the CPUs the process may use) when not given.
bool ParseThreads(const cli::ParsedArguments& parsed, int& threads, std::string& error) {
  threads = 0;
  const auto it = parsed.Values.find("--threads");
  if (it == parsed.Values.end()) {
    return true;
  }
  const auto value = ParseNumber<int>(it->second, MostThreads);
  if (!value || *value < 1) {
    error = "--threads needs a whole number from 1 to " + std::to_string(MostThreads) + ", not \"" +
            it->second + "\"";
    return false;
  }
  threads = *value;
  return true;
}

// Set by Ctrl-C while the computer thinks; read where the search polls the window.
std::atomic<bool> Interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free);

bool OnInterrupt() noexcept {
  Interrupted.store(true);
  return true;
}

// Ctrl-C handled for the life of the guard, then as before: the program's own handler
// calls the hook, so that a save's cleanup keeps one owner of SIGINT.
class InterruptGuard {
public:
  InterruptGuard() : Previous(term::SetInterruptHook(OnInterrupt)) {}
  InterruptGuard(const InterruptGuard&) = delete;
  InterruptGuard& operator=(const InterruptGuard&) = delete;
  ~InterruptGuard() { term::SetInterruptHook(Previous); }

private:
  term::InterruptHook Previous;
};

struct Timed {
  bool Moved = false;
  std::uint64_t Nodes = 0;
  double Ms = 0;
};

Timed TimedComputerMove(TGameEngine& game) {
  const std::uint16_t before = game.MovesPlayed;
  const auto start = std::chrono::steady_clock::now();
  game.ComputerMove();
  const auto stop = std::chrono::steady_clock::now();
  return {game.MovesPlayed == before + 1, game.Search.NodeCount,
          std::chrono::duration<double, std::milli>(stop - start).count()};
}

void PrintCell(std::ostream& out, const TGameEngine& game, std::uint16_t cell) {
  std::int8_t row = 0;
  std::int8_t col = 0;
  game.CellOf(cell, row, col);
  out << int(row) << ' ' << int(col);
}

void PrintStrongMove(std::ostream& out, const strong::Move& move) {
  out << move.Row << ' ' << move.Column;
}

// The strong opponent's move on the loaded game; the limits are checked already.
int StrongMove(cli::Session& session, const strong::Limits& limits) {
  TGameEngine& form = *session.Game;
  strong::Engine engine;
  std::atomic<bool> stop{false};
  Interrupted.store(false);
  const InterruptGuard interrupt;
  // Ctrl-C reaches the search through the stop flag, polled by a watcher: the handler
  // itself may only set a flag.
  std::atomic<bool> finished{false};
  std::thread watcher([&] {
    while (!finished.load()) {
      if (Interrupted.load()) {
        stop.store(true);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  // The watcher ends with the search, a search that runs out of memory included.
  struct EndWatcher {
    std::atomic<bool>& Finished;
    std::thread& Watcher;
    ~EndWatcher() {
      Finished.store(true);
      if (Watcher.joinable()) {
        Watcher.join();
      }
    }
  } const endWatcher{finished, watcher};
  const auto start = std::chrono::steady_clock::now();
  const strong::Result result = engine.Think(strong::GameOf(form), limits, {}, &stop);
  const auto end = std::chrono::steady_clock::now();
  finished.store(true);
  watcher.join();
  if (result.Stopped || Interrupted.load() || !result.HasMove) {
    form.Host.ShowMessage(txt::Tr(txt::NoMoveMade));
    cli::PrintState(std::cout, form);
    return cli::ExitMessage;
  }
  form.MakeMove(static_cast<std::int8_t>(result.Best.Row),
                static_cast<std::int8_t>(result.Best.Column), PlayerButton[result.Best.Player]);
  std::cout << "move ";
  PrintStrongMove(std::cout, result.Best);
  std::cout << '\n'
            << "evaluation " << strong::FormatValue(result.Value) << '\n'
            << "depth " << result.Depth << '\n'
            << "nodes " << result.Nodes << '\n'
            << "line";
  for (const strong::Move& move : result.Line) {
    std::cout << "  ";
    PrintStrongMove(std::cout, move);
  }
  std::cout << '\n'
            << "ms "
            << static_cast<long long>(
                   std::chrono::duration<double, std::milli>(end - start).count())
            << '\n';
  if (form.GameOver()) {
    form.Host.ShowMessage(txt::Tr(txt::GameOver));
  }
  cli::PrintState(std::cout, form);
  return cli::ExitOk;
}

// The strong opponent's limits from --time, --nodes, --threads and --seed.
bool StrongLimits(const cli::ParsedArguments& parsed, int threads, strong::Limits& limits,
                  std::string& error) {
  limits = strong::Limits{};
  limits.Threads = threads;
  const auto time = parsed.Values.find("--time");
  const auto nodes = parsed.Values.find("--nodes");
  if (nodes != parsed.Values.end()) {
    const auto value = ParseNumber<std::uint64_t>(nodes->second, 1'000'000'000'000ULL);
    if (!value || *value < 1) {
      error = "--nodes needs a whole number from 1 to 1000000000000, not \"" + nodes->second + "\"";
      return false;
    }
    limits.Nodes = *value;
    limits.TimeMs = 0;
  }
  if (time != parsed.Values.end()) {
    const auto value = ParseNumber<int>(time->second, 3'600'000);
    if (!value || *value < 1) {
      error = "--time needs milliseconds from 1 to 3600000, not \"" + time->second + "\"";
      return false;
    }
    limits.TimeMs = *value;
  }
  if (const auto it = parsed.Values.find("--seed"); it != parsed.Values.end()) {
    const auto value =
        ParseNumber<std::uint64_t>(it->second, std::numeric_limits<std::uint32_t>::max());
    if (!value) {
      error = "--seed needs a whole number from 0 to 4294967295, not \"" + it->second + "\"";
      return false;
    }
    limits.Seed = *value;
  }
  return true;
}

int RunMove(const std::vector<std::string>& arguments) {
  // 1. The arguments, before anything is loaded.
  cli::ParsedArguments parsed;
  std::string error;
  if (!cli::ParseArguments(arguments, {"--level", "--seed", "--threads", "--time", "--nodes"},
                           {"--values", "--exhaustive", "--strong"}, parsed, error)) {
    return cli::UsageError(error);
  }
  if (parsed.Positional.size() != 1) {
    return cli::UsageError("move needs exactly one FILE");
  }
  int threads = 0;
  if (!ParseThreads(parsed, threads, error)) {
    return cli::UsageError(error);
  }
  const bool strongMove = parsed.Flags.count("--strong") != 0;
  strong::Limits limits;
  if (strongMove) {
    if (parsed.Values.count("--level") != 0 || parsed.Flags.count("--values") != 0 ||
        parsed.Flags.count("--exhaustive") != 0) {
      return cli::UsageError("--strong goes with neither --level, --values nor --exhaustive");
    }
    if (!StrongLimits(parsed, threads, limits, error)) {
      return cli::UsageError(error);
    }
  } else if (parsed.Values.count("--time") != 0 || parsed.Values.count("--nodes") != 0) {
    return cli::UsageError("--time and --nodes go with --strong only");
  }
  std::optional<int> level;
  if (const auto it = parsed.Values.find("--level"); it != parsed.Values.end()) {
    level = ParseNumber<int>(it->second, std::numeric_limits<int>::max());
    if (!level) {
      return cli::UsageError("--level needs a whole number, not \"" + it->second + "\"");
    }
  }
  std::optional<std::uint32_t> seed;
  if (const auto it = parsed.Values.find("--seed"); it != parsed.Values.end()) {
    seed = ParseNumber<std::uint32_t>(it->second, std::numeric_limits<std::uint32_t>::max());
    if (!seed) {
      return cli::UsageError("--seed needs a whole number from 0 to 4294967295, not \"" +
                             it->second + "\"");
    }
  }

  // 2. The load, as the state command does it.
  const auto session = cli::LoadSession(parsed.Positional[0]);
  TGameEngine& game = *session->Game;
  if (session->OutOfMemory()) {
    return cli::ExitMessage;
  }
  if (session->MessageShown()) {
    cli::PrintState(std::cout, game);
    return cli::ExitMessage;
  }

  // 3. The level, within what the loaded board allows.
  if (level) {
    const int highest = game.MaxLevel(static_cast<std::uint8_t>(game.BoardMax));
    if (*level < 2 || *level > highest) {
      return cli::UsageError("--level must be from 2 to " + std::to_string(highest) +
                             " on this board");
    }
    game.SetLevel(*level);
  }

  // 4. A finished game gets no move, as in the window.
  if (game.GameOver()) {
    game.Host.ShowMessage(txt::Tr(txt::GameOver));
    cli::PrintState(std::cout, game);
    return cli::ExitMessage;
  }

  if (strongMove) {
    return StrongMove(*session, limits);
  }
  if (seed) {
    game.Randomize(*seed);
  }
  // Only the reference search values every root candidate exactly.
  game.Search.Exhaustive =
      parsed.Flags.count("--exhaustive") != 0 || parsed.Flags.count("--values") != 0;
  if (parsed.Flags.count("--values") != 0) {
    game.RootValueObserver = [&game](std::uint16_t cell, std::int64_t value) {
      std::cout << "value ";
      PrintCell(std::cout, game, cell);
      std::cout << ' ' << value << '\n';
    };
  }
  game.Search.Threads = threads;
  // Ctrl-C stops the search as the stop command does in the window.
  Interrupted.store(false);
  const InterruptGuard interrupt;
  session->Host.ProcessMessagesHook = [&game] {
    if (Interrupted.load()) {
      game.RequestStop();
    }
  };
  const Timed result = TimedComputerMove(game);
  session->Host.ProcessMessagesHook = nullptr;
  game.RootValueObserver = nullptr;
  if (!result.Moved) {
    cli::PrintState(std::cout, game);
    return cli::ExitMessage;
  }
  std::cout << "move ";
  PrintCell(std::cout, game, game.Moves[game.MovesPlayed - 1].Index);
  std::cout << '\n'
            << "nodes " << result.Nodes << '\n'
            << "ms " << static_cast<long long>(result.Ms) << '\n';
  cli::PrintState(std::cout, game);
  return cli::ExitOk;
}

// The folder of the bench positions: given, or data/bench of the source tree that the
// program was built in (beside or above the program), or of the current folder.
std::optional<std::filesystem::path> BenchFolder(const std::vector<std::string>& positional) {
  namespace fs = std::filesystem;
  if (!positional.empty()) {
    return fs::path(positional[0]);
  }
  std::vector<fs::path> tries;
  std::error_code error;
  const fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (!error) {
    tries.push_back(program.parent_path().parent_path() / "data" / "bench");
    tries.push_back(program.parent_path() / "data" / "bench");
  }
  tries.push_back(fs::path("data") / "bench");
  for (const fs::path& folder : tries) {
    if (fs::is_directory(folder, error)) {
      return folder;
    }
  }
  return std::nullopt;
}

int RunBench(const std::vector<std::string>& arguments) {
  cli::ParsedArguments parsed;
  std::string error;
  if (!cli::ParseArguments(arguments, {"--threads"}, {"--exhaustive"}, parsed, error)) {
    return cli::UsageError(error);
  }
  int threads = 0;
  if (!ParseThreads(parsed, threads, error)) {
    return cli::UsageError(error);
  }
  if (parsed.Positional.size() > 1) {
    return cli::UsageError("bench takes at most one DIR");
  }
  const auto folder = BenchFolder(parsed.Positional);
  if (!folder) {
    std::cerr << "gorvel-cli: no data/bench folder found; name it as DIR\n";
    return cli::ExitMessage;
  }

  const bool exhaustive = parsed.Flags.count("--exhaustive") != 0;
  std::uint64_t totalNodes = 0;
  double totalMs = 0;
  for (const BenchPosition& position : BenchPositions) {
    const std::string file = (*folder / position.File).string();
    const auto session = cli::LoadSession(file);
    TGameEngine& game = *session->Game;
    const int highest = game.MaxLevel(static_cast<std::uint8_t>(game.BoardMax));
    if (session->MessageShown() || position.Level > highest || game.GameOver()) {
      std::cerr << "gorvel-cli: bench position " << record::ValidUtf8(file) << " is not usable\n";
      return cli::ExitMessage;
    }
    // A move that ends the game says so; the bench has nobody to tell.
    session->Host.MessageSink = nullptr;
    game.SetLevel(position.Level);
    game.Randomize(BenchSeed);
    game.Search.Exhaustive = exhaustive;
    game.Search.Threads = threads;
    const Timed result = TimedComputerMove(game);
    if (!result.Moved) {
      std::cerr << "gorvel-cli: no move on bench position " << record::ValidUtf8(file) << '\n';
      return cli::ExitMessage;
    }
    totalNodes += result.Nodes;
    totalMs += result.Ms;
    std::cout << position.File << " level " << position.Level << " move ";
    PrintCell(std::cout, game, game.Moves[game.MovesPlayed - 1].Index);
    std::cout << " nodes " << result.Nodes << " ms " << static_cast<long long>(result.Ms) << '\n';
  }
  const double perSecond = totalMs > 0 ? static_cast<double>(totalNodes) * 1000.0 / totalMs : 0;
  std::cout << "total nodes " << totalNodes << '\n'
            << "trial moves per second " << static_cast<long long>(perSecond) << '\n';
  return cli::ExitOk;
}

const cli::Registration Move{
    {"move", "move FILE [--level N] [--seed S] [--values] [--exhaustive] [--threads N]",
     "load FILE, let the computer move, print the move, nodes (trial moves made), ms and the "
     "state block; --exhaustive runs the reference search, which values every candidate to the "
     "last ply on one thread, and --values (which implies it) prints each candidate's value; "
     "--threads sets the worker threads of the bounded search (1: none; default: one per "
     "CPU the process may use); Ctrl-C stops the search as Esc does in the window",
     30, RunMove}};
const cli::Registration StrongMoveCommand{
    {"move", "move FILE --strong [--time MS] [--nodes N] [--threads N] [--seed S]",
     "let the strong opponent move instead of the level: it thinks --time milliseconds (1000 by "
     "default) on --threads threads (default: every CPU the program may use), or plays --nodes "
     "N playouts or nodes, which with --threads 1 makes the move depend on the position and "
     "--seed alone; prints the move, its evaluation, depth, nodes, principal variation (line) "
     "and ms, then the state block",
     31, RunMove}};
const cli::Registration Bench{
    {"bench", "bench [DIR] [--exhaustive] [--threads N]",
     "time the computer's move on the fixed positions of data/bench (or DIR); with --exhaustive "
     "the reference search, whose total nodes is the search's signature",
     40, RunBench}};

} // namespace
