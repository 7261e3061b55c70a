#pragma once
// The board as text, as gorvel-cli's show command draws it: three characters a cell,
// " x " and " o " for dots, "(x)" and "(o)" for captured dots, " + " for territory and
// " . " for a free cell.

#include "game/GameState.h"

#include <string>

std::string CellPicture(std::uint8_t cell);
// The whole board with row and column numbers around it.
std::string BoardPicture(const TGameState& state);
// rows x cols cells from (top, left), one line a row, no numbers: what a test compares
// with a picture written out in its source.
std::string RegionPicture(const TGameState& state, int top, int left, int rows, int cols);
