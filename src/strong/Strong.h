#pragma once
// The strong opponent: an engine of its own beside the levels, for both games. It
// shares only the rules' vocabulary with the specified engine. The window (in a worker
// thread), gorvel-cli, the brain and the analysis all reach it through this header.
//
// An Engine is used by one thread at a time; it may start helper threads of its own
// for one Think and joins them before Think returns.

#include "game/GameTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace strong {

struct Move {
  std::uint8_t Player = 1; // 1 or 2
  int Row = 0;
  int Column = 0;
  friend bool operator==(const Move&, const Move&) = default;
};

// A game from the empty board: every dot in the order it was placed (edit mode can
// place two of one player in a row), and the player to move.
struct Game {
  std::uint8_t Kind = KindDots; // KindDots or KindLines
  int Lines = 16;               // 3..64
  int LineLength = 5;           // five-in-a-row: a row of at least this many wins, 3..6
  std::vector<Move> Moves;
  std::uint8_t ToMove = 1;
};

struct Limits {
  int TimeMs = 1000;       // thinking time per move; 0 means no clock (Nodes or Depth bound it)
  std::uint64_t Nodes = 0; // 0: no node budget. With Threads 1 a budget makes the move a
                           // function of the game and the seed alone.
  int Depth = 0;           // 0: no depth limit
  int Threads = 0;         // 0: every CPU the process may use
  std::uint64_t Seed = 0;
};

// Values are for the side to move, in the engine's own units; a won or lost game is
// beyond ±WinValue, nearer wins farther from zero.
constexpr int WinValue = 1'000'000;
constexpr int MaxValue = 2'000'000;
inline bool IsDecided(int value) {
  return value >= WinValue || value <= -WinValue;
}

struct Progress {
  int Depth = 0;
  Move Best;
  int Value = 0;
  std::uint64_t Nodes = 0;
  std::vector<Move> Line; // the principal variation, Best first
};

struct Result {
  bool HasMove = false; // false on a full board or a finished game, or when stopped
                        // before any move was found
  bool Stopped = false; // the stop flag ended the search
  Move Best;
  int Value = 0;
  int Depth = 0;
  std::uint64_t Nodes = 0;
  std::vector<Move> Line;
};

// One root candidate and its value, best first.
struct MoveValue {
  Move Cell;
  int Value = 0;
};

// Called from the thread that runs Think, after each finished depth.
using Report = std::function<void(const Progress&)>;

class Engine {
public:
  explicit Engine(std::size_t tableMegabytes = 64);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // Thinks within the limits, or until *stop becomes true (polled often enough to end
  // within a few milliseconds), and returns the best move found.
  Result Think(const Game& game, const Limits& limits, const Report& report = {},
               const std::atomic<bool>* stop = nullptr);

  // The value of every move worth considering for the side to move, best first, each
  // searched within the limits shared among them.
  std::vector<MoveValue> ValueMoves(const Game& game, const Limits& limits,
                                    const std::atomic<bool>* stop = nullptr);

  // Forgets what earlier searches learnt (a new game).
  void Clear();

private:
  struct Impl;
  std::unique_ptr<Impl> TheImpl;
};

// "+0.35", "выигрыш в 7", "проигрыш в 4": a value as the window and the cli show it.
std::string FormatValue(int value);

} // namespace strong
