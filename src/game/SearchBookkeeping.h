#pragma once
// What the computer's search keeps for itself beside the game state: counters, switches,
// memory and the root's snapshot. None of it is part of a position; a search worker's
// copy of the engine takes it along and the search resets what it needs.

#include "game/GameTypes.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <vector>

namespace computer {
struct TWorkSharing;
struct TSharedReplies;
} // namespace computer

struct TSearchBookkeeping {
  // Trial moves made by the search since the counter was last cleared.
  std::uint64_t NodeCount = 0;
  // Set: ComputerMove runs the reference search. Clear: the bounded search, which
  // chooses the same move with the same random draws.
  bool Exhaustive = false;
  // Worker threads of the bounded search: 0 for as many as the process may use CPUs
  // (none for the short searches up to level 3 on boards below 25 lines), 1 for none
  // (the search runs on the live board).
  int Threads = 0;
  // Set in a search worker's copy: the stop of the whole search, which the worker takes
  // in where the search would poll the window.
  const std::atomic<bool>* SharedStop = nullptr;
  // Set in a search worker's copy: where root candidates offer their replies to idle
  // workers; and while this worker helps with one, the owner's call to stop.
  computer::TWorkSharing* Sharing = nullptr;
  const std::atomic<bool>* TaskStop = nullptr;
  // The worker's own offer, sized for the board before the search: sharing allocates
  // nothing while it searches.
  computer::TSharedReplies* OwnReplies = nullptr;
  // Per ply, the reply that last settled a node of the bounded search there; tried first.
  std::array<std::uint16_t, 16> Killers{};
  // Five-in-a-row: what the bounded search has learnt of the replies to a set of trial
  // dots at a ply, as bounds, under a key of the set and the ply. Sized for one search
  // and released after it; empty in the reference search and in the dots game.
  struct TTransposition {
    std::uint64_t Key = 0;
    std::int64_t Lower = 0;
    std::int64_t Upper = 0;
  };
  std::vector<TTransposition> Transpositions;
  // The trial dots on the board, each cell and owner hashed, combined by exclusive or.
  std::uint64_t TrialKey = 0;
  // Five-in-a-row: the empty cells where a dot of player 1 or 2 completes a row, learnt at
  // the root of the bounded search for the two plies before its last (lines/RowThreats.h);
  // not ready in the reference search.
  struct TRowThreats {
    bool Ready = false;
    // Moves played at the root: the dots placed since are the moves from here on.
    std::uint16_t RootMoves = 0;
    // Per player (index 1 and 2), in ascending order.
    std::array<std::vector<std::uint16_t>, 3> Root;
    // Per dot placed since the root (the first at index 1): its owner and the cells where
    // a dot of that owner completed a row through it when it was placed.
    struct TOpened {
      std::uint8_t Player = 0;
      std::uint8_t Count = 0;
      std::array<std::uint16_t, 8> Cells{};
    };
    std::array<TOpened, 17> Placed{};
  };
  TRowThreats RowThreats;
  // Outside this box WideMap is 0, so no reply can qualify there: set by
  // BuildCandidateMaps, widened by the search around each trial dot.
  TBox ReplyBox;
  // The candidate maps and the position at the root of the search in progress, as
  // SnapshotMapsForCheck() left them; read only by CheckConsistency().
  struct TMapsSnapshot {
    bool Taken = false;
    std::uint16_t RootMovesPlayed = 0;
    std::uint16_t LastIndex = 0;
    std::uint8_t Radius = 0;
    std::uint8_t GameKind = 0;
    std::vector<std::uint8_t> Board;
    std::vector<std::uint8_t> WideMap;
    std::vector<std::uint8_t> NarrowMap;
    // Reused by every check, so that checking after each trial move allocates nothing.
    mutable std::vector<std::uint8_t> WorkBoard;
    mutable std::vector<std::uint8_t> WorkWide;
    mutable std::vector<std::uint8_t> WorkNarrow;
  };
  TMapsSnapshot MapsSnapshot;
};
