#pragma once
// Helpers shared by the dots-rule tests: cell addressing, board snapshots, and a trial
// move made the way the computer's search makes it, undone by hand from its log.

#include "support/Fixture.h"
#include "support/Position.h"

#include <array>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace dots_test {

using Rc = std::pair<int, int>;

inline std::uint16_t Index(const fixture::Game& g, Rc cell) {
  return g.Form.CellIndex(static_cast<std::int8_t>(cell.first),
                          static_cast<std::int8_t>(cell.second));
}

inline Rc RcOf(const fixture::Game& g, std::uint16_t index) {
  std::int8_t r = 0;
  std::int8_t c = 0;
  g.Form.CellOf(index, r, c);
  return {r, c};
}

// The pixel centre of a cell.
inline std::pair<int, int> Centre(const fixture::Game& g, Rc cell) {
  return {cell.second * g.Form.CellStep + g.Form.Margin,
          cell.first * g.Form.CellStep + g.Form.Margin};
}

using Snapshot = fixture::Position;

inline Snapshot Take(const fixture::Game& g) {
  return fixture::TakePosition(g.Form);
}

struct TrialResult {
  std::int16_t Accepted = 0;
  std::int32_t Value = 0;
  std::vector<CellChange> Log;
};

// One move made with Thinking set, as the search makes it: by the player to move. The
// move stays on the board, and Thinking stays set, until UndoTrial.
inline TrialResult TrialMove(fixture::Game& g, Rc cell) {
  TForm1& f = g.Form;
  const int player = f.Player;
  const bool edit = f.EditMode;
  f.EditMode = true;
  f.Thinking = true;
  TrialResult result;
  result.Accepted = f.MakeMove(static_cast<std::int8_t>(cell.first),
                               static_cast<std::int8_t>(cell.second), PlayerButton[player]);
  result.Value = f.MoveValue;
  f.EditMode = edit;
  if (result.Accepted != 1) {
    f.Thinking = f.ChangeLogsInUse > 0;
  } else {
    const MoveRecord& record = f.Moves[f.MovesPlayed - 1];
    result.Log.assign(record.Changes, record.Changes + record.ChangeCount);
  }
  return result;
}

// A random free cell for the player to move, or (-1, -1) on a full board. One move in
// `every` tries a few cells for one that touches two groups of the mover's dots, so
// that games close many loops.
inline Rc RandomFreeCell(fixture::Game& g, int& turn, int every = 2) {
  TForm1& f = g.Form;
  std::vector<std::uint16_t> free;
  for (std::uint16_t i = 0; i <= f.LastIndex; ++i) {
    if (f.Board[i] == 0) {
      free.push_back(i);
    }
  }
  if (free.empty()) {
    return {-1, -1};
  }
  const auto pick = [&] {
    return RcOf(g, free[static_cast<std::size_t>(f.Random(static_cast<int>(free.size())))]);
  };
  Rc cell = pick();
  if (++turn % every == 0) {
    for (int tries = 0; tries < 24; ++tries) {
      if (f.CountLinks(static_cast<std::int8_t>(cell.first),
                       static_cast<std::int8_t>(cell.second)) >= 2) {
        break;
      }
      cell = pick();
    }
  }
  return cell;
}

// Gives the turn to a player, as the search would find it.
inline void ToMove(fixture::Game& g, int player) {
  g.Form.Player = static_cast<std::uint8_t>(player);
  g.Form.Opponent = NextPlayer[player];
}

// Undoes the last trial move from its change log alone, so that a log that misses a
// cell leaves the board different from before.
inline void UndoTrial(fixture::Game& g) {
  TForm1& f = g.Form;
  --f.MovesPlayed;
  MoveRecord& record = f.Moves[f.MovesPlayed];
  f.UserInfo.DotCount[1] = record.SavedDotCounts[0];
  f.UserInfo.DotCount[2] = record.SavedDotCounts[1];
  f.UserInfo.Score[1] = record.SavedScores[0];
  f.UserInfo.Score[2] = record.SavedScores[1];
  for (int i = record.ChangeCount - 1; i >= 0; --i) {
    f.Board[record.Changes[i].Index] = record.Changes[i].OldValue;
  }
  f.Board[record.Index] = 0;
  const Rc placed = RcOf(g, record.Index);
  f.MapDelta = -1;
  f.MarkNeighbourhood(static_cast<std::int8_t>(placed.first),
                      static_cast<std::int8_t>(placed.second));
  f.MapDelta = 1;
  f.Opponent = f.Player;
  f.Player = NextPlayer[f.Player];
  f.MovesRecorded = f.MovesPlayed;
  record.Changes = nullptr;
  record.ChangeCount = 0;
  --f.ChangeLogsInUse;
  f.Thinking = f.ChangeLogsInUse > 0;
}

// Empty when the log holds each cell that differs between the two boards exactly once,
// with its byte from before, and nothing else. The placed cell, which the undo empties
// anyway, is logged as the mover's plain dot exactly when it was caught where it stands.
inline std::string CheckLog(const Snapshot& before, const Snapshot& after, std::uint16_t placed,
                            int mover, const std::vector<CellChange>& log) {
  std::ostringstream fault;
  std::set<std::uint16_t> changed;
  for (std::size_t i = 0; i < before.Board.size(); ++i) {
    if (i != placed && after.Board[i] != before.Board[i]) {
      changed.insert(static_cast<std::uint16_t>(i));
    }
  }
  std::set<std::uint16_t> logged;
  for (const CellChange& entry : log) {
    if (!logged.insert(entry.Index).second) {
      fault << "cell " << entry.Index << " logged twice; ";
    }
    const int old = entry.Index == placed               ? mover
                    : entry.Index < before.Board.size() ? before.Board[entry.Index]
                                                        : -1;
    if (entry.OldValue != old) {
      fault << "cell " << entry.Index << " logged as " << int(entry.OldValue) << ", was " << old
            << "; ";
    }
  }
  for (const std::uint16_t cell : changed) {
    if (logged.count(cell) == 0) {
      fault << "cell " << cell << " changed but not logged; ";
    }
  }
  const bool caught = (after.Board[placed] & FlagEnclosed) != 0;
  if (caught != (logged.count(placed) != 0)) {
    fault << "placed dot " << (caught ? "caught but not logged" : "logged but not caught") << "; ";
  }
  for (const std::uint16_t cell : logged) {
    if (cell != placed && changed.count(cell) == 0) {
      fault << "cell " << cell << " logged but unchanged; ";
    }
  }
  return fault.str();
}

} // namespace dots_test
