#pragma once
// The brain of gorvel-cli: who thinks on a position of the protocol. The levels play the
// program's own search; the strong engine plays within the manager's time.

#include "protocol/Brain.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace cli {

class BrainPlayer {
public:
  virtual ~BrainPlayer() = default;
  // The move for the side whose stones are Own, or nullopt when stopped or none was
  // found. Reports go out as MESSAGE lines; may be called from any one thread.
  virtual std::optional<protocol::Point>
  Think(const protocol::Position& position, const protocol::Settings& settings,
        const std::atomic<bool>& stop, const std::function<void(const std::string&)>& report) = 0;
};

// The specified search at a level (lowered to the highest the board allows).
std::unique_ptr<BrainPlayer> LevelPlayer(int level, int threads);
// The strong engine; threads 0 takes the manager's thread_num, else every CPU.
std::unique_ptr<BrainPlayer> StrongPlayer(int threads);

// The stones as moves from the empty board, the players taking turns, player 1 first;
// and the player whose stones are Own (the one to move).
struct BrainMoves {
  int OwnPlayer = 1;
  struct Move {
    int Player = 1;
    protocol::Point At;
  };
  std::vector<Move> Moves;
};
BrainMoves MovesOf(const protocol::Position& position);

// The protocol's loop on file descriptors: commands read from in, answers written to out.
// Returns the exit status.
int RunBrainLoop(int in, int out, BrainPlayer& player);

} // namespace cli
