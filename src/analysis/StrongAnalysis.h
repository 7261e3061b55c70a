#pragma once
// What the strong engine thinks of a position: the value of every move it considers, its
// move with the line it expects, and its judgement of a move for the review. The engine
// is the caller's, used by one thread at a time; the game it is shown is a copy, so the
// game, its move list, its redo tail and the levels' generator are never touched.

#include "analysis/LevelAnalysis.h"
#include "analysis/Review.h"
#include "strong/Strong.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace analysis {

// The table of an engine made for the views and the review: smaller than the opponent's,
// since up to three of them live beside it. gorvel-cli uses the same, so that a review
// with a node budget is the window's to the byte.
constexpr std::size_t StrongViewMegabytes = 16;

// The engine's values on one scale with the level's analysis: hundredths (a dot's margin
// in the dots game), below StrongDecided; a decided game just past it, StrongDecided +
// 1000 less the plies to its end, so that a loss stays a sensible number (throwing away
// a win costs a hundred) and the plies are kept.
constexpr std::int64_t StrongDecided = 10000;
std::int64_t StrongScale(int value);
// Back to the engine's units, for strong::FormatValue.
int StrongUnscale(std::int64_t value);

// The engine's value of every move it considers for the side to move, best first, on the
// scale above. Empty when *stop became true or the game is over.
std::vector<CandidateValue> StrongValues(strong::Engine& engine, const TGameEngine& position,
                                         const strong::Limits& limits,
                                         const std::atomic<bool>* stop = nullptr);

// The engine's move for the side to move, its value on the scale above and its line. The
// seed is the one of the limits: the levels' generator is not drawn from.
LevelHint StrongHint(strong::Engine& engine, const TGameEngine& position,
                     const strong::Limits& limits, const std::atomic<bool>* stop = nullptr);

// The strong engine as the source of a review, on an engine of its own made at the first
// position.
Evaluator StrongEvaluator(const strong::Limits& limits);

// A value of the scale as the review text and the board show it, whatever the language:
// "+0.35", "-1.20", "0.00", a decided game "+#7" (won in 7 moves) or "-#4". Short, for a
// cell: tenths, whole numbers without them and from 10 on, "#7".
std::string FormatStrongValue(std::int64_t value);
std::string ShortStrongValue(std::int64_t value);

} // namespace analysis
