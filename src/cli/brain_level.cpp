// The brain at a level: the position goes into the program as a position file would,
// and the computer's move of the levels answers, exactly as the window would play it.

#include "cli/Brain.h"
#include "cli/cli.h"

#include <chrono>
#include <new>

namespace cli {

namespace {

class Level final : public BrainPlayer {
public:
  Level(int level, int threads) : Wanted(level), Threads(threads), Program(StartSession()) {
    // Messages of the game (its end) are no answer of the protocol.
    Program->Host.MessageSink = nullptr;
  }

  std::optional<protocol::Point>
  Think(const protocol::Position& position, const protocol::Settings& settings,
        const std::atomic<bool>& stop,
        const std::function<void(const std::string&)>& report) override {
    TGameEngine& form = *Program->Game;
    const BrainMoves moves = MovesOf(position);
    std::string file = "!Gorvel v0.1\r\nLines=" + std::to_string(protocol::RowLength) +
                       "\r\nBoardSize=" + std::to_string(position.Size() - 1) + "\r\n#brain\r\n";
    for (const BrainMoves::Move& move : moves.Moves) {
      file += std::to_string(move.Player) + ":" + std::to_string(move.At.Y) + "," +
              std::to_string(move.At.X) + "\r\n";
    }
    Program->Host.Messages.clear();
    form.LoadPositionData(file, "brain.krn");
    // The program says a lack of memory and carries on: here it fails the command.
    if (Program->OutOfMemory()) {
      throw std::bad_alloc();
    }
    if (!Program->Host.Messages.empty() || form.Player != moves.OwnPlayer) {
      return std::nullopt;
    }
    const int highest = form.MaxLevel(static_cast<std::uint8_t>(form.BoardMax));
    const int level = std::min(Wanted, highest);
    form.SetLevel(static_cast<std::uint8_t>(level));
    form.Search.Threads = Threads > 0 ? Threads : settings.ThreadNum;
    Program->Host.ProcessMessagesHook = [&form, &stop] {
      if (stop.load()) {
        form.RequestStop();
      }
    };
    // The hook refers to this call's stop flag: it goes however the search ends.
    struct Unhook {
      ConsoleHost& Host;
      ~Unhook() { Host.ProcessMessagesHook = nullptr; }
    } const unhook{Program->Host};
    const int before = form.MovesPlayed;
    const auto start = std::chrono::steady_clock::now();
    form.ComputerMove();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    if (Program->OutOfMemory()) {
      throw std::bad_alloc();
    }
    if (form.MovesPlayed != before + 1) {
      return std::nullopt;
    }
    try {
      report("level " + std::to_string(level) + (level < Wanted ? " (highest on this board)" : "") +
             ", nodes " + std::to_string(form.Search.NodeCount) + ", " + std::to_string(ms) +
             " ms");
    } catch (const std::bad_alloc&) {
      // The move stands without its report.
    }
    const std::uint16_t cell = form.Moves[form.MovesPlayed - 1].Index;
    return protocol::Point{cell % (form.BoardMax + 1), cell / (form.BoardMax + 1)};
  }

private:
  int Wanted;
  int Threads;
  std::unique_ptr<Session> Program;
};

} // namespace

std::unique_ptr<BrainPlayer> LevelPlayer(int level, int threads) {
  return std::make_unique<Level>(level, threads);
}

} // namespace cli
