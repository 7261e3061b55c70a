// The computer's move: fixed opening moves, then a depth-limited negamax over the
// candidate cells, played out on the live board and taken back move by move.

#include "computer/search_shared.h"
#include "game/CheckOnExit.h"
#include "game/GameEngine.h"
#include "game/ThinkingGuard.h"

#include <algorithm>
#include <array>
#include <string>
#include <thread>

using computer::GainShift;
using computer::OwnGroupsAround;
using computer::PruneAbove;

std::uint8_t TGameEngine::OwnGroups(std::int8_t row, std::int8_t col) const {
  return static_cast<std::uint8_t>(OwnGroupsAround(Board.data(), BoardMax, row, col, Player));
}

void TGameEngine::WidenReplyBox(std::int8_t row, std::int8_t col) {
  if (GameKind != KindDots) {
    return;
  }
  const auto reach = static_cast<std::int8_t>(Radius);
  ReplyBox.Top = MinOf(ReplyBox.Top, MaxOf(0, static_cast<std::int8_t>(row - reach)));
  ReplyBox.Left = MinOf(ReplyBox.Left, MaxOf(0, static_cast<std::int8_t>(col - reach)));
  ReplyBox.Bottom = MaxOf(ReplyBox.Bottom, MinOf(BoardMax, static_cast<std::int8_t>(row + reach)));
  ReplyBox.Right = MaxOf(ReplyBox.Right, MinOf(BoardMax, static_cast<std::int8_t>(col + reach)));
}

bool TGameEngine::PrunedOnLastPly(std::int8_t row, std::int8_t col) const {
  return GameKind == KindDots && Depth == Level && CandidateCount > PruneAbove &&
         OwnGroups(row, col) < 2;
}

std::int64_t TGameEngine::TrialGain() const {
  std::int64_t gain = static_cast<std::int64_t>(MoveValue) * (std::int64_t{1} << GainShift);
  if (GameKind == KindLines) {
    const std::int64_t weight = Level - Depth + 1;
    gain *= weight * weight;
  }
  return gain;
}

std::int64_t TGameEngine::SearchMove(std::uint16_t cell) {
  // 1. A stop is taken in here, on every ply but the last.
  if (StopRequested) {
    return 0;
  }
  if (Depth != Level) {
    Host.PollMessages();
  }
  std::int8_t row = 0;
  std::int8_t col = 0;
  CellOf(cell, row, col);

  // 2. A dot touching fewer than two of its own groups cannot enclose anything, and on
  // the last ply nothing else could come of it.
  if (PrunedOnLastPly(row, col)) {
    return 0;
  }

  // 3. The trial move and what it gains its mover; in five-in-a-row an earlier line
  // weighs more, so that a win now beats a win later and a loss later beats one now.
  MakeMove(row, col, PlayerButton[Player]);
  ++NodeCount;
  const std::int64_t gain = TrialGain();

  // 4. The replies, scanned from the last cell down, under thresholds that rise with
  // the ply so that deeper plies look at fewer cells. Outside ReplyBox every WideMap
  // count is 0, so the scan keeps to it; the new dot's marks widen it.
  ++Depth;
  const TBox outerBox = ReplyBox;
  WidenReplyBox(row, col);
  std::int64_t bestReply = 0;
  bool replied = false;
  if (Depth <= Level && MovesPlayed != LastIndex + 1 && !LineMade) {
    const bool lines = GameKind == KindLines;
    const int wideAbove = Radius + Depth / 2;
    const int narrowAtLeast = Depth / 2 + (Depth == 1 ? 1 : 0);
    const std::uint8_t* board = Board.data();
    const std::uint8_t* wide = WideMap.data();
    const std::uint8_t* narrow = NarrowMap.data();
    const int width = BoardMax + 1;
    // The reply's own pruning test, made here so that a pruned cell costs no call.
    const bool pruneReplies = !lines && Depth == Level && CandidateCount > PruneAbove;
    bool done = false;
    for (int r = ReplyBox.Bottom; r >= ReplyBox.Top && !done; --r) {
      for (int c = ReplyBox.Right; c >= ReplyBox.Left; --c) {
        const int j = r * width + c;
        if (board[j] != 0) {
          continue;
        }
        if (!(wide[j] > wideAbove || (lines && wide[j] != 0))) {
          continue;
        }
        if (!lines && narrow[j] < narrowAtLeast) {
          continue;
        }
        const std::int64_t reply =
            pruneReplies && OwnGroupsAround(board, BoardMax, r, c, Player) < 2
                ? 0
                : SearchMove(static_cast<std::uint16_t>(j));
        if (StopRequested) {
          done = true;
          break;
        }
        if (lines && reply > 0) {
          bestReply = reply;
          replied = true;
          done = true;
          break;
        }
        if (!replied || reply > bestReply) {
          bestReply = reply;
          replied = true;
        }
      }
    }
  }
  ReplyBox = outerBox;
  --Depth;

  // 5. Negamax: the mover gains what it took, less the best the other side can do.
  TakeBack();
  if (StopRequested) {
    // Nobody uses this value; keep it clear of any arithmetic on a half-built reply.
    return 0;
  }
  return gain - bestReply;
}

void TGameEngine::ShowProgress() {
  if (!Host) {
    return;
  }
  Host->SetStatusText(" Просчитано " + std::to_string(VariantsDone) + " из " +
                      std::to_string(CandidateCount) + " вариантов " +
                      "(Уровень: " + std::to_string(Level) + ")");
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
  return GameKind == KindLines ? DotValue - statik : computer::Unbounded;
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
    if (GameKind == KindLines && value >= DotValue) {
      return true;
    }
  }
  ++VariantsDone;
  ShowProgress();
  return false;
}

void TGameEngine::PrepareTranspositions() {
  TrialKey = 0;
  if (GameKind == KindLines) {
    Transpositions.assign(computer::TranspositionEntries, {});
  }
}

int TGameEngine::SearchWorkers() const {
  if (SearchThreads > 0) {
    return SearchThreads;
  }
  // Up to level 3 on boards below 25 lines a search takes a few milliseconds on one
  // thread, less than starting the workers and copying the engine for each; on a busy
  // machine the workers would only wait for a core. The choice is the same either way.
  if (Level <= 3 && BoardMax < 24) {
    return 1;
  }
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

void TGameEngine::ComputerMove() {
  StopRequested = false;
  NodeCount = 0;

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
  // 3. Every trial depth gets its change log now, so that no trial move allocates.
  while (ChangeLogs.size() < static_cast<std::size_t>(Level) + 1) {
    ChangeLogs.emplace_back(static_cast<std::size_t>(LastIndex) + 2);
  }
  // 4. The candidates, and the progress line that counts them.
  Killers.fill(NoCell);
  TRootChoice choice;
  Depth = 0;
  BuildCandidateMaps();
  const TSearchMapsCheck mapsCheck(*this);
  VariantsDone = 0;
  Host.ProcessMessages();
  ShowProgress();

  // Root loop, in ascending cell order: each candidate's search value plus its static
  // value, the best kept. Worker threads search ahead on copies of the engine; the
  // decisions are still taken here, in this order, with this engine's generator.
  const int threads = ExhaustiveSearch ? 1 : SearchWorkers();
  // Memory that runs out mid-search (the progress text, the window's events) ends the
  // search with no move: the trial moves on the board are taken back, so the position
  // is the one the search started from. The trial moves themselves allocate nothing, so
  // each one on the board is whole.
  const std::uint16_t rootMoves = MovesPlayed;
  bool outOfMemory = false;
  try {
    if (threads > 1 && !StopRequested) {
      SearchRootInParallel(threads, choice);
    } else {
      if (!ExhaustiveSearch) {
        PrepareTranspositions();
      }
      for (int i = 0; i <= LastIndex && !StopRequested; ++i) {
        const auto cell = static_cast<std::uint16_t>(i);
        if (!IsRootCandidate(cell)) {
          continue;
        }
        std::int64_t value = 0;
        if (ExhaustiveSearch) {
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
  Transpositions = {};
  const bool found = choice.Found;
  const std::uint16_t bestCell = choice.Cell;

  // Finish. 1. The modes back; the best cell is played like a person's move.
  thinking.Restore();
  if (StopRequested || !found || outOfMemory) {
    // The trial moves have overwritten the list beyond the position: nothing to redo.
    MovesRecorded = MovesPlayed;
    Host.ShowMessage(outOfMemory ? "Недостаточно памяти" : "Ход не сделан");
  } else {
    std::int8_t row = 0;
    std::int8_t col = 0;
    CellOf(bestCell, row, col);
    MakeMove(row, col, PlayerButton[Player]);
  }
  // 2. The menus and the cursor back.
  if (Host) {
    Host->SearchFinished();
  }
  // 3. The end of the game is told at once.
  if (GameOver()) {
    Host.ShowMessage(" Игра окончена");
  }
}
