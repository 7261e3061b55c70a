// Copying an engine, as each search worker does with the position it is to search.

#include "game/GameEngine.h"

#include <cassert>

TGameEngine::TGameEngine(const TGameEngine& other) : TGameState(other) {
  AdoptChangeLogs(other);
}

TGameEngine& TGameEngine::operator=(const TGameEngine& other) {
  if (this != &other) {
    TGameState::operator=(other);
    AdoptChangeLogs(other);
  }
  return *this;
}

void TGameEngine::AdoptChangeLogs(const TGameEngine& other) {
  // The copied records still point into other's logs; each is sent to the log of the
  // same place here, so that a take-back on the copy never reads the original.
  for (std::size_t i = 0; i < MovesPlayed; ++i) {
    CellChange*& changes = Moves[i].Changes;
    if (changes == nullptr) {
      continue;
    }
    CellChange* own = nullptr;
    for (std::size_t k = 0; k < other.ChangeLogs.size(); ++k) {
      if (changes == other.ChangeLogs[k].data()) {
        own = ChangeLogs[k].data();
        break;
      }
    }
    assert(own != nullptr && "a change log outside the engine's own logs");
    changes = own;
  }
  // A copy plays on from the position: the moves undone before it are not its to redo.
  for (std::size_t i = MovesPlayed; i < MovesRecorded; ++i) {
    Moves[i] = MoveRecord{};
  }
  MovesRecorded = MovesPlayed;
  // The root kept for the check belongs to other's search: a copy that searches takes
  // its own, and one that plays on otherwise must not be measured against other's root.
  DropMapsSnapshot();
}
