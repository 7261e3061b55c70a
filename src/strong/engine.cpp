// The strong opponent's entry point: each game goes to its own searcher, made on first
// use so that a program playing one game holds the memory of one.

#include "strong/Strong.h"
#include "strong/dots/Searcher.h"
#include "strong/lines/Searcher.h"
#include "text/Texts.h"

#include <cstdio>
#include <cstdlib>

namespace strong {

struct Engine::Impl {
  // Each searcher made is given this whole figure, not a share of it, so playing both games asks
  // for it twice.
  std::size_t Megabytes;
  std::unique_ptr<dots::Searcher> Dots;
  std::unique_ptr<lines::Searcher> Lines;

  dots::Searcher& DotsSearcher() {
    if (!Dots) {
      Dots = std::make_unique<dots::Searcher>(Megabytes);
    }
    return *Dots;
  }
  lines::Searcher& LinesSearcher() {
    if (!Lines) {
      Lines = std::make_unique<lines::Searcher>(Megabytes);
    }
    return *Lines;
  }
};

// The size is read when a searcher is made, so it has to be in place before the first call that
// needs one.
Engine::Engine(std::size_t tableMegabytes) : TheImpl(std::make_unique<Impl>()) {
  TheImpl->Megabytes = tableMegabytes;
}

// Defined here, where Impl is complete, because unique_ptr needs the full type to destroy it.
Engine::~Engine() = default;

Result Engine::Think(const Game& game, const Limits& limits, const Report& report,
                     const std::atomic<bool>* stop) {
  if (game.Kind == KindDots) {
    return TheImpl->DotsSearcher().Think(game, limits, report, stop);
  }
  if (game.Kind == KindLines) {
    return TheImpl->LinesSearcher().Think(game, limits, report, stop);
  }
  // A game of neither kind gets a default Result, and no searcher is made for it.
  return {};
}

std::vector<MoveValue> Engine::ValueMoves(const Game& game, const Limits& limits,
                                          const std::atomic<bool>* stop) {
  if (game.Kind == KindDots) {
    return TheImpl->DotsSearcher().ValueMoves(game, limits, stop);
  }
  if (game.Kind == KindLines) {
    return TheImpl->LinesSearcher().ValueMoves(game, limits, stop);
  }
  return {};
}

// Asks only the searchers that exist, so clearing does not allocate one just to empty it.
void Engine::Clear() {
  if (TheImpl->Dots) {
    TheImpl->Dots->Clear();
  }
  if (TheImpl->Lines) {
    TheImpl->Lines->Clear();
  }
}

std::string FormatValue(int value) {
  if (IsDecided(value)) {
    // Plies to the end of the game, counted as the winner's moves.
    const int plies = MaxValue - std::abs(value);
    // Rounded up, so a win 3 plies away is 2 moves and a loss 2 plies away is 1.
    const int moves = (plies + 1) / 2;
    return txt::Format(value > 0 ? txt::ValueWin : txt::ValueLoss, {std::to_string(moves)});
  }
  char text[32];
  // The sign is printed apart because the division drops it for small values: -5 gives 0 and 05,
  // shown as -0.05.
  const int whole = std::abs(value) / 100;
  const int hundredths = std::abs(value) % 100;
  std::snprintf(text, sizeof text, "%s%d.%02d",
                value > 0   ? "+"
                : value < 0 ? "-"
                            : "",
                whole, hundredths);
  return text;
}

} // namespace strong
