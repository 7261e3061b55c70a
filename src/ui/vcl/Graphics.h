#pragma once
// The drawing surface sits below the window, where the engine can draw on it; the
// platform layer offers it as its own.

#include "graphics/Graphics.h"
