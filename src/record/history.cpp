// The move list in use: the search's take-back from a change log, and the user's steps
// back and forward by replay.

#include "game/CheckOnExit.h"
#include "game/EditModeGuard.h"
#include "game/GameEngine.h"

void TGameEngine::TakeBack() {
  const TCheckOnExit check(*this, "TakeBack");
  // Only the search calls this, right after a trial MakeMove; with nothing on the board
  // there is nothing to undo, and passing the turn would leave it on the wrong side.
  if (MovesPlayed == 0) {
    return;
  }
  if (Kind().CompletesRows && LineMade) {
    LineMade = false;
  }
  Replaying = true;
  --MovesPlayed;
  MoveRecord& record = Moves[MovesPlayed];
  UserInfo.DotCount[1] = record.SavedDotCounts[0];
  UserInfo.DotCount[2] = record.SavedDotCounts[1];
  UserInfo.Score[1] = record.SavedScores[0];
  UserInfo.Score[2] = record.SavedScores[1];
  // Last change first, so that a cell changed twice gets its first saved value.
  for (int i = record.ChangeCount - 1; i >= 0; --i) {
    const CellChange& change = record.Changes[i];
    Board[change.Index] = change.OldValue;
  }
  Board[record.Index] = 0;
  std::int8_t row = 0;
  std::int8_t col = 0;
  CellOf(record.Index, row, col);
  MapDelta = -1;
  if (Kind().Search == TSearchStyle::Captures) {
    MarkNeighbourhood(row, col);
  }
  MapDelta = 1;
  Opponent = Player;
  Player = NextPlayer[Player];
  Replaying = false;
  // Logs are handed out per depth, so the one of the deepest move is the last in use.
  if (record.Changes != nullptr) {
    record.Changes = nullptr;
    record.ChangeCount = 0;
    --ChangeLogsInUse;
  }
}

void TGameEngine::StepBack() {
  const TCheckOnExit check(*this, "StepBack");
  // The replay will not make the line again, so its point goes too.
  if (Kind().CompletesRows && LineMade) {
    LineMade = false;
    std::uint16_t& score = UserInfo.Score[NextPlayer[Player]];
    if (score > 0) {
      --score;
    }
  }
  Replaying = true;
  ResetBoard();
  {
    const EditModeGuard edit(EditMode);
    if (MovesPlayed < 2) {
      if (MovesPlayed == 1) {
        if (Host) {
          Host->SetForwardEnabled(true);
        }
        MovesPlayed = 0;
      }
      if (Host) {
        Host->SetBackEnabled(false);
        Host->SetShowEnabled(false);
      }
    } else {
      --MovesPlayed;
      const int width = BoardMax + 1;
      for (int i = 0; i < MovesPlayed; ++i) {
        const MoveRecord& record = Moves[i];
        PlaceDot(static_cast<std::int8_t>(record.Index / width),
                 static_cast<std::int8_t>(record.Index % width), PlayerButton[record.Player]);
      }
      if (Host) {
        Host->SetForwardEnabled(true);
      }
    }
  }
  Replaying = false;
  ShowScore();
  ShowTurn();
}

void TGameEngine::StepForward() {
  const TCheckOnExit check(*this, "StepForward");
  if (MovesPlayed < MovesRecorded) {
    if (Host) {
      Host->SetBackEnabled(true);
      Host->SetShowEnabled(true);
    }
    Replaying = true;
    {
      const EditModeGuard edit(EditMode);
      ++MovesPlayed;
      const MoveRecord& record = Moves[MovesPlayed - 1];
      const int width = BoardMax + 1;
      PlaceDot(static_cast<std::int8_t>(record.Index / width),
               static_cast<std::int8_t>(record.Index % width), PlayerButton[record.Player]);
    }
    Replaying = false;
    if (MovesPlayed == MovesRecorded && Host) {
      Host->SetForwardEnabled(false);
    }
  }
  ShowScore();
  ShowTurn();
}

void TGameEngine::RedrawByReplay() {
  // StepBack takes back the extra move we pretend to have and replays the rest. The
  // position does not change, so neither do the scores: in five-in-a-row StepBack would
  // take a point from the last mover and the replay would give one back for every row on
  // the board, whoever made them.
  const auto scores = UserInfo.Score;
  ++MovesPlayed;
  StepBack();
  UserInfo.Score = scores;
  ShowScore();
  ShowTurn();
}
