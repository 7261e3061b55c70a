// The computer's move: fixed opening moves, then the root loop over the candidate cells
// with the reference search or the bounded one, and the root's helpers.

#include "computer/search_shared.h"
#include "game/CheckOnExit.h"
#include "game/GameEngine.h"
#include "game/ThinkingGuard.h"
#include "system/UsableCpus.h"
#include "text/Texts.h"

#include <algorithm>
#include <string>

void TGameEngine::ShowProgress() {
  if (!Host) {
    return;
  }
  Host->SetStatusText(
      txt::Format(txt::StatusProgress, {std::to_string(VariantsDone),
                                        std::to_string(CandidateCount), std::to_string(Level)}));
}

// Below the best so far a value only has to be shown to be below it: no coin is drawn
// and nothing changes. From the best on it must be exact, for the coin of a tie and for
// the comparisons after it.
std::int64_t TGameEngine::RootAlpha(const TRootChoice& choice, std::int64_t statik) const {
  return choice.Found ? choice.Best - statik - 1 : -computer::Unbounded;
}

// In five-in-a-row a value of DotValue or more ends the loop, and then its size no
// longer matters: the best is below DotValue until then.
std::int64_t TGameEngine::RootBeta(std::int64_t statik) const {
  return Kind().Search == TSearchStyle::Rows ? DotValue - statik : computer::Unbounded;
}

bool TGameEngine::DecideRootCandidate(std::uint16_t cell, std::int64_t value, TRootChoice& choice) {
  // After a stop the value is a stand-in; the loop ends at the next cell and no move
  // is made, but nobody should read it as the cell's value.
  if (RootValueObserver && !StopRequested) {
    RootValueObserver(cell, value);
  }
  // The coin is drawn only on a tie, so that equal moves are chosen among fairly.
  if (value > choice.Best || (value == choice.Best && Random(2) == 1)) {
    choice.Best = value;
    choice.Cell = cell;
    choice.Found = true;
    // A line the computer can complete is played at once.
    if (Kind().Search == TSearchStyle::Rows && value >= DotValue) {
      return true;
    }
  }
  ++VariantsDone;
  ShowProgress();
  return false;
}

void TGameEngine::PrepareSearchRoot() {
  // Every trial depth gets its change log now, so that no trial move allocates.
  while (ChangeLogs.size() < static_cast<std::size_t>(Level) + 1) {
    ChangeLogs.emplace_back(static_cast<std::size_t>(LastIndex) + 2);
  }
  Search.Killers.fill(NoCell);
  Depth = 0;
  BuildCandidateMaps();
}

void TGameEngine::PrepareTranspositions() {
  Search.TrialKey = 0;
  if (Kind().Search == TSearchStyle::Rows && Level >= computer::FirstLevelWithTranspositions) {
    Search.Transpositions.assign(computer::TranspositionEntries, {});
  }
}

int TGameEngine::SearchWorkers() const {
  if (Search.Threads > 0) {
    return Search.Threads;
  }
  // Up to level 3 on boards below 25 lines a search takes a few milliseconds on one
  // thread, less than starting the workers and copying the engine for each; on a busy
  // machine the workers would only wait for a core. The choice is the same either way.
  // In five-in-a-row the last two plies cost no trial moves, so that holds up to level
  // 3 on every board.
  if (Level <= 3 && (BoardMax < 24 || Kind().Search == TSearchStyle::Rows)) {
    return 1;
  }
  // The CPUs the process may use: more workers than that only take turns on them.
  return cpus::Usable();
}

void TGameEngine::ComputerMove() {
  if (Host && Host->TakeComputerMove()) {
    return;
  }
  StopRequested = false;
  Search.NodeCount = 0;

  // Opening moves: no search, and nothing but what MakeMove itself does.
  const std::int8_t half = static_cast<std::int8_t>(BoardMax / 2);
  if (MovesPlayed == 0) {
    std::int8_t row = static_cast<std::int8_t>(half - 1 + Random(3));
    std::int8_t col = static_cast<std::int8_t>(half - 1 + Random(3));
    if (BoardMax == 2) {
      row = 1;
      col = 1;
    }
    MakeMove(row, col, PlayerButton[Player]);
    return;
  }
  if (MovesPlayed == 1 && BoardMax >= 4) {
    // The diagonal neighbour of the first dot on the side of the centre.
    std::int8_t row = 0;
    std::int8_t col = 0;
    CellOf(Moves[0].Index, row, col);
    row = static_cast<std::int8_t>(row < half ? row + 1 : row - 1);
    col = static_cast<std::int8_t>(col < half ? col + 1 : col - 1);
    MakeMove(row, col, PlayerButton[Player]);
    return;
  }

  // Set-up. 1. Only the stop command stays reachable while the computer thinks.
  if (Host) {
    Host->SearchStarted();
  }
  // 2. Nothing is drawn from here to the end of the root loop, and every trial dot goes
  // to the side it is played for.
  ThinkingGuard thinking(*this);
  // 3. The change logs, the candidates, and the progress line that counts them.
  PrepareSearchRoot();
  TRootChoice choice;
  const TSearchMapsCheck mapsCheck(*this);
  VariantsDone = 0;
  Host.ProcessMessages();
  ShowProgress();

  // Root loop, in ascending cell order: each candidate's search value plus its static
  // value, the best kept. Worker threads search ahead on copies of the engine; the
  // decisions are still taken here, in this order, with this engine's generator.
  const int threads = Search.Exhaustive ? 1 : SearchWorkers();
  // Memory that runs out mid-search (the progress text, the window's events) ends the
  // search with no move: the trial moves on the board are taken back, so the position
  // is the one the search started from. The trial moves themselves allocate nothing, so
  // each one on the board is whole.
  const std::uint16_t rootMoves = MovesPlayed;
  bool outOfMemory = false;
  try {
    if (!Search.Exhaustive) {
      PrepareRowThreats();
    }
    if (threads > 1 && !StopRequested) {
      SearchRootInParallel(threads, choice);
    } else {
      if (!Search.Exhaustive) {
        PrepareTranspositions();
      }
      for (int i = 0; i <= LastIndex && !StopRequested; ++i) {
        const auto cell = static_cast<std::uint16_t>(i);
        if (!IsRootCandidate(cell)) {
          continue;
        }
        std::int64_t value = 0;
        if (Search.Exhaustive) {
          // Sequenced: the static value is taken on the position the search has restored.
          const std::int64_t searched = SearchMove(cell);
          value = searched + EvaluateMove(cell);
        } else {
          // The search gives the position back as it found it, so the static value can
          // come first and tell the search what it must prove.
          const std::int64_t statik = EvaluateMove(cell);
          value = SearchBounded(cell, RootAlpha(choice, statik), RootBeta(statik)) + statik;
        }
        if (DecideRootCandidate(cell, value, choice)) {
          break;
        }
      }
    }
  } catch (const std::bad_alloc&) {
    while (MovesPlayed > rootMoves) {
      TakeBack();
    }
    Depth = 0;
    outOfMemory = true;
    choice = TRootChoice{};
  }
  // The memory served this search only.
  Search.Transpositions = {};
  lines::ClearRowThreats(Search.RowThreats);
  const bool found = choice.Found;
  const std::uint16_t bestCell = choice.Cell;

  // Finish. 1. The modes back; the best cell is played like a person's move.
  thinking.Restore();
  if (StopRequested || !found || outOfMemory) {
    // The trial moves have overwritten the list beyond the position: nothing to redo.
    MovesRecorded = MovesPlayed;
    Host.ShowMessage(txt::Tr(outOfMemory ? txt::OutOfMemory : txt::NoMoveMade));
  } else {
    std::int8_t row = 0;
    std::int8_t col = 0;
    CellOf(bestCell, row, col);
    // Memory that runs out in the middle of the move (its drawing, the status line)
    // puts the game back as before it, and says so.
    WholeOrNothing([&] { MakeMove(row, col, PlayerButton[Player]); });
  }
  // 2. The menus and the cursor back.
  if (Host) {
    Host->SearchFinished();
  }
  // 3. The end of the game is told at once.
  if (GameOver()) {
    Host.ShowMessage(txt::Tr(txt::GameOver));
  }
}
