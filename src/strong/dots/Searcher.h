#pragma once
// The strong engine of the dots game: a Monte Carlo tree search whose playouts run under
// the game's own rules until the part of the board around the dots is full, so that
// captures, territory and the end of the fight are scored as the game scores them.
// Playouts close a capture next to the last dot when they can, and otherwise block the
// enemy's; the tree starts each move with priors for closing, blocking, escaping and
// connecting, and shares what playouts learn about a move across the tree (all moves as
// first). A search of captures, threats and blocks values every move of the root, first
// for a share of the time before the tree, which then leaves the moves it rates worse
// alone, and again after it, deeper while time is left; the most visited of the moves it
// values best is played: the playouts are too few to see a ladder or a net, and the
// levels see every capture a few moves deep. On a small board and a clock the check goes
// as deep as the time allows; elsewhere a move's check past a count of nodes ends it.
//
// On a large board the playouts fill only the part of the board around the last dot and
// the tree leaves the moves beyond it alone, unless the check rates only they best; where
// a second still gives the tree a handful of playouts a move, the one of them that joins
// and cuts the most next to the last dot is played instead.
//
// Every thread grows a tree of its own from the same root, in a slice of one node pool
// allocated once; the root's visits are summed over the trees at the end. The first
// thread also runs the capture search, the others grow their trees meanwhile. With one
// thread and a playout budget the move depends on the position and the seed alone.

#include "strong/Strong.h"
#include "strong/dots/Position.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace strong::dots {

class Searcher {
public:
  explicit Searcher(std::size_t tableMegabytes = 64);
  ~Searcher();
  Searcher(const Searcher&) = delete;
  Searcher& operator=(const Searcher&) = delete;

  // Nodes are playouts. Value is the expected score margin of the side to move in
  // hundredths of a dot.
  Result Think(const Game& game, const Limits& limits, const Report& report,
               const std::atomic<bool>* stop);
  std::vector<MoveValue> ValueMoves(const Game& game, const Limits& limits,
                                    const std::atomic<bool>* stop);
  void Clear();

  struct Node;

private:
  struct Outcome;
  // everyMove: the tree plays out every move the check rates best, also those away from
  // the fight of a large board, so that each has a value of its own.
  Outcome Run(const Game& game, const Limits& limits, const Report& report,
              const std::atomic<bool>* stop, bool everyMove);
  std::vector<Node> Pool;
};

// Plays a game's dots onto a position; false when a dot falls on a taken cell or off the
// board.
bool Replay(const Game& game, Position& position);

} // namespace strong::dots
