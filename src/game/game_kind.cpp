/*
 * With GORVEL_CHECK_MOVES defined, reports the kind and aborts; otherwise does nothing.
 */
#include "game/GameKind.h"

#include <cstdio>
#include <cstdlib>

void StopOnUnknownKind([[maybe_unused]] std::uint8_t kind) {
#ifdef GORVEL_CHECK_MOVES
  std::fprintf(stderr, "unknown game kind %d\n", int(kind));
  std::abort();
#endif
}
