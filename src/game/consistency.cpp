// A check of everything that can be derived from the board, for the tests to assert
// after every move and take-back.

#include "game/GameEngine.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <sstream>

namespace {

// Collects the texts of the faults found. The stream is made for the first fault only,
// so that a sound position, which the sanitizer build checks after every move, costs
// no stream.
class FaultText {
public:
  template <typename... Parts> void Add(const Parts&... parts) {
    if (!Out) {
      Out.emplace();
    }
    ((*Out << parts), ...);
  }
  std::string Str() const { return Out ? Out->str() : std::string(); }

private:
  std::optional<std::ostringstream> Out;
};

} // namespace

std::string TGameEngine::CheckConsistency() const {
  FaultText fault;
  const std::size_t cells = static_cast<std::size_t>(LastIndex) + 1;
  if (Board.size() < cells) {
    return "board smaller than LastIndex + 1";
  }
  std::array<int, 3> dots{};
  std::array<int, 3> held{};
  // Read through a pointer: the check runs after every trial move of the sanitizer
  // build, where a checked index on each cell costs more than the search itself.
  const std::uint8_t* board = Board.data();
  for (std::size_t i = 0; i < cells; ++i) {
    const std::uint8_t cell = board[i];
    if ((cell & (FlagOnPath | FlagFilled | FlagBorder | 0x20)) != 0) {
      fault.Add("temporary flag left on cell ", i, " (byte ", int(cell), "); ");
    }
    const int owner = cell & OwnerMask;
    if (owner == 3) {
      fault.Add("owner bits 3 on cell ", i, "; ");
      continue;
    }
    if (!Kind().Encloses && cell > 2) {
      fault.Add("flag on a five-in-a-row cell ", i, "; ");
    }
    if (owner != 0) {
      ++dots[owner];
      if ((cell & FlagEnclosed) != 0) {
        ++held[NextPlayer[owner]];
      }
    } else if (cell != 0 && cell != FlagEnclosed) {
      fault.Add("empty cell ", i, " with byte ", int(cell), "; ");
    }
  }
  for (int p = 1; p <= 2; ++p) {
    if (dots[p] != UserInfo.DotCount[p]) {
      fault.Add("DotCount[", p, "] is ", UserInfo.DotCount[p], ", board has ", dots[p], "; ");
    }
    if (Kind().Encloses && held[p] != UserInfo.Score[p]) {
      fault.Add("Score[", p, "] is ", UserInfo.Score[p], ", board holds ", held[p], " captured; ");
    }
  }
  if (MovesPlayed > MovesRecorded || MovesRecorded > cells) {
    fault.Add("MovesPlayed ", MovesPlayed, " / MovesRecorded ", MovesRecorded, "; ");
  }
  if (Player < 1 || Player > 2 || Opponent != NextPlayer[Player]) {
    fault.Add("Player ", int(Player), " / Opponent ", int(Opponent), "; ");
  }
  if (!Thinking && ChangeLogsInUse != 0) {
    fault.Add(ChangeLogsInUse, " change logs in use outside a search; ");
  }
  if (Thinking) {
    const std::string maps = CheckSearchMaps();
    if (!maps.empty()) {
      fault.Add(maps);
    }
  }
  return fault.Str();
}

void TGameEngine::SnapshotMapsForCheck() {
  const std::size_t cells = static_cast<std::size_t>(LastIndex) + 1;
  Search.MapsSnapshot.Taken = true;
  // The board as it stands is the root, even below trial moves of an outer search.
  Search.MapsSnapshot.RootMovesPlayed = static_cast<std::uint16_t>(MovesPlayed);
  Search.MapsSnapshot.LastIndex = LastIndex;
  Search.MapsSnapshot.Radius = Radius;
  Search.MapsSnapshot.GameKind = GameKind;
  Search.MapsSnapshot.Board.assign(Board.begin(),
                                   Board.begin() + static_cast<std::ptrdiff_t>(cells));
  Search.MapsSnapshot.WideMap.assign(WideMap.begin(),
                                     WideMap.begin() + static_cast<std::ptrdiff_t>(cells));
  Search.MapsSnapshot.NarrowMap.assign(NarrowMap.begin(),
                                       NarrowMap.begin() + static_cast<std::ptrdiff_t>(cells));
}

void TGameEngine::DropMapsSnapshot() {
  Search.MapsSnapshot.Taken = false;
}

std::string TGameEngine::CheckSearchMaps() const {
  FaultText fault;
  if (ChangeLogsInUse > MovesPlayed) {
    fault.Add(ChangeLogsInUse, " change logs in use with ", MovesPlayed, " moves; ");
    return fault.Str();
  }
  // Every trial move holds a log, so the logs in use count the trial moves on the board.
  const std::size_t firstTrial = MovesPlayed - ChangeLogsInUse;
  for (std::size_t i = firstTrial; i < MovesPlayed; ++i) {
    if (Moves[i].Changes == nullptr || Moves[i].ChangeCount > LastIndex + 2) {
      fault.Add("trial move ", i, " without a sound change log; ");
      return fault.Str();
    }
  }
  // A snapshot of another search, or of another board, says nothing about this one.
  const TSearchBookkeeping::TMapsSnapshot& snap = Search.MapsSnapshot;
  const std::size_t root = snap.RootMovesPlayed;
  if (!snap.Taken || root < firstTrial || root > MovesPlayed || snap.LastIndex != LastIndex ||
      snap.Radius != Radius || snap.GameKind != GameKind) {
    return fault.Str();
  }
  // Undoing the logs must lead back to the root position.
  const std::size_t cells = static_cast<std::size_t>(LastIndex) + 1;
  std::vector<std::uint8_t>& board = snap.WorkBoard;
  board.assign(Board.begin(), Board.begin() + static_cast<std::ptrdiff_t>(cells));
  for (std::size_t i = MovesPlayed; i-- > root;) {
    const MoveRecord& record = Moves[i];
    for (int k = record.ChangeCount - 1; k >= 0; --k) {
      board[record.Changes[k].Index] = record.Changes[k].OldValue;
    }
    board[record.Index] = 0;
  }
  // Whole-board comparisons go through memcmp: this runs after every trial move of the
  // sanitizer build, where a byte loop costs the search several times its own time.
  if (std::memcmp(board.data(), snap.Board.data(), cells) != 0) {
    for (std::size_t i = 0; i < cells; ++i) {
      if (board[i] != snap.Board[i]) {
        fault.Add("undoing the change logs gives byte ", int(board[i]), " on cell ", i,
                  ", the root had ", int(snap.Board[i]), "; ");
        return fault.Str();
      }
    }
  }
  // The root maps plus one mark per trial dot; five-in-a-row leaves them alone.
  std::vector<std::uint8_t>& wide = snap.WorkWide;
  std::vector<std::uint8_t>& narrow = snap.WorkNarrow;
  wide.assign(snap.WideMap.begin(), snap.WideMap.end());
  narrow.assign(snap.NarrowMap.begin(), snap.NarrowMap.end());
  if (Kind().Search == TSearchStyle::Captures) {
    const int width = BoardMax + 1;
    const auto mark = [&](std::vector<std::uint8_t>& map, int row, int col, int reach) {
      const int top = std::max(0, row - reach);
      const int bottom = std::min<int>(BoardMax, row + reach);
      const int left = std::max(0, col - reach);
      const int right = std::min<int>(BoardMax, col + reach);
      for (int r = top; r <= bottom; ++r) {
        std::uint8_t* line = map.data() + r * width;
        for (int c = left; c <= right; ++c) {
          ++line[c];
        }
      }
    };
    for (std::size_t i = root; i < MovesPlayed; ++i) {
      const int row = Moves[i].Index / width;
      const int col = Moves[i].Index % width;
      mark(wide, row, col, Radius);
      mark(narrow, row, col, Radius - 1);
    }
  }
  if (std::memcmp(WideMap.data(), wide.data(), cells) == 0 &&
      std::memcmp(NarrowMap.data(), narrow.data(), cells) == 0) {
    return fault.Str();
  }
  for (std::size_t i = 0; i < cells; ++i) {
    if (WideMap[i] != wide[i] || NarrowMap[i] != narrow[i]) {
      fault.Add("candidate maps on cell ", i, " are ", int(WideMap[i]), "/", int(NarrowMap[i]),
                ", expected ", int(wide[i]), "/", int(narrow[i]), "; ");
      return fault.Str();
    }
  }
  return fault.Str();
}
