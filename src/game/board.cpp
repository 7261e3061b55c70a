// Coordinates, levels and the life of the board arrays.

#include "game/GameEngine.h"

#include <algorithm>
#include <array>

// Sets up the square board and the values that follow from its size, and answers small questions
// about level, end of game and random draws. CreateBoard sizes the arrays and lookup tables, then
// calls ResetBoard, which clears the cells and puts player 1 on turn. ResetBoard relies on MaxRow
// and a Board already sized. Both cap the level through MaxLevel and SetLevel, so that Level and
// Radius change together.
std::int8_t TGameState::MaxOf(std::int8_t a, std::int8_t b) {
  return a > b ? a : b;
}

std::int8_t TGameState::MinOf(std::int8_t a, std::int8_t b) {
  return a < b ? a : b;
}

// The argument is the highest row index, not the number of lines: 9 means ten lines and gives
// level 5. Sizes outside 2 to 63 report an error and fall back to 2.
std::uint8_t TGameEngine::MaxLevel(std::uint8_t boardMax) {
  if (boardMax >= 2 && boardMax <= 3) {
    return 8;
  }
  if (boardMax >= 4 && boardMax <= 6) {
    return 6;
  }
  if (boardMax >= 7 && boardMax <= 9) {
    return 5;
  }
  if (boardMax >= 10 && boardMax <= 15) {
    return 4;
  }
  if (boardMax >= 16 && boardMax <= 63) {
    return 3;
  }
  Host.ShowMessage("Internal error#3.Close program.");
  return 2;
}

// For every size from 2 to 63 the result stays within MaxLevel, so SetLevel can take it uncapped.
std::uint8_t TGameEngine::DefaultLevel() {
  if (BoardMax >= 2 && BoardMax <= 6) {
    return 5;
  }
  if (BoardMax >= 7 && BoardMax <= 9) {
    return 4;
  }
  if (BoardMax >= 10 && BoardMax <= 31) {
    return 3;
  }
  if (BoardMax >= 32 && BoardMax <= 63) {
    return 2;
  }
  Host.ShowMessage("Internal Error#3.Close program");
  return 2;
}

// Half of Level + 1, rounded up: level 3 gives 2, level 4 gives 3. Only level 255, where the byte
// wraps to 0, needs the final floor of 1.
std::uint8_t TGameEngine::LevelRadius() const {
  const std::uint8_t next = static_cast<std::uint8_t>(Level + 1);
  const std::uint8_t radius = static_cast<std::uint8_t>((next >> 1) + (next & 1));
  return radius == 0 ? 1 : radius;
}

void TGameEngine::SetLevel(std::uint8_t level) {
  Level = level;
  Radius = LevelRadius();
  SetLevelCaption();
}

void TGameEngine::SetLevelCaption() {
  if (Host) {
    Host->LevelChanged(Level);
  }
}

bool TGameEngine::GameOver() const {
  if (Kind().CompletesRows && LineMade) {
    return true;
  }
  // Any nonzero byte counts as taken, so an empty cell carrying FlagEnclosed does not keep the
  // game open.
  for (int i = 0; i <= LastIndex; ++i) {
    if (Board[i] == 0) {
      return false;
    }
  }
  return true;
}

void TGameEngine::CreateBoard(std::uint8_t size) {
  MaxRow = static_cast<std::int8_t>(size);
  MaxCol = static_cast<std::int8_t>(size);
  BoardMax = static_cast<std::int8_t>(size);
  SetLevel(static_cast<std::uint8_t>(
      MinOf(static_cast<std::int8_t>(Level), static_cast<std::int8_t>(MaxLevel(size)))));

  const std::size_t cells = static_cast<std::size_t>(BoardMax + 1) * (BoardMax + 1);
  Board.assign(cells, 0);
  WideMap.assign(cells, 0);
  NarrowMap.assign(cells, 0);
  // Scratch for the rules, sized for the largest use a board of this size allows.
  Path.assign(cells + 1, 0);
  Contour.assign(cells + 1, 0);
  Border.assign(cells, 0);
  // The extra element holds the count; StackPush checks no bounds, so these sizes are the only
  // limit.
  VisitedList.assign(2 * cells + 1, 0);
  FillPending.assign(4 * cells + 1, 0);
  FillTouched.assign(4 * cells + 1, 0);
  // Records in Moves may point into these logs; they are replaced below before play resumes.
  ChangeLogs.clear();
  ChangeLogsInUse = 0;
  RowOfCell.resize(cells);
  ColOfCell.resize(cells);
  for (std::size_t i = 0; i < cells; ++i) {
    RowOfCell[i] = static_cast<std::int8_t>(i / static_cast<std::size_t>(BoardMax + 1));
    ColOfCell[i] = static_cast<std::int8_t>(i % static_cast<std::size_t>(BoardMax + 1));
  }
  // Up, up-left, up-right, down, down-left, down-right, left, right: the walk's order.
  constexpr std::array<std::array<int, 2>, 8> walkOrder = {
      {{-1, 0}, {-1, -1}, {-1, 1}, {1, 0}, {1, -1}, {1, 1}, {0, -1}, {0, 1}}};
  // A corner keeps 3 neighbours, an edge cell 5, an inner cell 8. With BoardMax 4, cell 0 gets 5,
  // 6, 1 in that order.
  WalkNeighbours.assign(cells, TWalkNeighbours{});
  for (std::size_t i = 0; i < cells; ++i) {
    TWalkNeighbours& around = WalkNeighbours[i];
    for (const auto& [dr, dc] : walkOrder) {
      const int r = RowOfCell[i] + dr;
      const int c = ColOfCell[i] + dc;
      if (r >= 0 && r <= BoardMax && c >= 0 && c <= BoardMax) {
        around.Cell[around.Count] = static_cast<std::uint16_t>(r * (BoardMax + 1) + c);
        ++around.Count;
      }
    }
  }
  PathResume.assign(cells + 1, 0);

  ResetBoard();

  Moves.assign(cells, MoveRecord{});
  MovesRecorded = 0;
  MovesPlayed = 0;

  if (Host) {
    Host->SetBackEnabled(false);
    Host->SetForwardEnabled(false);
    Host->SetShowEnabled(false);
  }
}

void TGameEngine::FreeBoard() {
  Board.clear();
  WideMap.clear();
  NarrowMap.clear();
  Moves.clear();
}

// Leaves the candidate maps and the move list alone; CreateBoard resets those itself.
void TGameEngine::ResetBoard() {
  LineMade = false;
  if (Host) {
    vcl::TCanvas& canvas = Host->BoardCanvas();
    canvas.Brush.Color = vcl::clWhite;
    canvas.FillRect(0, 0, Host->BoardWidth(), Host->BoardHeight());
  }
  if (Kind().Encloses) {
    UserInfo.Score[1] = 0;
    UserInfo.Score[2] = 0;
  }
  // Must precede the radii below, as it sets CellStep from the picture's height.
  DrawGrid();
  UserInfo.DotCount[1] = 0;
  UserInfo.DotCount[2] = 0;
  UserInfo.PlayerColor[1] = vcl::clBlue;
  UserInfo.PlayerColor[2] = vcl::clRed;
  // Small steps get one pixel extra: 25 gives 1 + 5 + 0 = 6, 18 gives 0 + 3 + 1 = 4, and 10 gives
  // 2, raised to 3.
  const int a = CellStep < 30 ? CellStep / 20 : 0;
  const int b = CellStep < 20 ? CellStep / 12 : 0;
  int radius = a + CellStep / 5 + b;
  if (radius <= 2) {
    ++radius;
  }
  // Both radii are bytes; a huge pitch (3 lines on a 4K screen) must not wrap them.
  UserInfo.DotRadius = static_cast<std::uint8_t>(std::min(radius, 255));
  BoardMax = MaxRow;
  SetLevel(static_cast<std::uint8_t>(
      MinOf(static_cast<std::int8_t>(Level), static_cast<std::int8_t>(MaxLevel(BoardMax)))));
  LastIndex = static_cast<std::uint16_t>((BoardMax + 1) * (BoardMax + 1) - 1);
  HitRadius = static_cast<std::uint8_t>(std::min(CellStep / 3, 255));
  std::fill(Board.begin(), Board.begin() + LastIndex + 1, std::uint8_t{0});
  Player = 1;
  Opponent = NextPlayer[1];
}

void TGameEngine::Randomize(std::uint32_t seed) {
  Rng.seed(seed);
}

// Returns 0 to n - 1 for positive n, using one draw: a draw of 2^31 with n = 10 gives 5.
int TGameEngine::Random(int n) {
  // Our own mapping, so that a seed gives the same moves with every standard library.
  return static_cast<int>((static_cast<std::uint64_t>(Rng()) * static_cast<std::uint64_t>(n)) >>
                          32);
}
