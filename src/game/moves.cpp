// Placing a dot, recording the move, and a person's move with the answer to it.

#include "game/CheckOnExit.h"
#include "game/GameEngine.h"
#include "text/Texts.h"

std::int16_t TGameEngine::PlaceDot(std::int8_t row, std::int8_t col, std::uint8_t button) {
  const std::uint16_t index = CellIndex(row, col);
  // 1. A taken cell is refused before the button is looked at.
  if (Board[index] != 0) {
    if (Host) {
      Host->SetStatusText(txt::Tr(txt::StatusTaken));
    }
    return -1;
  }
  // 2. The button names the player; outside edit mode only on that player's turn.
  std::uint8_t mover = 0;
  if (button == PlayerButton[1]) {
    mover = 1;
  } else if (button == PlayerButton[2]) {
    mover = 2;
  } else {
    return -1;
  }
  if (!EditMode && Player != mover) {
    return -1;
  }
  if (!Thinking && Host) {
    Host->BoardCanvas().Brush.Color = UserInfo.PlayerColor[mover];
  }
  Player = mover;
  Opponent = NextPlayer[mover];
  // 3. The dot itself.
  ++UserInfo.DotCount[Player];
  Board[index] = Player;
  if (!Thinking) {
    DrawDot(row, col);
  }
  MoveValue = 0;
  switch (GameKind) {
  case KindDots:
    // 4. Enclosures need two separate own groups around the new dot.
    if (CountLinks(row, col) >= 2) {
      FindEnclosures(row, col);
    }
    Opponent = Player;
    Player = NextPlayer[Player];
    if (MoveValue == 0 && !OnEdge(row, col)) {
      CheckPlacedInside(row, col);
    }
    break;
  case KindLines: {
    // 5. A line needs an own neighbour.
    bool ownNeighbour = false;
    for (int dr = -1; dr <= 1 && !ownNeighbour; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const auto r = static_cast<std::int8_t>(row + dr);
        const auto c = static_cast<std::int8_t>(col + dc);
        if ((dr != 0 || dc != 0) && OnBoard(r, c) && Board[CellIndex(r, c)] == Player) {
          ownNeighbour = true;
          break;
        }
      }
    }
    if (ownNeighbour) {
      CheckLine(row, col);
    }
    Opponent = Player;
    Player = NextPlayer[Player];
    break;
  }
  default:
    // No rule: the dot stays and the turn with it.
    StopOnUnknownKind(GameKind);
  }
  ShowScore();
  ShowTurn();
  return 1;
}

std::int16_t TGameEngine::MakeMove(std::int8_t row, std::int8_t col, std::uint8_t button) {
  const TCheckOnExit check(*this, "MakeMove");
  MoveValue = 0;
  MoveRecord& record = Moves[MovesPlayed];
  record.SavedScores = {UserInfo.Score[1], UserInfo.Score[2]};
  record.SavedDotCounts = {UserInfo.DotCount[1], UserInfo.DotCount[2]};
  record.ChangeCount = 0;
  if (Thinking) {
    // Logs are kept per search depth and reused, so a trial move allocates nothing.
    if (ChangeLogsInUse == ChangeLogs.size()) {
      ChangeLogs.emplace_back(static_cast<std::size_t>(LastIndex) + 2);
    }
    record.Changes = ChangeLogs[ChangeLogsInUse++].data();
  }
  if (PlaceDot(row, col, button) <= 0) {
    if (Thinking) {
      record.Changes = nullptr;
      --ChangeLogsInUse;
    }
    return -1;
  }
  if (!Replaying) {
    record.Player = NextPlayer[Player];
    record.Index = CellIndex(row, col);
    ++MovesPlayed;
    MovesRecorded = MovesPlayed;
    if (!Thinking && Host) {
      Host->SetForwardEnabled(false);
      Host->SetBackEnabled(true);
      Host->SetShowEnabled(true);
    }
  }
  if (Thinking && Kind().Search == TSearchStyle::Captures) {
    MarkNeighbourhood(row, col);
  }
  return 1;
}

void TGameEngine::LogChange(std::uint16_t index) {
  MoveRecord& record = Moves[MovesPlayed];
  record.Changes[record.ChangeCount] = {index,
                                        static_cast<std::uint8_t>(Board[index] & LoggedBits)};
  ++record.ChangeCount;
}

void TGameEngine::BoardClick(std::int8_t row, std::int8_t col, std::uint8_t button) {
  if (GameOver()) {
    return;
  }
  // Memory that runs out in the middle of the move (its drawing, the status line) puts
  // the game back as before it, and says so.
  bool made = false;
  WholeOrNothing([&] { made = MakeMove(row, col, button) > 0; });
  if (!made) {
    return;
  }
  if (GameOver()) {
    Host.ShowMessage(txt::Tr(txt::GameOver));
  } else if (VsComputer) {
    if (ComputerAnswer) {
      ComputerAnswer();
    } else {
      ComputerMove();
    }
  }
}
