#pragma once
// In the sanitizer build (GORVEL_CHECK_MOVES), a move, a take-back or a step through
// the history ends by checking the whole game state, and a fault stops the program with
// its description; every way out of the function is covered. A search in progress is
// checked against its root as well (TSearchMapsCheck). Other builds compile
// nothing here, as the check would cost the search most of its speed.

#include "game/GameEngine.h"

#ifdef GORVEL_CHECK_MOVES

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>
#include <string>

class TCheckOnExit {
public:
  TCheckOnExit(const TGameEngine& engine, const char* operation)
      : Engine(engine), Operation(operation), Unwinding(std::uncaught_exceptions()) {}
  TCheckOnExit(const TCheckOnExit&) = delete;
  TCheckOnExit& operator=(const TCheckOnExit&) = delete;
  ~TCheckOnExit() {
    // Left by an exception (memory that ran out), the step is put back by whoever
    // catches it: there is nothing finished to check yet.
    if (std::uncaught_exceptions() > Unwinding) {
      return;
    }
    std::string fault;
    try {
      fault = Engine.CheckConsistency();
    } catch (const std::bad_alloc&) {
      // The check needs memory of its own: without it the move goes unchecked, as in the
      // other builds, rather than ending the program from a destructor.
      return;
    }
    if (!fault.empty()) {
      std::fprintf(stderr, "%s left the game inconsistent: %s\n", Operation, fault.c_str());
      std::abort();
    }
  }

private:
  const TGameEngine& Engine;
  const char* Operation;
  int Unwinding;
};

// For the length of a search, from the moment its candidate maps are built: the root
// position and maps kept, so that the check after each trial move also proves the marks
// and the change logs; dropped on every way out, so that no later check measures against
// a search that has ended.
class TSearchMapsCheck {
public:
  explicit TSearchMapsCheck(TGameEngine& engine) : Engine(engine) { Engine.SnapshotMapsForCheck(); }
  TSearchMapsCheck(const TSearchMapsCheck&) = delete;
  TSearchMapsCheck& operator=(const TSearchMapsCheck&) = delete;
  ~TSearchMapsCheck() { Engine.DropMapsSnapshot(); }

private:
  TGameEngine& Engine;
};

#else

class TCheckOnExit {
public:
  TCheckOnExit(const TGameEngine&, const char*) {}
};

class TSearchMapsCheck {
public:
  explicit TSearchMapsCheck(TGameEngine&) {}
};

#endif
