// The game a start begins with, before any file is loaded.

#include "game/GameEngine.h"
#include "text/Texts.h"

#include <chrono>

void TGameEngine::SetUpDefaultGame() {
  GameKind = KindDots;
  MinBoardMax = KindRow(KindDots).LeastBoardMax;
  UserInfo.Score[1] = 0;
  UserInfo.Score[2] = 0;
  LineLength = 5;
  // The clock's count, cut to its low 32 bits, so starts normally get different seeds.
  Randomize(
      static_cast<std::uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  MapDelta = 1;
  BoardMax = 15;
  // Goes with BoardMax: (15 + 1) * (15 + 1) - 1 = 255, so change both together.
  LastIndex = 255;
  Thinking = false;
  SetLevel(DefaultLevel());
  DotValue = 128;
  CellValue = 1;
  VsComputer = true;
  EditMode = false;
  Replaying = false;
  UserInfo.PlayerName[1] = txt::Tr(txt::PlayerOne);
  UserInfo.PlayerName[2] = txt::Tr(txt::PlayerTwo);
  CreateBoard(static_cast<std::uint8_t>(BoardMax));
}

// Only raises the flag and returns, without waiting for anything to stop.
void TGameEngine::RequestStop() {
  StopRequested = true;
}
