// A check of everything that can be derived from the board, for the tests to assert
// after every move and take-back.

#include "ui/GamePoint.h"

#include <sstream>

std::string TForm1::CheckConsistency() const {
  std::ostringstream fault;
  const std::size_t cells = static_cast<std::size_t>(LastIndex) + 1;
  if (Board.size() < cells) {
    return "board smaller than LastIndex + 1";
  }
  std::array<int, 3> dots{};
  std::array<int, 3> held{};
  for (std::size_t i = 0; i < cells; ++i) {
    const std::uint8_t cell = Board[i];
    if ((cell & (FlagOnPath | FlagFilled | FlagBorder | 0x20)) != 0) {
      fault << "temporary flag left on cell " << i << " (byte " << int(cell) << "); ";
    }
    const int owner = cell & OwnerMask;
    if (owner == 3) {
      fault << "owner bits 3 on cell " << i << "; ";
      continue;
    }
    if (GameKind == KindLines && cell > 2) {
      fault << "flag on a five-in-a-row cell " << i << "; ";
    }
    if (owner != 0) {
      ++dots[owner];
      if ((cell & FlagEnclosed) != 0) {
        ++held[NextPlayer[owner]];
      }
    } else if (cell != 0 && cell != FlagEnclosed) {
      fault << "empty cell " << i << " with byte " << int(cell) << "; ";
    }
  }
  for (int p = 1; p <= 2; ++p) {
    if (dots[p] != UserInfo.DotCount[p]) {
      fault << "DotCount[" << p << "] is " << UserInfo.DotCount[p] << ", board has " << dots[p]
            << "; ";
    }
    if (GameKind == KindDots && held[p] != UserInfo.Score[p]) {
      fault << "Score[" << p << "] is " << UserInfo.Score[p] << ", board holds " << held[p]
            << " captured; ";
    }
  }
  if (MovesPlayed > MovesRecorded || MovesRecorded > cells) {
    fault << "MovesPlayed " << MovesPlayed << " / MovesRecorded " << MovesRecorded << "; ";
  }
  if (Player < 1 || Player > 2 || Opponent != NextPlayer[Player]) {
    fault << "Player " << int(Player) << " / Opponent " << int(Opponent) << "; ";
  }
  if (!Thinking && ChangeLogsInUse != 0) {
    fault << ChangeLogsInUse << " change logs in use outside a search; ";
  }
  return fault.str();
}
