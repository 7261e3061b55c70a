// The move list in use: the search's take-back from a change log, the user's steps back
// and forward by replay, and the blink of the last move.

#include "game/EditModeGuard.h"
#include "ui/GamePoint.h"

void TForm1::TakeBack() {
  // Only the search calls this, right after a trial MakeMove; with nothing on the board
  // there is nothing to undo, and passing the turn would leave it on the wrong side.
  if (MovesPlayed == 0) {
    return;
  }
  if (GameKind == KindLines && LineMade) {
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
  if (GameKind == KindDots) {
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

void TForm1::StepBack() {
  // The replay will not make the line again, so its point goes too.
  if (GameKind == KindLines && LineMade) {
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
        N24.SetEnabled(true);
        N28.SetEnabled(true);
        MovesPlayed = 0;
      }
      N23.SetEnabled(false);
      N18.SetEnabled(false);
      N22.SetEnabled(false);
    } else {
      --MovesPlayed;
      const int width = BoardMax + 1;
      for (int i = 0; i < MovesPlayed; ++i) {
        const MoveRecord& record = Moves[i];
        PlaceDot(static_cast<std::int8_t>(record.Index / width),
                 static_cast<std::int8_t>(record.Index % width), PlayerButton[record.Player]);
      }
      N24.SetEnabled(true);
      N28.SetEnabled(true);
    }
  }
  Replaying = false;
  ShowScore();
  ShowTurn();
}

void TForm1::StepForward() {
  if (MovesPlayed < MovesRecorded) {
    N23.SetEnabled(true);
    N18.SetEnabled(true);
    N22.SetEnabled(true);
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
    if (MovesPlayed == MovesRecorded) {
      N24.SetEnabled(false);
      N28.SetEnabled(false);
    }
  }
  ShowScore();
  ShowTurn();
}

void TForm1::N23Click() {
  StepBack();
  if (VsComputer) {
    StepBack();
  }
}

void TForm1::N24Click() {
  StepForward();
  if (VsComputer) {
    StepForward();
  }
}

void TForm1::N18Click() {
  StepBack();
}

void TForm1::N28Click() {
  StepForward();
}

void TForm1::N22Click() {
  if (MovesPlayed == 0) {
    return;
  }
  vcl::TCanvas& canvas = *image1.Canvas();
  const vcl::TColor savedBrush = canvas.Brush.Color;
  const MoveRecord& record = Moves[MovesPlayed - 1];
  std::int8_t row = 0;
  std::int8_t col = 0;
  CellOf(record.Index, row, col);
  const int x = col * CellStep + Margin;
  const int y = row * CellStep + Margin;
  const int r = UserInfo.DotRadius;
  const vcl::TColor colour = UserInfo.PlayerColor[record.Player];
  // Each step is shown at once and held, without handling input, so the blink is seen.
  for (int blink = 0; blink < 3; ++blink) {
    for (const vcl::TColor fill : {vcl::clYellow, colour}) {
      canvas.Brush.Color = fill;
      canvas.Ellipse(x - r, y - r, x + r, y + r);
      image1.Refresh();
      Host.Sleep(300);
    }
  }
  // The dot is drawn in the style of the player who is not to move: the one who made it.
  Player = NextPlayer[Player];
  DrawDot(row, col);
  Player = NextPlayer[Player];
  // A cross cannot paint over the filled blink; a replay redraws the board clean.
  if (GameKind == KindLines && Player == 2) {
    StepBack();
    StepForward();
  }
  if (GameKind == KindDots && (Board[record.Index] & ~(Player | Opponent)) != 0) {
    canvas.Brush.Color = vcl::clWhite;
    const int h = UserInfo.DotRadius / 2;
    canvas.Ellipse(x - h, y - h, x + h, y + h);
    image1.Refresh();
  }
  canvas.Brush.Color = savedBrush;
}
