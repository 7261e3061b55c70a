// The brain with the strong engine: the position as a game from the empty board, the
// manager's time shared out by the protocol's rules, its progress sent as it thinks.

#include "cli/Brain.h"
#include "strong/Strong.h"

#include <algorithm>
#include <limits>
#include <new>

namespace cli {

namespace {

// The engine's table when the manager names no memory; with max_memory it takes at most
// a half of it, the rest being the program's own and its threads'.
constexpr std::size_t DefaultTableMegabytes = 64;

std::size_t TableMegabytes(std::int64_t maxMemory) {
  if (maxMemory <= 0) {
    return DefaultTableMegabytes;
  }
  const auto half = static_cast<std::size_t>(maxMemory / 2 / (1024 * 1024));
  return std::clamp<std::size_t>(half, 1, DefaultTableMegabytes);
}

// "+35", "win in 7", "loss in 4": the evaluation for the brain's side.
std::string ValueText(int value) {
  if (strong::IsDecided(value)) {
    // A decided value is the most one, less the plies to the end.
    const int plies = strong::MaxValue - (value < 0 ? -value : value);
    return (value > 0 ? "win in " : "loss in ") + std::to_string(plies);
  }
  return (value > 0 ? "+" : "") + std::to_string(value);
}

class Strong final : public BrainPlayer {
public:
  explicit Strong(int threads) : Threads(threads) {}

  std::optional<protocol::Point>
  Think(const protocol::Position& position, const protocol::Settings& settings,
        const std::atomic<bool>& stop,
        const std::function<void(const std::string&)>& report) override {
    const std::size_t megabytes = TableMegabytes(settings.MaxMemory);
    if (!Engine || megabytes != Megabytes) {
      Engine.reset();
      Engine = std::make_unique<strong::Engine>(megabytes);
      Megabytes = megabytes;
    }
    const BrainMoves moves = MovesOf(position);
    strong::Game game;
    game.Kind = KindLines;
    game.Lines = position.Size();
    game.LineLength = protocol::RowLength;
    for (const BrainMoves::Move& move : moves.Moves) {
      game.Moves.push_back({static_cast<std::uint8_t>(move.Player), move.At.Y, move.At.X});
    }
    game.ToMove = static_cast<std::uint8_t>(moves.OwnPlayer);
    strong::Limits limits;
    const int empty =
        position.Size() * position.Size() - static_cast<int>(position.Stones().size());
    limits.TimeMs = static_cast<int>(std::min<std::int64_t>(protocol::ThinkingTime(settings, empty),
                                                            std::numeric_limits<int>::max()));
    limits.Nodes = settings.MaxNode;
    limits.Depth = settings.MaxDepth;
    limits.Threads = Threads > 0 ? Threads : settings.ThreadNum;
    const strong::Result result = Engine->Think(
        game, limits,
        [&report](const strong::Progress& progress) {
          // A report that cannot be made is left out: the search goes on without it.
          try {
            std::string line;
            for (const strong::Move& move : progress.Line) {
              line += " " + protocol::FormatPoint({move.Column, move.Row});
            }
            report("depth " + std::to_string(progress.Depth) + " eval " +
                   ValueText(progress.Value) + " nodes " + std::to_string(progress.Nodes) +
                   " line" + line);
          } catch (const std::bad_alloc&) {
          }
        },
        &stop);
    if (!result.HasMove) {
      return std::nullopt;
    }
    return protocol::Point{result.Best.Column, result.Best.Row};
  }

private:
  int Threads;
  std::size_t Megabytes = 0;
  std::unique_ptr<strong::Engine> Engine;
};

} // namespace

std::unique_ptr<BrainPlayer> StrongPlayer(int threads) {
  return std::make_unique<Strong>(threads);
}

} // namespace cli
