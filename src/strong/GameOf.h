#pragma once
// The game on an engine's board as the strong opponent takes it.

#include "game/GameEngine.h"
#include "strong/Strong.h"

namespace strong {

Game GameOf(const TGameEngine& engine);

} // namespace strong
